/*
 * Turns a list of field descriptions into a form of input boxes, and what the boxes hold into
 * search criteria. The constructor makes the widgets, `load` fills them with reference rows and
 * starting dates, and `read` walks the fields in order, stopping at the first one refused. The
 * boxes are not stored but looked up by object name, so names must be unique within the panel. A
 * field can depend on another through `needs`: linked boxes follow it while the operator works,
 * and `counts` applies it during reading, where the needed field must come earlier in the list.
 */
#include "ui/criteria_fields.h"

#include "common/number_list.h"
#include "common/tax_kind.h"
#include "db/bound_query.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "ui/criteria_readers.h"
#include "ui/date_box.h"
#include "ui/filter_fields.h"
#include "ui/messages.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

using Kind = CriteriaField::Kind;

QByteArray boxName(const CriteriaField &field, const char *suffix)
{
    if (field.firstName && qstrcmp(suffix, "1") == 0)
        return field.firstName;
    if (field.secondName && qstrcmp(suffix, "2") == 0)
        return field.secondName;
    return QByteArray(field.name) + suffix;
}

bool isPair(Kind kind)
{
    // For these kinds no box bears the bare field name, so callers must ask `box` with suffix "1"
    // or "2".
    return kind == Kind::MonthRange || kind == Kind::DateRange || kind == Kind::YearWindow;
}

QWidget *makeBox(const CriteriaField &f)
{
    switch (f.kind) {
    case Kind::Year: return periodPicker(f.name, QStringLiteral("yyyy"));
    case Kind::MonthRange: return new QWidget; // replaced by the pair below
    // The pattern limits the length, not the range: an empty box and 99 both pass here, for a day
    // or a month too.
    case Kind::Day:
    case Kind::TypedYear:
    case Kind::TypedMonth: return typedOnly(f.name, QStringLiteral("[0-9]{0,2}"));
    case Kind::DateRange:
    case Kind::YearWindow: return new QWidget;
    case Kind::Before: return named(new DateBox, f.name);
    case Kind::TaxKind:
    case Kind::District:
    case Kind::TaxHeading:
    case Kind::SubAccount:
    case Kind::StreetCode:
    case Kind::Band:
    case Kind::Method: return named(new QComboBox, f.name);
    case Kind::Street: return named(new QLineEdit, f.name);
    case Kind::Taxpayers: return typedOnly(f.name, QStringLiteral("[0-9, ]*"));
    case Kind::Month: return periodPicker(f.name, QStringLiteral("MMMM"));
    case Kind::Date: return periodPicker(f.name, f.format);
    case Kind::Lookup: return named(new QComboBox, f.name);
    case Kind::Number: return typedOnly(f.name, QStringLiteral("[0-9]{0,9}"));
    case Kind::Period:
    case Kind::DateParts: {
        auto *both = new QWidget;
        // The picker, not the widget around it, gets the field's name, so `box` finds the date
        // editor that `load` casts to.
        QList<QWidget *> boxes{periodPicker(f.name, QStringLiteral("dd MMMM yyyy"))};
        const QStringList captions{QStringLiteral("Tahun"), QStringLiteral("Bulan"), QStringLiteral("Tanggal")};
        for (int i = 0; i < f.parts.size(); ++i) {
            // Captions go by position, so `parts` must name year, month and day in that order.
            auto *tick = named(new QCheckBox(captions.value(i)), f.parts[i].toLatin1().constData());
            tick->setChecked(f.partsTicked.contains(f.parts[i]));
            boxes << tick;
        }
        both->setLayout(line(boxes));
        both->layout()->setContentsMargins(0, 0, 0, 0);
        return both;
    }
    case Kind::KindLetter: {
        const QString letters = f.choices.value(0);
        // With the letters "AB" the pattern is " *[ABab]? *": one letter in either case or none,
        // with spaces allowed around it.
        return typedOnly(f.name, QStringLiteral(" *[%1%2]? *").arg(letters, letters.toLower()));
    }
    }
    return nullptr;
}

// Two boxes side by side, "S/D" between them, named <name>1 and <name>2.
QWidget *pair(const CriteriaField &f, QWidget *from, QWidget *to)
{
    from->setObjectName(QString::fromLatin1(boxName(f, "1")));
    to->setObjectName(QString::fromLatin1(boxName(f, "2")));
    if (f.kind == Kind::YearWindow)
        (f.lastLeads ? from : to)->setEnabled(false);
    auto *both = new QWidget;
    both->setLayout(line({from, new QLabel(QStringLiteral("S/D")), to}));
    both->layout()->setContentsMargins(0, 0, 0, 0);
    return both;
}

