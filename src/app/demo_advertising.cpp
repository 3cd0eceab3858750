/*
 * Fills sptre with demo advertising records for the current year and assesses those whose
 * assessment day falls within the demo month. The entry point deals the taxpayers out among the
 * kinds of advertising by their position in the list. Each add function builds a row, gives it an
 * account, looks up the rate for that account, computes the tax and saves the record. It hands
 * back a Filed, from which the assessments are made once the records are in. Variety comes from
 * the index and not from chance, so the same taxpayers and date give the same figures.
 */
#include "advertising/advertising_object.h"
#include "advertising/advertising_reference.h"
#include "app/demo_tax_objects.h"
#include "assessment/due_date.h"
#include "db/db_error.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "taxrecord/account_list.h"

#include <QSqlQuery>

namespace {

// Scores the seed offers: permanent objects (road class, view angle, height)
// and incidental ones.
const int kPermanentRoad[] = {10, 7, 4};
// The position in a score list has no meaning of its own: pick wraps the index round, so a list
// may grow or shrink without other changes.
const int kPermanentView[] = {10, 20, 30, 40};
const int kPermanentHeight[] = {4, 7, 10};
const int kIncidentalRoad[] = {3, 2, 1};
const int kIncidentalView[] = {2, 3};
const int kIncidentalHeight[] = {2, 3};

// Wraps the index round the list, so with three entries i = 4 gives the second one. The list must
// not be empty.
template <typename Array>
int pick(const Array &a, int i)
{
    return a[static_cast<size_t>(i) % std::size(a)];
}

// The object summary is text for Indonesian readers, so 2.5 becomes "2,5".
QString shown(const Decimal &d)
{
    return d.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

// Starts a row with its key and the taxpayer's data. A daily record carries the month and day of
// its period, a yearly one has 0 in both, and the year is counted from 2000, so 2025 is stored as
// 25. KE separates records that one taxpayer has for the same period.
DemoRow recordOf(const DemoTaxpayer &t, const QDate &period, bool daily, int ke, const QString &kind)
{
    return {{QStringLiteral("NOPOK"), t.nopok},
            {QStringLiteral("THP"), period.year() - 2000},
            {QStringLiteral("BLP"), daily ? period.month() : 0},
            {QStringLiteral("HRP"), daily ? period.day() : 0},
            {QStringLiteral("KE"), ke},
            {QStringLiteral("KDRE"), kind},
            {QStringLiteral("PR"), t.pr},
            {QStringLiteral("GOL"), t.gol},
            {QStringLiteral("KEC"), t.kec},
            {QStringLiteral("KEL"), t.kel},
            {QStringLiteral("CARA"), QStringLiteral("O")},
            {QStringLiteral("MOHON"), QStringLiteral("BARU")},
            {QStringLiteral("NOIZIN"), QStringLiteral("503/%1/REK/%2").arg(t.nopok).arg(period.year())},
            {QStringLiteral("PCRINGAN"), 0}};
}

// Picks the account columns out of the row and puts each at its position in the code. Other
// columns are skipped, and a part the row lacks stays 0 because the code starts zeroed.
AccountCode accountCodeOf(const DemoRow &row)
{
    AccountCode code{};
    const QStringList &parts = accountParts();
    for (const auto &[column, value] : row) {
        const qsizetype i = parts.indexOf(column);
        if (i >= 0)
            code[static_cast<size_t>(i)] = value.toInt();
    }
    return code;
}

// The row must already hold its account, so addDemoAccount has to run first; otherwise the lookup
// would be made with a code of zeros. A failed lookup throws, which ends the whole demo run before
// its commit.
AdvertisingPricing pricingOf(const QSqlDatabase &db, const DemoRow &row, RateTable table,
                             std::optional<int> tariffKind = std::nullopt)
{
    const RateLookup rate = loadRate(db, table, accountCodeOf(row), tariffKind);
    if (!rate.error.isEmpty())
        throw DbError(rate.error);
    return rate.pricing;
}

// The object, its summary and what the computation gives.
void addObject(DemoRow &row, const AdvertisingObject &o, const AdvertisingTax &t, const Decimal &contract,
               bool scored = true)
{
    // The measures and the results computed from them go into the row together, so the stored tax
    // can be followed from the stored figures.
    const QList<QPair<QString, Decimal>> values{
        {QStringLiteral("KAW"), o.scores.roadClass},
        {QStringLiteral("IDX"), o.scores.viewAngle},
        {QStringLiteral("SP"), o.scores.height},
        {QStringLiteral("PANJANG"), o.length},
        {QStringLiteral("LEBAR"), o.width},
        {QStringLiteral("JUMREK"), o.units},
        {QStringLiteral("LUAS"), t.area},
        {QStringLiteral("KAWPC"), t.roadWeight},
        {QStringLiteral("SPPC"), t.heightWeight},
        {QStringLiteral("NITI"), t.strategic.total},
        {QStringLiteral("TARIFRP"), t.basePrice},
        {QStringLiteral("NISEWA"), t.rentalValue},
        {QStringLiteral("PAJAK"), t.tax},
        {QStringLiteral("RPRINGAN"), t.reduction},
        {QStringLiteral("nilaikontrak"), contract},
    };
    for (const auto &[column, value] : values)
        row.append({column, value.toVariant()});
    // An object without scores has no view angle to show, so it gets the plain summary.
    row.append({QStringLiteral("ISIRE"),
                scored ? objectSummary(shown(o.units), shown(o.length), shown(o.width), o.scores.viewAngle)
                       : plainObjectSummary(shown(o.units), shown(o.length), shown(o.width))});
}

// Filing, receipt and permit columns all take the filing day. Only the deadline is derived, from
// the filing year and month, while MRE and ARE hold the first and last day of display.
void addReturnDates(DemoRow &row, const QDate &filed, const QDate &first, const QDate &last)
{
    for (const char *suffix : {"SPT", "TSPT", "ESPT", "IZIN"})
        addDemoDate(row, QString::fromLatin1(suffix), filed);
    addDemoDate(row, QStringLiteral("BSPT"), advertisingDeadline(filed.year(), filed.month()));
    addDemoDate(row, QStringLiteral("MRE"), first);
    addDemoDate(row, QStringLiteral("ARE"), last);
}

// A code without a street gives an empty name and no error, so the record is still saved, with an
// empty LOKASI.
QString streetName(const QSqlDatabase &db, int code)
{
    QSqlQuery own;
    QSqlQuery &q = runKept(own, db, QStringLiteral("SELECT NMJLN FROM tabjalan WHERE KODE = ?"), {code});
    return q.next() ? q.value(0).toString() : QString();
}

// Works as streetName does: an unknown venue gives an empty name.
QString venueName(const QSqlDatabase &db, int id)
{
    QSqlQuery own;
    QSqlQuery &q = runKept(own, db, QStringLiteral("SELECT REFPANGGUNG_NAMA FROM refpanggung WHERE REFPANGGUNG_ID = ?"),
                           {id});
    return q.next() ? q.value(0).toString() : QString();
}

// What the assessment of a saved record needs.
struct Filed {
    qlonglong id = 0;
    int thp = 0;
    Decimal tax;
    // For a yearly or vehicle record this is the filing day, for a banner the first day of
    // display; the assessment date is counted from it.
    QDate on;
    QString kind;
};

// Reads the tax back from the finished row, so the assessment uses the very amount that was saved.
// A missing or unreadable PAJAK counts as zero.
Filed filedOf(qlonglong id, const QDate &on, const QString &kind, const DemoRow &row)
{
    Filed f{id, on.year() - 2000, Decimal(), on, kind};
    for (const auto &[column, value] : row)
        if (column == QLatin1String("PAJAK"))
            f.tax = Decimal::fromVariant(value).value_or(Decimal());
    return f;
}

// A billboard for the whole year, under the older rule or the 2016 rule.
Filed addPermanent(const QSqlDatabase &db, const ScoreWeights &weights, const DemoTaxpayer &t, int i, int year,
                   bool rule2016)
{
    // Falls between 5 and 24 January, whatever the index.
    const QDate filed(year, 1, 5 + i % 20);
    DemoRow row = recordOf(t, filed, false, 1, QStringLiteral("T"));
    // Must come before pricingOf, which reads the account columns from the row. The two rules use
    // separate ranges of accounts, 62 to 64 and 97 to 99.
    const QString accountName = addDemoAccount(db, row, 4, rule2016 ? 97 + i % 3 : 62 + i % 3);
    AdvertisingTaxInput in;
    // The caller passes even indexes for the older rule and odd ones for the 2016 rule. So older
    // billboards come out as one unit 3 wide, the 2016 ones as two units 2.5 wide. The days stay
    // empty because the display runs for the whole year.
    in.object = {
        {Decimal(pick(kPermanentRoad, i)), Decimal(pick(kPermanentView, i)), Decimal(pick(kPermanentHeight, i))},
        Decimal(4 + i % 3),
        *Decimal::parse(i % 2 ? QStringLiteral("2.5") : QStringLiteral("3")),
        Decimal(1 + i % 2),
        Decimal()};
    in.weights = weights;
    // Among the 24 taxpayers this gives a contract value to the billboards at i = 0, 5 and 20; the
    // others compute with zero.
    in.contractValue = Decimal(i % 5 == 0 ? 40000000 : 0);
    // The tariff kind 1 used for the lookup is the one stored below as REFJENISREKLAMETARIF_ID;
    // change both together, or the record would name a tariff its tax was not computed with.
    in.pricing = pricingOf(db, row, rule2016 ? RateTable::Rule2016 : RateTable::Older,
                           rule2016 ? std::optional(1) : std::nullopt);
    addObject(row, in.object, advertisingTax(in, permanentRule()), in.contractValue);
    addReturnDates(row, filed, QDate(year, 1, 1), QDate(year, 12, 31));
    const int street = 1 + i % 10;
    row.append({QStringLiteral("KDJLN"), street});
    row.append({QStringLiteral("LOKASI"), streetName(db, street)});
    row.append({QStringLiteral("KTRE1"), QStringLiteral("REKLAME USAHA SENDIRI")});
    if (rule2016) {
        row.append({QStringLiteral("TAHUN_PERDA"), QStringLiteral("2016")});
        row.append({QStringLiteral("REFJENISREKLAMETARIF_ID"), 1});
        row.append({QStringLiteral("REFJENISPOSISI_ID"), 1});
    }
    return filedOf(saveDemoRecord(db, QStringLiteral("sptre"), row, accountName), filed, QStringLiteral("T"), row);
}

// A banner at a venue for some days: incidental under the older rule, or
// semi-permanent under the 2016 rule.
Filed addDaily(const QSqlDatabase &db, const ScoreWeights &weights, const DemoTaxpayer &t, int i, int year,
               bool semiPermanent)
{
    // The month is at most November and the day at most 25, so even the longer display, from 25
    // November to 24 December, ends within the year. For i = 2 the period starts on 15 March.
    const QDate period(year, 1 + i % 11, 1 + (i * 7) % 25);
    // Both end days are stored, so adding 13 spans 14 calendar days and adding 29 spans 30.
    const QDate last = period.addDays(semiPermanent ? 29 : 13);
    // A semi-permanent banner goes to a taxpayer who already has another record from this run, so
    // it takes KE 2 where the others take 1.
    DemoRow row = recordOf(t, period, true, semiPermanent ? 2 : 1, QStringLiteral("I"));
    const QString accountName = addDemoAccount(db, row, 4, semiPermanent ? 94 : 77 + i % 3);
    AdvertisingTaxInput in;
    // The days are dereferenced without a check, which holds because the last day is always later
    // than the first here.
    in.object = {
        {Decimal(pick(kIncidentalRoad, i)), Decimal(pick(kIncidentalView, i)), Decimal(pick(kIncidentalHeight, i))},
        Decimal(5),
        Decimal(1),
        Decimal(2 + i % 4),
        Decimal(*displayDays(period, last))};
    in.weights = weights;
    in.pricing = pricingOf(db, row, semiPermanent ? RateTable::Rule2016 : RateTable::Older,
                           semiPermanent ? std::optional(1) : std::nullopt);
    const AdvertisingRule rule = semiPermanent ? semiPermanentRule() : incidentalRule();
    addObject(row, in.object, advertisingTax(in, rule), in.contractValue);
    addReturnDates(row, period, period, last);
    row.append({QStringLiteral("JUHR"), in.object.days.toVariant()});
    const int venue = 1 + i % 5;
    row.append({QStringLiteral("REFPANGGUNG_ID"), venue});
    row.append({QStringLiteral("LOKASI"), venueName(db, venue)});
    // These columns mark the record as one of the 2016 rule; the tariff kind must again match the
    // one passed to pricingOf.
    if (semiPermanent) {
        row.append({QStringLiteral("TAHUN_PERDA"), QStringLiteral("2016")});
        row.append({QStringLiteral("REFJENISREKLAMETARIF_ID"), 1});
        row.append({QStringLiteral("REFJENISPOSISI_ID"), 2});
        row.append({QStringLiteral("REKLAME_SEMIPERMANEN"), 1});
    }
    return filedOf(saveDemoRecord(db, QStringLiteral("sptre"), row, accountName), period, QStringLiteral("I"), row);
}

// Advertising on a vehicle for the whole year (kind "B").
Filed addVehicle(const QSqlDatabase &db, const ScoreWeights &weights, const DemoTaxpayer &t, int i, int year)
{
    // Type 85 must exist, as the result is dereferenced unchecked. The type supplies the kind
    // letter, the account number, the strategic value and the period divisor used below.
    const OtherAdvertisingType type = *otherAdvertisingType(85);
    const QDate filed(year, 1, 2 + i % 25);
    const DisplayPeriod display = proposedDisplayPeriod(type.jen, filed);
    DemoRow row = recordOf(t, filed, true, 1, type.kindLetter);
    const QString accountName = addDemoAccount(db, row, 4, type.jen);
    // A vehicle has no road, angle or height to score, so the strategic value comes fixed from its
    // type. That is why addObject gets empty scores and is told to write the plain summary.
    OtherAdvertisingInput in;
    in.strategicValue = type.strategicValue;
    in.length = Decimal(2);
    in.width = *Decimal::parse(QStringLiteral("0.5"));
    in.units = Decimal(1 + i % 3);
    in.days = Decimal(*displayDays(display.first, display.last));
    in.periodDivisor = type.periodDivisor;
    in.weights = weights;
    in.pricing = pricingOf(db, row, RateTable::Older);
    const AdvertisingTax tax = otherAdvertisingTax(in);
    addObject(row, {{}, in.length, in.width, in.units, in.days}, tax, in.contractValue, false);
    addReturnDates(row, filed, display.first, display.last);
    row.append({QStringLiteral("JUHR"), in.days.toVariant()});
    return filedOf(saveDemoRecord(db, QStringLiteral("sptre"), row, accountName), filed, type.kindLetter, row);
}

} // namespace

// The weights are loaded before the transaction opens, so a failure there throws before anything
// is written.
void addAdvertisingDemo(const QSqlDatabase &db, const QDate &today)
{
    const WeightsLookup weights = loadScoreWeights(db);
    if (!weights.error.isEmpty())
        throw DbError(weights.error);
    // With the full 24 taxpayers each of the four kinds gets six records, and i = 5, 11, 17 and 23
    // add a semi-permanent banner, which makes 28.
    const QList<DemoTaxpayer> taxpayers = demoTaxpayersWithout(db, QStringLiteral("sptre"), QStringLiteral("w.GOL = ?"),
                                                               {2}, 24);
    const int year = today.year();
    QList<Filed> filed;
    Transaction tx(db);
    for (int i = 0; i < taxpayers.size(); ++i) {
        const DemoTaxpayer &t = taxpayers[i];
        switch (i % 4) {
        case 0: filed << addPermanent(db, weights.weights, t, i, year, false); break;
        case 1: filed << addPermanent(db, weights.weights, t, i, year, true); break;
        case 2: filed << addDaily(db, weights.weights, t, i, year, false); break;
        default: filed << addVehicle(db, weights.weights, t, i, year);
        }
        if (i % 6 == 5)
            filed << addDaily(db, weights.weights, t, i, year, true);
    }
    // each assessed three days after it was filed, up to the demo month's end
    QList<DemoAssessment> assessments;
    // If the demo month ends on 30 June, the banner of 15 March (i = 2) is assessed on 18 March,
    // while the one of 18 July (i = 6) stays unassessed.
    for (const Filed &f : filed) {
        const QDate on = f.on.addDays(3);
        if (on <= demoMonthEnd(today))
            assessments.append({f.id, f.thp, f.tax, on, proposedDueDateAdvertising(on, f.kind)});
    }
    // Runs inside the same transaction as the records, so they are committed together with their
    // assessments.
    issueDemoAssessments(db, QStringLiteral("sptre"), assessments);
    tx.commit();
}
