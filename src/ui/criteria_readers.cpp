/*
 * Reads the boxes of a criteria panel and turns them into stored values and filter conditions.
 * readFieldBox picks a reader by the field's kind; the reader fills value and filterValues in the
 * FieldReading, some also record the displayed text in criteria.shown, and a false result means
 * the reading has to stop. addFieldCondition later turns filterValues into a condition, so the
 * number and order of the values a reader stores must match what the case for its kind takes out.
 * A box left empty gives true with no filterValues. Readers that compare the parts of a date with
 * separate columns write to the criteria's filter themselves.
 */
#include "ui/criteria_readers.h"

#include "common/number_list.h"
#include "ui/date_box.h"
#include "ui/filter_fields.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

using Kind = CriteriaField::Kind;

// The cast is unchecked, so the box must really be a line edit. Spaces around the text are
// dropped, so a box holding only spaces counts as empty.
QString text(const QWidget *box)
{
    return static_cast<const QLineEdit *>(box)->text().trimmed();
}

// Packs a date into one number whose order is the order of the dates: 1 February 2026 gives
// 20260000 + 200 + 1 = 20260201. That is what lets ranges of dates be compared as plain numbers.
int yyyymmdd(const QDate &d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The range a typed number must lie in, and what its box is for.
struct TypedRange {
    int low;
    int high;
    const char *what;
};
// The default stands for Kind::Day, the one other kind that readerOf sends to readTypedNumber.
// Another kind sent there needs its own case, or it would be held to 1 to 31.
TypedRange typedRange(const CriteriaField &f)
{
    switch (f.kind) {
    case Kind::TypedYear: return {0, 99, "tahun"};
    case Kind::TypedMonth: return {1, 12, "bulan"};
    default: return {1, 31, "tanggal"};
    }
}

// A half-typed or impossible date stops the reading: the box says why and
// takes the focus, and no print or search runs without its condition.
bool acceptTyped(DateBox *date)
{
    if (date->acceptTyped())
        return true;
    date->setFocus(Qt::OtherFocusReason);
    return false;
}

// The cast is not checked: the class a reader asks for must be the one the panel made for that
// kind of field.
template <class Box>
Box *boxOf(const FieldReading &r, const char *suffix = "")
{
    return static_cast<Box *>(r.box(suffix));
}

QString nameOf(const FieldReading &r)
{
    return QString::fromLatin1(r.field.name);
}

bool readYear(FieldReading &r)
{
    const int year = boxOf<QDateEdit>(r)->date().year();
    r.value = year;
    // The value keeps the full year while the column is compared with its last two digits: 2026 is
    // kept as 2026 and filtered as 26.
    r.filterValues = {year % 100};
    return true;
}

bool readYearWindow(FieldReading &r)
{
    const int from = boxOf<QDateEdit>(r, "1")->date().year();
    const int to = boxOf<QDateEdit>(r, "2")->date().year();
    r.value = QVariantList{from, to};
    r.filterValues = {from % 100, to % 100};
    return true;
}

bool readMonthRange(FieldReading &r)
{
    const int from = boxOf<QDateEdit>(r, "1")->date().month();
    const int to = boxOf<QDateEdit>(r, "2")->date().month();
    // Equal months pass and mean a single month. A span over the turn of the year, such as 11 to
    // 2, is refused.
    if (from > to)
        return r.refuse(QStringLiteral("bulan awal sesudah bulan akhir"), "1");
    r.value = QVariantList{from, to};
    r.filterValues = {from, to};
    return true;
}

// A day, a two-digit year or a month typed as digits.
bool readTypedNumber(FieldReading &r)
{
    const QString typed = text(r.box(""));
    // Recorded before the checks, so an empty box also leaves its entry in shown.
    r.criteria.shown.insert(nameOf(r), typed);
    if (typed.isEmpty())
        return true;
    const TypedRange range = typedRange(r.field);
    bool number = false;
    const int n = typed.toInt(&number);
    // Both ends of the range are allowed. For a month, "12" passes, while "13" and "1a" are
    // refused, the latter because toInt clears number.
    if (!number || n < range.low || n > range.high)
        return r.refuse(
            QStringLiteral("%1 harus %2 sampai %3").arg(QLatin1String(range.what)).arg(range.low).arg(range.high), "");
    // The field's own upper limit comes after the general 0 to 99. Its message is a whole text of
    // its own, so it goes around refuse, and the focus has to be set here.
    if (r.field.kind == Kind::TypedYear && n > r.field.highest) {
        messages::warning(r.field.tooHighMessage, r.panel);
        r.box("")->setFocus();
        return false;
    }
    r.value = n;
    r.filterValues = {n};
    return true;
}

bool readBefore(FieldReading &r)
{
    auto *date = boxOf<DateBox>(r);
    if (!acceptTyped(date))
        return false;
    if (!date->isEmpty()) {
        r.value = date->value();
        // The null first value holds the place of the lower bound, because addFieldCondition
        // passes both values to filter.range, as it does for a band.
        r.filterValues = {QVariant(), yyyymmdd(date->value())};
    }
    return true;
}

bool readBand(FieldReading &r)
{
    const auto *list = boxOf<QComboBox>(r);
    const QVariantList bounds = r.field.values.value(list->currentIndex()).toList();
    r.criteria.shown.insert(nameOf(r), list->currentText());
    // Only an entry with exactly two bounds filters. An entry without them, or no current entry
    // (index -1 gives an empty list), leaves the field without a condition, though its text is
    // still recorded above.
    if (bounds.size() == 2) {
        r.value = list->currentText();
        r.filterValues = bounds;
    }
    return true;
}

bool readDate(FieldReading &r)
{
    const QDate date = boxOf<QDateEdit>(r)->date();
    r.value = date;
    const QStringList &columns = r.field.columns;
    // With three columns the date is stored in parts, in the order year, month, day: 5 March 2026
    // becomes 26, 3 and 5, each compared with its own column.
    if (columns.size() == 3) {
        r.criteria.filter.equal(columns[0], date.year() % 100);
        r.criteria.filter.equal(columns[1], date.month());
        r.criteria.filter.equal(columns[2], date.day());
    }
    r.filterValues = {yyyymmdd(date)};
    return true;
}

// A drop-down over reference rows: the value is the chosen row's key; a tax
// heading is compared by its whole account head.
bool readReferenceChoice(FieldReading &r)
{
    const auto *list = boxOf<QComboBox>(r);
    // A list with one entry or none is taken as having nothing to choose from. This stops the
    // reading only when the field has a message for it.
    if (r.field.kind == Kind::SubAccount && list->count() <= 1 && !r.field.noChoicesMessage.isEmpty()) {
        messages::warning(r.field.noChoicesMessage, r.panel);
        return false;
    }
    r.value = chosen(list);
    r.criteria.shown.insert(nameOf(r), r.value.isNull() ? QString() : list->currentText());
    // For a tax heading the chosen row's key goes last, after its data 1, 2 and 3.
    // addFieldCondition pairs these four by position with its column suffixes, so the two orders
    // must change together.
    if (!r.value.isNull())
        r.filterValues = r.field.kind == Kind::TaxHeading
                             ? QList<QVariant>{chosen(list, 1), chosen(list, 2), chosen(list, 3), r.value}
                             : QList<QVariant>{r.value};
    return true;
}

bool readDateRange(FieldReading &r)
{
    auto *from = boxOf<DateBox>(r, "1");
    auto *to = boxOf<DateBox>(r, "2");
    // The first box is checked first, and a failure there skips the second, so the operator gets
    // one message at a time.
    if (!acceptTyped(from) || !acceptTyped(to))
        return false;
    // The focus goes to the box that is still empty, whichever of the two it is.
    if (from->isEmpty() != to->isEmpty())
        return r.refuse(QStringLiteral("isi kedua tanggal atau kosongkan keduanya"), from->isEmpty() ? "1" : "2");
    if (!from->isEmpty()) {
        // The same date in both boxes passes and selects that single day.
        if (from->value() > to->value())
            return r.refuse(QStringLiteral("tanggal awal sesudah tanggal akhir"), "1");
        r.value = QVariantList{from->value(), to->value()};
        r.filterValues = {yyyymmdd(from->value()), yyyymmdd(to->value())};
    }
    return true;
}

bool readMonth(FieldReading &r)
{
    const int month = boxOf<QDateEdit>(r)->date().month();
    r.value = month;
    r.filterValues = {month};
    return true;
}

bool readNumber(FieldReading &r)
{
    const QString typed = text(r.box(""));
    if (!typed.isEmpty()) {
        r.value = typed.toLongLong();
        r.filterValues = {r.value};
    }
    return true;
}

// A date picker with tick boxes for its parts: each ticked part filters its
// column; in a period a ticked part brings the larger ones.
bool readDateParts(FieldReading &r)
{
    const CriteriaField &f = r.field;
    const QDate date = boxOf<QDateEdit>(r)->date();
    QList<bool> ticked;
    // Each name in parts must be a tick box inside the panel, since the result of findChild is
    // used at once.
    for (const QString &part : f.parts)
        ticked << r.panel->findChild<QCheckBox *>(part)->isChecked();
    // Runs from the smallest part up, so one tick carries all the way: with only the day ticked, i
    // = 2 ticks the month and i = 1 then ticks the year. For kinds other than Period the loop ends
    // before its first step.
    for (qsizetype i = ticked.size() - 1; f.kind == Kind::Period && i > 0; --i)
        ticked[i - 1] = ticked[i - 1] || ticked[i];
    const QList<int> parts{date.year(), date.month(), date.day()};
    QVariantList shown;
    for (int i = 0; i < 3; ++i) {
        // value(i) gives false past the end, so a field with fewer than three tick boxes leaves
        // its missing parts out.
        const bool on = ticked.value(i);
        shown << (on ? QVariant(parts[i]) : QVariant());
        if (on)
            r.criteria.filter.equal(f.columns.value(i), i == 0 ? parts[i] % 100 : parts[i]);
    }
    // With nothing ticked the value stays null. filterValues stays empty in either case, as the
    // conditions have already gone to the filter.
    if (ticked.contains(true))
        r.value = shown;
    return true;
}

// A drop-down of fixed or listed choices: a tax kind, a district, a method.
bool readChoice(FieldReading &r)
{
    const auto *list = boxOf<QComboBox>(r);
    // A method takes its value from the field's own list by position, so that list must stand in
    // the same order as the drop-down's entries.
    r.value = r.field.kind == Kind::Method ? r.field.values.value(list->currentIndex()) : chosen(list);
    r.criteria.shown.insert(nameOf(r), list->currentText());
    if (!r.value.isNull())
        r.filterValues = {r.value};
    return true;
}

// A street typed, or a kind letter (in capitals).
bool readTypedText(FieldReading &r)
{
    const QString typed = r.field.kind == Kind::KindLetter ? text(r.box("")).toUpper() : text(r.box(""));
    r.criteria.shown.insert(nameOf(r), typed);
    if (!typed.isEmpty()) {
        r.value = typed;
        r.filterValues = {typed};
    }
    return true;
}

bool readTaxpayers(FieldReading &r)
{
    const NumberList numbers = parseNumberList(text(r.box("")));
    // One bad entry refuses the whole list, with the parser's own explanation. An empty list is no
    // error and adds no condition.
    if (!numbers.ok())
        return r.refuse(numbers.error, "");
    if (!numbers.numbers.isEmpty()) {
        QVariantList list;
        for (qint64 n : numbers.numbers)
            list << n;
        r.value = list;
        r.filterValues = list;
    }
    return true;
}

using Reader = bool (*)(FieldReading &);

// A new kind needs a case here: readFieldBox calls the result without looking at it, and a kind
// with no case gives null.
Reader readerOf(Kind kind)
{
    switch (kind) {
    case Kind::Year: return readYear;
    case Kind::YearWindow: return readYearWindow;
    case Kind::MonthRange: return readMonthRange;
    case Kind::Day:
    case Kind::TypedYear:
    case Kind::TypedMonth: return readTypedNumber;
    case Kind::Before: return readBefore;
    case Kind::Band: return readBand;
    case Kind::Date: return readDate;
    case Kind::Lookup:
    case Kind::TaxHeading:
    case Kind::SubAccount:
    case Kind::StreetCode: return readReferenceChoice;
    case Kind::DateRange: return readDateRange;
    case Kind::Month: return readMonth;
    case Kind::Number: return readNumber;
    case Kind::Period:
    case Kind::DateParts: return readDateParts;
    case Kind::TaxKind:
    case Kind::District:
    case Kind::Method: return readChoice;
    case Kind::Street:
    case Kind::KindLetter: return readTypedText;
    case Kind::Taxpayers: return readTaxpayers;
    }
    return nullptr;
}

} // namespace

bool readFieldBox(FieldReading &reading)
{
    return readerOf(reading.field.kind)(reading);
}

// Values must be the filterValues its reader stored, and not empty: the cases index into the list
// without checking its size.
void addFieldCondition(const CriteriaField &f, const QList<QVariant> &values, ListFilter &filter)
{
    switch (f.kind) {
    case Kind::MonthRange:
    case Kind::YearWindow:
    case Kind::DateRange: filter.between(f.column, values[0], values[1]); break;
    case Kind::Band:
    case Kind::Before: filter.range(f.column, values[0], values[1]); break;
    case Kind::TaxHeading: {
        // Each suffix is added to the field's column name and paired by position with the four
        // values from readReferenceChoice, the row's key falling to the last.
        const char *head[] = {".PEND", ".PAD", ".PJK", ".AYT"};
        for (int i = 0; i < 4; ++i)
            filter.equal(f.column + QLatin1String(head[i]), values[i]);
        break;
    }
    case Kind::Taxpayers: filter.oneOf(f.column, values); break;
    case Kind::Street: filter.contains(f.column, values[0].toString()); break;
    default: filter.equal(f.column, values[0]); break;
    }
}