// A drop-down filled from a reference statement: nothing chosen first, then
// one item per row captioned by its first column and keyed by the others.
void fillFromSql(QComboBox *box, const QString &sql, const QVariantList &values = {})
{
    // Runs before the box is cleared, so the old items stay if the statement throws.
    QSqlQuery q = runSql(recordDb(), sql, values);
    // Keeps `currentIndexChanged` from firing during the refill, so a dependent sub-account list
    // is not queried for it.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QString());
    while (q.next()) {
        box->addItem(q.value(0).toString());
        // Column 1 goes to Qt::UserRole, column 2 to Qt::UserRole + 1 and so on; `fillSubAccounts`
        // relies on this numbering.
        for (int k = 1; k < q.record().count(); ++k)
            box->setItemData(box->count() - 1, q.value(k), Qt::UserRole + k - 1);
    }
}

} // namespace

CriteriaPanel::CriteriaPanel(const QList<CriteriaField> &fields, QWidget *parent)
    : QWidget(parent)
    , fields_(fields)
{
    auto *form = new QFormLayout(this);
    for (const CriteriaField &f : fields_) {
        QWidget *widget = nullptr;
        if (f.kind == Kind::MonthRange)
            widget = pair(f, periodPicker("", QStringLiteral("MMMM")), periodPicker("", QStringLiteral("MMMM")));
        else if (f.kind == Kind::DateRange)
            widget = pair(f, new DateBox, new DateBox);
        else if (f.kind == Kind::YearWindow)
            widget = pair(f, periodPicker("", QStringLiteral("yyyy")), periodPicker("", QStringLiteral("yyyy")));
        else
            widget = makeBox(f);
        if (f.kind == Kind::Method || f.kind == Kind::Band)
            static_cast<QComboBox *>(widget)->addItems(f.choices);
        if (f.kind == Kind::Method)
            widget->setEnabled(f.choices.size() > 1); // one choice: fixed
        if (!f.hint.isEmpty())
            widget->setToolTip(f.hint);
        // Kinds with fixed choices are filled here; without choices this leaves the blank item,
        // and `load` reads the kinds from the database.
        if (f.kind == Kind::TaxKind) {
            auto *kinds = static_cast<QComboBox *>(widget);
            kinds->addItem(QString());
            for (int i = 0; i < f.choices.size(); ++i)
                kinds->addItem(f.choices[i], f.values.value(i));
        }
        if (const char *check = f.tick ? f.tick : f.checkBox)
            form->addRow(named(new QCheckBox(f.caption), check), widget);
        else if (f.labelName)
            form->addRow(named(new QLabel(f.caption), f.labelName), widget);
        else
            form->addRow(f.caption, widget);
        // Comes after `addRow`, which makes the pair a child of the panel; before that `box` would
        // not find the picker.
        if (f.kind == Kind::YearWindow) {
            auto *leader = static_cast<QDateEdit *>(box(f, f.lastLeads ? "2" : "1"));
            connect(leader, &QDateEdit::dateChanged, this, [this, f] { followYear(f); });
        }
    }
    linkTicks();
}

void CriteriaPanel::followYear(const CriteriaField &f)
{
    // The span counts both end years: 5 with the first year 2020 leading gives 2024, and with the
    // last year 2024 leading gives 2020.
    const int years = f.span - 1;
    auto *leader = static_cast<QDateEdit *>(box(f, f.lastLeads ? "2" : "1"));
    auto *follower = static_cast<QDateEdit *>(box(f, f.lastLeads ? "1" : "2"));
    follower->setDate(leader->date().addYears(f.lastLeads ? -years : years));
}

void CriteriaPanel::loadTaxKinds(const CriteriaField &f)
{
    auto *kinds = static_cast<QComboBox *>(box(f));
    kinds->clear();
    kinds->addItem(QString());
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT NMREK, AYT FROM tblrek WHERE PJK = 1 AND PAD = 1 AND JEN = 0"
                                        " ORDER BY PEND, PAD, PJK, AYT, JEN"));
    while (q.next()) {
        const QString kind = q.value(1).toString();
        if (f.values.contains(QVariant(kind)))
            kinds->addItem(q.value(0).toString(), kind);
    }
    linkTicks();
}

const CriteriaField *CriteriaPanel::fieldNamed(const char *name) const
{
    for (const CriteriaField &f : fields_) {
        if (qstrcmp(f.name, name) == 0)
            return &f;
    }
    return nullptr;
}

