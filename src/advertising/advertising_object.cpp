/*
 * Derives texts, day counts, dates and presets for an advertising object from its scores, dates
 * and account type. Two constant tables drive most of it: one maps view scores to sides for both
 * the permit text and the summary, the other is searched by JEN or by kind letter. The functions
 * keep no state between calls, so they can be called in any order.
 */
#include "advertising/advertising_object.h"

#include "taxrecord/rekening_callers.h"
#include "taxrecord/return_calc.h"

#include <QList>

namespace {

struct SidesRow {
    int score;
    int sides;
};

// The two scales of refsudutpandang_skor: 2 and 3, and 10 to 40.
const QList<SidesRow> kSides{{10, 1}, {2, 1}, {20, 2}, {3, 2}, {30, 3}, {40, 4}};

// Built on the first call and then shared. Each decimal literal must parse, because the result is
// dereferenced directly.
const QList<OtherAdvertisingType> &otherTypes()
{
    static const QList<OtherAdvertisingType> table{
        {83, *Decimal::parse(QStringLiteral("3.4")), 7, QString(), false},
        {84, *Decimal::parse(QStringLiteral("3.4")), 7, QStringLiteral("M"), false},
        {85, *Decimal::parse(QStringLiteral("2.5")), 365, QStringLiteral("B"), true},
        {86, *Decimal::parse(QStringLiteral("4.5")), 1, QStringLiteral("U"), false},
        {87, *Decimal::parse(QStringLiteral("2.5")), 1, QString(), false},
        {88, Decimal(4), 1, QString(), false},
        {89, *Decimal::parse(QStringLiteral("2.5")), 1, QString(), false},
        {90, Decimal(4), 1, QStringLiteral("A"), false},
    };
    return table;
}

} // namespace

// The match is exact: 20 gives 2, while 25 gives 0.
int sidesOfViewScore(const Decimal &viewScore)
{
    for (const SidesRow &row : kSides)
        if (viewScore == Decimal(row.score))
            return row.sides;
    return 0;
}

QString sidesText(const Decimal &viewScore)
{
    // Indexed by the number of sides, 0 to 4, so a table row with more sides needs another word
    // here.
    static const QStringList words{QString(), QStringLiteral("Satu sisi"), QStringLiteral("Dua sisi"),
                                   QStringLiteral("Tiga sisi"), QStringLiteral("Empat sisi")};
    return words[sidesOfViewScore(viewScore)];
}

QString objectSummary(const QString &units, const QString &length, const QString &width, const Decimal &viewScore)
{
    const int sides = sidesOfViewScore(viewScore);
    // Units 2, length 3, width 4 and score 20 give "JML 2 BH, 3M X 4M , SDP :2 ". The texts go in
    // with one arg call, so a percent sign in a field is not taken for a placeholder.
    return QStringLiteral("JML %1 BH, %2M X %3M , SDP :%4 ")
        .arg(units, length, width, sides ? QString::number(sides) : QString());
}

QString plainObjectSummary(const QString &units, const QString &length, const QString &width)
{
    return QStringLiteral("JML %1 BH, %2M X %3M ").arg(units, length, width);
}

std::optional<int> displayDays(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return std::nullopt;
    // daysTo leaves out one end, hence the added day: 1 to 31 May is 30 + 1 = 31, and a single day
    // counts as 1.
    return static_cast<int>(first.daysTo(last)) + 1;
}

QDate advertisingDeadline(int year, int month)
{
    return proposedDueDate(year, month, 10);
}

KindPresets2016 kindPresets2016(int jen)
{
    // the account picker writes the same presets into the record
    const rekening_callers::AdvertisingKindPresets kinds = rekening_callers::advertisingKindsOf(jen);
    return {kinds.tariffKind, kinds.positionKind};
}

std::optional<OtherAdvertisingType> otherAdvertisingType(int jen)
{
    for (const OtherAdvertisingType &type : otherTypes())
        if (type.jen == jen)
            return type;
    return std::nullopt;
}

const QStringList &otherAdvertisingKindLetters()
{
    static const QStringList letters{"M", "S", "B", "U", "R", "P", "A"};
    return letters;
}

std::optional<int> accountTypeOfKindLetter(const QString &letter)
{
    // Rows without a letter are skipped, or an empty letter would select JEN 83. "S", "R" and "P"
    // are in no row and give none.
    for (const OtherAdvertisingType &type : otherTypes())
        if (!type.kindLetter.isEmpty() && type.kindLetter == letter)
            return type.jen;
    return std::nullopt;
}

DisplayPeriod proposedDisplayPeriod(int jen, const QDate &period)
{
    const std::optional<OtherAdvertisingType> type = otherAdvertisingType(jen);
    // A JEN outside the table is no error here; it gets the period month.
    if (type && type->wholeYear)
        return {QDate(period.year(), 1, 1), QDate(period.year(), 12, 31)};
    const QDate first(period.year(), period.month(), 1);
    // Stepping back from the next month's first day finds any month's end: February 2024 ends on
    // the 29th.
    return {first, first.addMonths(1).addDays(-1)};
}
