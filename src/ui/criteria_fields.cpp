#include "ui/criteria_fields.h"

#include "common/number_list.h"
#include "common/tax_kind.h"
#include "ui/date_box.h"
#include "ui/filter_fields.h"
#include "ui/messages.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>

namespace {

using Kind = CriteriaField::Kind;

QByteArray boxName(const CriteriaField &field, const char *suffix)
{
    return QByteArray(field.name) + suffix;
}

QWidget *makeBox(const CriteriaField &f)
{
    switch (f.kind) {
    case Kind::Year: return periodPicker(f.name, QStringLiteral("yyyy"));
    case Kind::MonthRange: return new QWidget; // replaced by the pair below
    case Kind::Day: return typedOnly(f.name, QStringLiteral("[0-9]{0,2}"));
    case Kind::DateRange: return new QWidget;
    case Kind::TaxKind:
    case Kind::District:
    case Kind::Method: return named(new QComboBox, f.name);
    case Kind::Street: return named(new QLineEdit, f.name);
    case Kind::Taxpayers: return typedOnly(f.name, QStringLiteral("[0-9, ]*"));
    case Kind::Month: return periodPicker(f.name, QStringLiteral("MMMM"));
    case Kind::Number: return typedOnly(f.name, QStringLiteral("[0-9]{0,9}"));
    case Kind::Period:
    case Kind::DateParts: {
        auto *both = new QWidget;
        QList<QWidget *> boxes{periodPicker(f.name, QStringLiteral("dd MMMM yyyy"))};
        const QStringList captions{QStringLiteral("Tahun"), QStringLiteral("Bulan"), QStringLiteral("Tanggal")};
        for (int i = 0; i < f.parts.size(); ++i)
            boxes << named(new QCheckBox(captions.value(i)), f.parts[i].toLatin1().constData());
        both->setLayout(line(boxes));
        both->layout()->setContentsMargins(0, 0, 0, 0);
        return both;
    }
    case Kind::KindLetter: {
        const QString letters = f.choices.value(0);
        return typedOnly(f.name, QStringLiteral(" *[%1%2]? *").arg(letters, letters.toLower()));
    }
    }
    return nullptr;
}

// Two boxes side by side, named <name>1 and <name>2.
QWidget *pair(const CriteriaField &f, QWidget *from, QWidget *to)
{
    from->setObjectName(QString::fromLatin1(boxName(f, "1")));
    to->setObjectName(QString::fromLatin1(boxName(f, "2")));
    auto *both = new QWidget;
    both->setLayout(line({from, to}));
    both->layout()->setContentsMargins(0, 0, 0, 0);
    return both;
}

QString text(const QWidget *box)
{
    return static_cast<const QLineEdit *>(box)->text().trimmed();
}

int yyyymmdd(const QDate &d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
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
        else
            widget = makeBox(f);
        if (f.kind == Kind::Method)
            static_cast<QComboBox *>(widget)->addItems(f.choices);
        if (f.kind == Kind::TaxKind) {
            auto *kinds = static_cast<QComboBox *>(widget);
            kinds->addItem(QString());
            for (int i = 0; i < f.choices.size(); ++i)
                kinds->addItem(f.choices[i], f.values.value(i));
        }
        form->addRow(f.caption, widget);
    }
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
        case Kind::MonthRange:
            static_cast<QDateEdit *>(box(f, "1"))->setDate(QDate(today.year(), 1, 1));
            static_cast<QDateEdit *>(box(f, "2"))->setDate(today);
            break;
        case Kind::District: {
            auto *district = static_cast<QComboBox *>(box(f));
            QComboBox businessType, subDistrict;
            fillPlaceChoices(&businessType, district, &subDistrict);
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

bool CriteriaPanel::readField(const CriteriaField &f, Criteria &criteria)
{
    QVariant value;
    QList<QVariant> filterValues; // what the column is compared with
    switch (f.kind) {
    case Kind::Year: {
        const int year = static_cast<QDateEdit *>(box(f))->date().year();
        value = year;
        filterValues = {year % 100};
        break;
    }
    case Kind::MonthRange: {
        const int from = static_cast<QDateEdit *>(box(f, "1"))->date().month();
        const int to = static_cast<QDateEdit *>(box(f, "2"))->date().month();
        if (from > to)
            return refuse(f, QStringLiteral("bulan awal sesudah bulan akhir"), "1");
        value = QVariantList{from, to};
        filterValues = {from, to};
        break;
    }
    case Kind::Day: {
        const QString typed = text(box(f));
        if (!typed.isEmpty()) {
            const int day = typed.toInt();
            if (day < 1 || day > 31)
                return refuse(f, QStringLiteral("tanggal harus 1 sampai 31"));
            value = day;
            filterValues = {day};
        }
        break;
    }
    case Kind::DateRange: {
        const auto *from = static_cast<DateBox *>(box(f, "1"));
        const auto *to = static_cast<DateBox *>(box(f, "2"));
        if (from->isEmpty() != to->isEmpty())
            return refuse(f, QStringLiteral("isi kedua tanggal atau kosongkan keduanya"), from->isEmpty() ? "1" : "2");
        if (!from->isEmpty()) {
            if (from->value() > to->value())
                return refuse(f, QStringLiteral("tanggal awal sesudah tanggal akhir"), "1");
            value = QVariantList{from->value(), to->value()};
            filterValues = {yyyymmdd(from->value()), yyyymmdd(to->value())};
        }
        break;
    }
    case Kind::Month: {
        const int month = static_cast<QDateEdit *>(box(f))->date().month();
        value = month;
        filterValues = {month};
        break;
    }
    case Kind::Number: {
        const QString typed = text(box(f));
        if (!typed.isEmpty()) {
            value = typed.toLongLong();
            filterValues = {value};
        }
        break;
    }
    case Kind::Period:
    case Kind::DateParts: {
        const QDate date = static_cast<QDateEdit *>(box(f))->date();
        QList<bool> ticked;
        for (const QString &part : f.parts)
            ticked << findChild<QCheckBox *>(part)->isChecked();
        // a ticked part of a period brings the larger ones
        for (qsizetype i = ticked.size() - 1; f.kind == Kind::Period && i > 0; --i)
            ticked[i - 1] = ticked[i - 1] || ticked[i];
        const QList<int> parts{date.year(), date.month(), date.day()};
        QVariantList shown;
        for (int i = 0; i < 3; ++i) {
            const bool on = ticked.value(i);
            shown << (on ? QVariant(parts[i]) : QVariant());
            if (on)
                criteria.filter.equal(f.columns.value(i), i == 0 ? parts[i] % 100 : parts[i]);
        }
        if (ticked.contains(true))
            value = shown;
        break;
    }
    case Kind::TaxKind:
    case Kind::District:
    case Kind::Method: {
        const auto *list = static_cast<QComboBox *>(box(f));
        value = f.kind == Kind::Method ? f.values.value(list->currentIndex()) : chosen(list);
        if (!value.isNull())
            filterValues = {value};
        break;
    }
    case Kind::Street:
    case Kind::KindLetter: {
        const QString typed = f.kind == Kind::KindLetter ? text(box(f)).toUpper() : text(box(f));
        if (!typed.isEmpty()) {
            value = typed;
            filterValues = {typed};
        }
        break;
    }
    case Kind::Taxpayers: {
        const NumberList numbers = parseNumberList(text(box(f)));
        if (!numbers.ok())
            return refuse(f, numbers.error);
        if (!numbers.numbers.isEmpty()) {
            QVariantList list;
            for (qint64 n : numbers.numbers)
                list << n;
            value = list;
            filterValues = list;
        }
        break;
    }
    }
    if (value.isNull() && !f.emptyMessage.isEmpty()) {
        messages::warning(f.emptyMessage, this);
        if (QWidget *b = box(f, f.kind == Kind::MonthRange || f.kind == Kind::DateRange ? "1" : ""))
            b->setFocus();
        return false;
    }
    criteria.values.insert(QString::fromLatin1(f.name), value);
    if (f.column.isEmpty() || filterValues.isEmpty())
        return true;
    switch (f.kind) {
    case Kind::MonthRange:
    case Kind::DateRange: criteria.filter.between(f.column, filterValues[0], filterValues[1]); break;
    case Kind::Taxpayers: criteria.filter.oneOf(f.column, filterValues); break;
    case Kind::Street: criteria.filter.contains(f.column, filterValues[0].toString()); break;
    default: criteria.filter.equal(f.column, filterValues[0]); break;
    }
    return true;
}