void CriteriaPanel::linkTicks()
{
    for (const CriteriaField &f : std::as_const(fields_)) {
        const CriteriaField *needed = f.needs ? fieldNamed(f.needs) : nullptr;
        // A sub-account box follows its heading by having its items refilled, so it is not tied
        // through tick boxes as well.
        if (f.kind == Kind::SubAccount && needed) {
            auto *heading = static_cast<QComboBox *>(box(*needed));
            connect(heading, &QComboBox::currentIndexChanged, this, [this, f] { fillSubAccounts(f); });
            continue;
        }
        if (!f.tick || !needed || !needed->tick)
            continue;
        // ticking the field ticks what it needs; unticking that unticks the field
        auto *own = findChild<QCheckBox *>(QString::fromLatin1(f.tick));
        auto *other = findChild<QCheckBox *>(QString::fromLatin1(needed->tick));
        // Links chain: if a day needs a month and that a year, ticking the day ticks all three. It
        // ends there, as `toggled` fires only on a real change.
        connect(own, &QCheckBox::toggled, other, [other](bool on) {
            if (on)
                other->setChecked(true);
        });
        connect(other, &QCheckBox::toggled, own, [own](bool on) {
            if (!on)
                own->setChecked(false);
        });
    }
}

void CriteriaPanel::fillSubAccounts(const CriteriaField &f)
{
    auto *accounts = static_cast<QComboBox *>(box(f));
    const auto *heading = static_cast<QComboBox *>(box(*fieldNamed(f.needs)));
    // The blank first item carries no data, so choosing it empties the account list and runs no
    // query.
    if (chosen(heading).isNull()) {
        accounts->clear();
        return;
    }
    QString sql = QStringLiteral("SELECT NMREK, JEN FROM tblrek WHERE PEND = ? AND PAD = ? AND PJK = ? AND AYT = ?");
    // The positions follow the column order of the TaxHeading statement in `load`: AYT is 0, PEND
    // 1, PAD 2, PJK 3. A change there must be made here too.
    QVariantList values{chosen(heading, 1), chosen(heading, 2), chosen(heading, 3), chosen(heading, 0)};
    // With 0 as the bound the heading's own row is left out, as headings are the rows with JEN =
    // 0.
    if (!f.values.isEmpty()) {
        sql += QStringLiteral(" AND JEN > ?");
        values << f.values[0];
    }
    fillFromSql(accounts, sql + QStringLiteral(" ORDER BY JEN, SUB"), values);
}

QWidget *CriteriaPanel::box(const CriteriaField &field, const char *suffix) const
{
    return findChild<QWidget *>(QString::fromLatin1(boxName(field, suffix)));
}

void CriteriaPanel::load(const QDate &today)
{
    for (const CriteriaField &f : std::as_const(fields_)) {
        switch (f.kind) {
        case Kind::Year:
        case Kind::Month:
        case Kind::Period:
        case Kind::DateParts: static_cast<QDateEdit *>(box(f))->setDate(today); break;
        case Kind::Lookup: fillFromSql(static_cast<QComboBox *>(box(f)), f.sql); break;
        case Kind::Date:
            // An opening day of 1 on 17 May gives 1 May. The day must exist in each month: 31
            // would give an invalid date in April, which QDateEdit ignores.
            static_cast<QDateEdit *>(box(f))->setDate(
                f.openingDay > 0 ? QDate(today.year(), today.month(), f.openingDay) : today);
            break;
        case Kind::YearWindow:
            static_cast<QDateEdit *>(box(f, f.lastLeads ? "2" : "1"))->setDate(today);
            // Called directly because `dateChanged` stays silent when the picker already shows
            // that date.
            followYear(f);
            break;
        case Kind::TaxKind:
            if (f.choices.isEmpty())
                loadTaxKinds(f);
            break;
        case Kind::MonthRange:
            static_cast<QDateEdit *>(box(f, "1"))->setDate(QDate(today.year(), 1, 1));
            static_cast<QDateEdit *>(box(f, "2"))->setDate(today);
            break;
        case Kind::District: {
            auto *district = static_cast<QComboBox *>(box(f));
            // `fillPlaceChoices` takes three boxes but this field has the district alone; the
            // other two are throwaways that end with this block.
            QComboBox businessType, subDistrict;
            fillPlaceChoices(&businessType, district, &subDistrict);
            break;
        }
        case Kind::DateRange:
            static_cast<DateBox *>(box(f, "1"))->setValue(today);
            static_cast<DateBox *>(box(f, "2"))->setValue(today);
            break;
        case Kind::Before:
            if (f.opensToday)
                static_cast<DateBox *>(box(f))->setValue(today);
            break;
        case Kind::StreetCode:
            fillFromSql(static_cast<QComboBox *>(box(f)),
                        QStringLiteral("SELECT NMJLN, KODE FROM tabjalan ORDER BY NMJLN, KODE"));
            break;
        case Kind::TaxHeading: {
            QString sql = QStringLiteral("SELECT NMREK, AYT, PEND, PAD, PJK FROM tblrek"
                                         " WHERE PJK = 1 AND PAD = 1 AND JEN = 0");
            if (!f.values.isEmpty())
                sql += QStringLiteral(" AND AYT IN (%1)").arg(placeholderList(f.values.size()));
            fillFromSql(static_cast<QComboBox *>(box(f)), sql + QStringLiteral(" ORDER BY PEND, PAD, PJK, AYT, JEN"),
                        f.values);
            break;
        }
        default: break;
        }
    }
}

