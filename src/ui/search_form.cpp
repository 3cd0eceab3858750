/*
 * Builds a search window from a list of field descriptions and reads the answers back by object
 * name. build() makes one box per field and sorts it into one of four form layouts by its place;
 * the lookups and month pickers get their contents at the first show. text(), code(), ticked() and
 * date() then find a box by the name given in the settings, so names must differ within one window
 * and match what a subclass asks for.
 */
#include "ui/search_form.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "ui/date_box.h"
#include "ui/filter_fields.h"
#include "ui/first_show.h"
#include "ui/guarded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Lets no printable key but the digits 0 to 9 through; Backspace and the
// keys that move or paste still work.
class DigitKeysOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            // Ctrl, Alt and Meta combinations pass untouched, which keeps Ctrl+V working.
            const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Arrow keys carry no text and Backspace carries a control character, so neither is
            // stopped; "a" is. The explicit range also stops digits of other scripts, which
            // QChar::isDigit would let through. Returning true swallows the key.
            if (!shortcut && text.size() == 1 && text[0].isPrint()
                && (text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9')))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QLineEdit *numbersBox(const SearchField &field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(100);
    // The filter is a child of the box and is freed with it.
    if (field.digitKeysOnly)
        edit->installEventFilter(new DigitKeysOnly(edit));
    // setText() fires textChanged again, and the comparison ends that: "p12" becomes "P12", and
    // the second call finds nothing to change.
    QObject::connect(edit, &QLineEdit::textChanged, edit, guarded::slot(edit, [edit](const QString &typed) {
                         if (typed != typed.toUpper())
                             edit->setText(typed.toUpper());
                     }));
    return edit;
}

QComboBox *choicesBox(const SearchField &field, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(field.items);
    // Adding items to an empty combo box selects the first one, so the choice is cleared after
    // they are in.
    box->setCurrentIndex(-1);
    return box;
}

// The field's box, or for a ticked month the row of its check box and picker.
QWidget *makeField(const SearchField &field, QWidget *parent, QLayout **row)
{
    QWidget *box = nullptr;
    switch (field.kind) {
    case SearchField::Kind::Numbers: box = numbersBox(field, parent); break;
    case SearchField::Kind::Text: box = new QLineEdit(parent); break;
    case SearchField::Kind::Choices: box = choicesBox(field, parent); break;
    case SearchField::Kind::Lookup: box = new QComboBox(parent); break;
    case SearchField::Kind::Date: box = new DateBox(parent); break;
    case SearchField::Kind::TickedMonth: {
        // The check box carries the caption itself and is returned as the field's box. The picker
        // is reached only through the field's `second` name, and `row` is set for this kind alone.
        box = new QCheckBox(field.caption, parent);
        auto *month = new QDateEdit(parent);
        month->setObjectName(QLatin1String(field.second));
        month->setDisplayFormat(QStringLiteral("MMMM yyyy"));
        auto *line = new QHBoxLayout;
        line->addWidget(box);
        line->addWidget(month, 1);
        *row = line;
        break;
    }
    }
    // fieldBox() searches by this name.
    box->setObjectName(QLatin1String(field.name));
    return box;
}

// Fills a lookup from its statement: an empty first item, then each row
// shown by its first column and keyed by the others.
void fill(QComboBox *box, const QString &sql)
{
    box->clear();
    // The null key lets code() tell "not chosen" from a real row.
    box->addItem(QString(), QVariant());
    QSqlQuery q = runSql(recordDb(), sql);
    while (q.next()) {
        box->addItem(q.value(0).toString(), q.value(1));
        const int item = box->count() - 1;
        // Column 1 already sits in Qt::UserRole through addItem(), so column 2 goes to
        // Qt::UserRole + 1 and so on. For a sub-district row, NMKEL is shown, KEL is key 0 and KEC
        // is key 1.
        for (int column = 2; column < q.record().count(); ++column)
            box->setItemData(item, q.value(column), Qt::UserRole + column - 1);
    }
    box->setCurrentIndex(0);
}

} // namespace

