/*
 * Gives each selected taxpayer six consecutive monthly groundwater records, ending with the month
 * before today. The volume is spread over the reference bands, the band total gives the tax, and
 * the receipt date decides how many months of interest are added. Band rows are written from a
 * callback, because they need the id of the record being saved. The loop also collects one
 * assessment per record, and these are issued together at the end, inside the same transaction. A
 * reference or band error throws before the commit.
 */
#include "app/demo_tax_objects.h"
#include "assessment/due_date.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "groundwater/groundwater_dates.h"
#include "groundwater/groundwater_object.h"
#include "groundwater/groundwater_records.h"
#include "groundwater/groundwater_reference.h"
#include "groundwater/groundwater_settings.h"
#include "taxrecord/tax_record.h"

namespace {

constexpr int kMonths = 6;
const QString kTable = QStringLiteral("sptibt");

} // namespace

void addGroundwaterDemo(const QSqlDatabase &db, const QDate &today)
{
    const GroundwaterReference ref = loadGroundwaterReference(db);
    if (!ref.ok())
        throw DbError(ref.error);
    // The placeholders are filled in order: 1 for GOL and 8 for AYAT.
    const QList<DemoTaxpayer> taxpayers = demoTaxpayersWithout(
        db, QStringLiteral("sptibt"), QStringLiteral("w.GOL = ? AND w.PBU IN (SELECT KDBU FROM tabbdu WHERE AYAT = ?)"),
        {1, 8}, 12);
    const Decimal price(2000);
    // each assessed the day it came in, due as the issuing grid proposes
    QList<DemoAssessment> assessments;
    Transaction tx(db);
    for (int i = 0; i < taxpayers.size(); ++i) {
        const DemoTaxpayer &t = taxpayers[i];
        // The remainders cycle through the three reference lists so that neighbouring taxpayers
        // differ; with three sources, taxpayers 0 and 3 would share one. Each list needs at least
        // one entry.
        const GroundwaterChoice choice{ref.sources[i % ref.sources.size()].factor,
                                       ref.userClasses[i % ref.userClasses.size()],
                                       ref.recoveries[i % ref.recoveries.size()].factor};
        DemoRow account;
        const QString accountName = addDemoAccount(db, account, 8, 1);
        // The rate is taken from the last column that addDemoAccount put in the row, so the rate
        // has to stay last there.
        const Decimal ratePercent = Decimal::fromVariant(account.last().second).value_or(Decimal());

        // Counts down so that the oldest month is saved first: with today in March 2024, k = 6
        // gives September 2023 and k = 1 gives February 2024.
        for (int k = kMonths; k >= 1; --k) {
            const QDate period = QDate(today.year(), today.month(), 1).addMonths(-k);
            const NewGroundwaterDates dates = newGroundwaterDates(period.year(), period.month(), today);
            // most returns come on the 10th of the next month, some two months late
            const QDate receivedOn = (i + k) % 5 == 0 ? period.addMonths(2).addDays(19)
                                                      : period.addMonths(1).addDays(9);
            // The remainder keeps the volume between 30 and 1829. For the first taxpayer's oldest
            // month, i = 0 and k = 6 give 30 + 366 = 396.
            const Decimal volume(30 + (i * 173 + k * 61) % 1800);
            const BandComputation bands = computeBands(volume, ref.bands, ref.weights, choice, price);
            if (!bands.ok())
                throw DbError(bands.error);
            const Decimal tax = groundwaterTax(bands.total, ratePercent, std::nullopt);
            const Decimal interest = lateInterest(
                tax, groundwaterLateMonths(period.year(), period.month(), receivedOn).months);

            DemoRow row{{QStringLiteral("NOPOK"), t.nopok},
                        {QStringLiteral("THP"), period.year() - 2000},
                        {QStringLiteral("BLP"), period.month()},
                        {QStringLiteral("PR"), t.pr},
                        {QStringLiteral("GOL"), t.gol},
                        {QStringLiteral("KEC"), t.kec},
                        {QStringLiteral("KEL"), t.kel},
                        {QStringLiteral("CARA"), QStringLiteral("O")},
                        {QStringLiteral("BUKU"), QStringLiteral("B")},
                        {QStringLiteral("KAS"), QStringLiteral("K")},
                        {QStringLiteral("NOTA"), QStringLiteral("N")},
                        {QStringLiteral("VOLUM"), volume.toVariant()},
                        {QStringLiteral("JUMHR"), dates.days},
                        {QStringLiteral("PAJAK"), tax.toVariant()},
                        {QStringLiteral("BUSPT"), interest.toVariant()}};
            row.append(account);
            row.append(bandColumns(bands, volume, price));
            addDemoDate(row, QStringLiteral("MUJ"), dates.turnoverStart);
            addDemoDate(row, QStringLiteral("AKJ"), dates.turnoverEnd);
            addDemoDate(row, QStringLiteral("SPT"), receivedOn);
            addDemoDate(row, QStringLiteral("TSPT"), receivedOn);
            addDemoDate(row, QStringLiteral("ESPT"), receivedOn);
            addDemoDate(row, QStringLiteral("BSPT"), dates.due);
            const TaxRecordKey key = TaxRecordKey::of(t.nopok, period);
            const bool firstRecord = k == kMonths;
            const qint64 id = saveDemoRecord(
                db, kTable, row, accountName, groundwaterEntrySettings().auditPrefix, [&](const QVariant &recordId) {
                    // The object is written once per taxpayer, with the oldest record and that
                    // month's bands; the later months write only their band rows.
                    if (firstRecord)
                        writeGroundwaterObject(
                            db, t.nopok,
                            {{}, 0, price, choice.sourceFactor, choice.userClass.factors[0], choice.recoveryFactor},
                            bands, ratePercent);
                    replaceBandRows(db, {recordId.toLongLong(), key.nopok, key.thp, key.blp}, bands, ref.weights,
                                    choice, ref.basePrice);
                });
            // Without a proposed due date, the assessment falls due 30 days after receipt.
            assessments.append({id, key.thp, tax, receivedOn,
                                proposedDueDateGroundwater(receivedOn).value_or(receivedOn.addDays(30))});
        }
    }
    issueDemoAssessments(db, kTable, assessments);
    tx.commit();
}