std::optional<Criteria> CriteriaPanel::read()
{
    Criteria criteria;
    for (const CriteriaField &f : std::as_const(fields_)) {
        if (!readField(f, criteria))
            return std::nullopt;
    }
    return criteria;
}

bool CriteriaPanel::refuse(const CriteriaField &field, const QString &why, const char *suffix)
{
    messages::warning(QStringLiteral("%1: %2").arg(field.caption, why), this);
    if (QWidget *b = box(field, suffix))
        b->setFocus();
    return false;
}

bool CriteriaPanel::counts(const CriteriaField &f, const Criteria &criteria) const
{
    // `criteria` holds just the fields read so far, so a field listed before the one it needs
    // would find that one empty. A sub-account is exempt: `fillSubAccounts` already leaves its
    // list empty when no heading is chosen.
    return !f.needs || f.kind == Kind::SubAccount || !criteria.value(f.needs).isNull();
}

void CriteriaPanel::setFieldShown(const char *name, bool shown)
{
    const CriteriaField *field = fieldNamed(name);
    QWidget *b = field ? box(*field, isPair(field->kind) ? "1" : "") : nullptr;
    if (!b)
        return;
    // the row's widget: the box itself, or what holds it (a pair, ticks)
    QWidget *row = b;
    // For a pair this climbs from the first box to the widget holding both; a plain box is already
    // a child of the panel and stays.
    while (row->parentWidget() && row->parentWidget() != this)
        row = row->parentWidget();
    // the panel keeps the height it has with every row shown, so nothing
    // under it (the buttons) moves when a choice shows or hides a row
    if (hidden_.isEmpty())
        setMinimumHeight(std::max(minimumHeight(), sizeHint().height()));
    // Must follow the height taken above: once a row is hidden, `sizeHint` no longer counts it.
    if (auto *form = qobject_cast<QFormLayout *>(layout()))
        form->setRowVisible(row, shown);
    if (shown)
        hidden_.remove(QString::fromLatin1(name));
    else
        hidden_.insert(QString::fromLatin1(name));
}

bool CriteriaPanel::readField(const CriteriaField &f, Criteria &criteria)
{
    const QString name = QString::fromLatin1(f.name);
    // The null makes fields that need this one drop out as well, and returning here means no
    // `emptyMessage` is raised for a box the operator cannot see.
    if (hidden_.contains(name)) {
        criteria.values.insert(name, QVariant());
        return true;
    }
    if (f.tick && !findChild<QCheckBox *>(QString::fromLatin1(f.tick))->isChecked()) {
        criteria.values.insert(name, QVariant());
        return true;
    }
    if (!f.forced.isEmpty())
        static_cast<QLineEdit *>(box(f))->setText(f.forced);
    // a check box that keeps its state: unticked, a range is neither checked
    // nor used, a year is still read (for the header)
    const bool on = !f.checkBox || findChild<QCheckBox *>(QString::fromLatin1(f.checkBox))->isChecked();
    // Stored under the check box's name, not the field's, which is where `Criteria::ticked` looks.
    if (f.checkBox)
        criteria.values.insert(QString::fromLatin1(f.checkBox), on);
    // Nothing is stored under the field's name here, and `Criteria::value` gives null for it just
    // the same.
    if (!on && f.kind != Kind::Year && f.kind != Kind::YearWindow)
        return true;
    // The lambdas lend the reader the private `box` and `refuse` for this field; they hold a
    // reference to `f`, so they must not outlive this call.
    FieldReading reading{
        .field = f,
        .criteria = criteria,
        .panel = this,
        .box = [this, &f](const char *suffix) { return box(f, suffix); },
        .refuse = [this, &f](const QString &why, const char *suffix) { return refuse(f, why, suffix); }};
    if (!readFieldBox(reading))
        return false;
    const QVariant &value = reading.value;
    if (value.isNull() && !f.emptyMessage.isEmpty()) {
        messages::warning(f.emptyMessage, this);
        if (QWidget *b = box(f, isPair(f.kind) ? "1" : ""))
            b->setFocus();
        return false;
    }
    // Checked after the reading, so a wrong entry is refused even where the field would add
    // nothing.
    if (!counts(f, criteria)) {
        // checked, but it adds nothing without the field it needs
        criteria.values.insert(name, QVariant());
        return true;
    }
    criteria.values.insert(name, value);
    // An unticked year gets this far and has its value stored, but adds no condition.
    if (on && !f.column.isEmpty() && !reading.filterValues.isEmpty())
        addFieldCondition(f, reading.filterValues, criteria.filter);
    return true;
}