QList<SearchField> placeFields(SearchField::Place place)
{
    using Kind = SearchField::Kind;
    // Column order matters in both statements: fill() shows the first column and keeps the rest as
    // keys.
    static const QString districts = QStringLiteral("SELECT NMKEC, KEC FROM tabkec ORDER BY KEC");
    static const QString subDistricts = QStringLiteral("SELECT NMKEL, KEL, KEC FROM tabkel ORDER BY KEC, KEL");
    // Any place other than Owner gets the names ending in "bu".
    const bool owner = place == SearchField::Place::Owner;
    return {
        {Kind::Text, owner ? "nama" : "namabu", QStringLiteral("Nama"), place},
        {Kind::Lookup, owner ? "lookkec" : "lookkecbu", QStringLiteral("Kecamatan"), place, {}, districts},
        {Kind::Lookup, owner ? "lookkel" : "lookkelbu", QStringLiteral("Kelurahan"), place, {}, subDistricts},
    };
}

SearchForm::SearchForm(const SearchFormSettings &settings, QWidget *parent)
    : FloatingSearch(settings.windowName, settings.title, parent)
    , settings_(settings)
{
    build();
    // The boxes must exist before this runs, as fillLookups() finds them by name. Waiting for the
    // first show keeps the lookup queries out of the constructor.
    onFirstShow(this, [this] { fillLookups(); });
}

SearchForm::~SearchForm() = default;

void SearchForm::build()
{
    auto *top = new QFormLayout;
    auto *below = new QFormLayout;
    auto *owner = new QGroupBox(settings_.ownerCaption, this);
    auto *business = new QGroupBox(settings_.businessCaption, this);
    auto *ownerRows = new QFormLayout(owner);
    auto *businessRows = new QFormLayout(business);
    // Within one place, the rows stand in the order of the settings.
    for (const SearchField &field : settings_.fields) {
        QFormLayout *rows = top;
        QWidget *parent = this;
        if (field.place == SearchField::Place::Owner) {
            rows = ownerRows;
            // The group box becomes the parent; fieldBox() still finds the box, since findChild()
            // searches all levels.
            parent = owner;
        } else if (field.place == SearchField::Place::Business) {
            rows = businessRows;
            parent = business;
        } else if (field.place == SearchField::Place::Below) {
            rows = below;
        }
        QLayout *row = nullptr;
        QWidget *box = makeField(field, parent, &row);
        // A ticked month comes as a layout of its own and takes the full row without a label.
        if (row)
            rows->addRow(row);
        else
            rows->addRow(field.caption, box);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(owner);
    boxes->addWidget(business);
    layout->addLayout(boxes);
    // Until it is added to the window's layout, `below` has no owner, so an unused one is deleted
    // here.
    if (below->rowCount() > 0)
        layout->addLayout(below);
    else
        delete below;
    addButtons(layout, {.reset = settings_.withReset ? SearchButtons::Reset::AfterCari : SearchButtons::Reset::None});
}

void SearchForm::fillLookups()
{
    for (const SearchField &field : settings_.fields) {
        // The casts rely on makeField() having made a QComboBox for Lookup and a QDateEdit for the
        // `second` of TickedMonth.
        if (field.kind == SearchField::Kind::Lookup)
            fill(static_cast<QComboBox *>(fieldBox(field.name)), field.sql);
        else if (field.kind == SearchField::Kind::TickedMonth)
            static_cast<QDateEdit *>(fieldBox(field.second))->setDate(WaktuServer().date());
    }
}

QWidget *SearchForm::fieldBox(const char *name) const
{
    return findChild<QWidget *>(QLatin1String(name));
}

QString SearchForm::text(const char *name) const
{
    // A name that matches no box gives an empty text, just like a box left blank.
    QWidget *box = fieldBox(name);
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(box))
        return list->currentText();
    return QString();
}

QVariant SearchForm::code(const char *name, int key) const
{
    // `key` counts from the statement's second column: 0 is that column, 1 the third.
    return chosen(qobject_cast<QComboBox *>(fieldBox(name)), key);
}

bool SearchForm::ticked(const char *name) const
{
    auto *box = qobject_cast<QCheckBox *>(fieldBox(name));
    return box && box->isChecked();
}

QDate SearchForm::date(const char *name) const
{
    // For a ticked month, pass the picker's name; the check box's name gives an invalid date.
    QWidget *box = fieldBox(name);
    if (auto *dateBox = qobject_cast<DateBox *>(box))
        return dateBox->value();
    if (auto *picker = qobject_cast<QDateEdit *>(box))
        return picker->date();
    return QDate();
}
