#include "app/demo_tax_objects.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "groundwater/groundwater_dates.h"
#include "groundwater/groundwater_records.h"
#include "groundwater/groundwater_reference.h"

namespace {

constexpr int kMonths = 6;

// A new water object at the price every new object starts with, with the
// factors of its classes per band.
void addWaterObject(const QSqlDatabase &db, int nopok, const GroundwaterChoice &choice, int bands, const Decimal &price,
                    const QVariant &rate)
{
    DemoRow row{{QStringLiteral("NOPOK"), nopok}};
    for (int b = 1; b <= bands; ++b) {
        row.append({QStringLiteral("HRGA%1").arg(b), price.toVariant()});
        row.append({QStringLiteral("NSUMBER%1").arg(b), choice.sourceFactor.toVariant()});
        row.append(
            {QStringLiteral("NUNTUK%1").arg(b), choice.userClass.factors[static_cast<size_t>(b - 1)].toVariant()});
        row.append({QStringLiteral("NPULIH%1").arg(b), choice.recoveryFactor.toVariant()});
        row.append({QStringLiteral("PCT%1").arg(b), rate});
    }
    insertDemoRow(db, QStringLiteral("tbair"), row);
}

QVariant valueOf(const DemoRow &row, const QString &column)
{
    for (const auto &[name, value] : row)
        if (name == column)
            return value;
    return {};
}

} // namespace

void addGroundwaterDemo(const QSqlDatabase &db, const QDate &today)
{
    const GroundwaterReference ref = loadGroundwaterReference(db);
    if (!ref.ok())
        throw DbError(ref.error);
    const QList<DemoTaxpayer> taxpayers = demoTaxpayersWithout(
        db, QStringLiteral("sptibt"), QStringLiteral("w.GOL = ? AND w.PBU IN (SELECT KDBU FROM tabbdu WHERE AYAT = ?)"),
        {1, 8}, 12);
    const Decimal price(2000);
    Transaction tx(db);
    for (int i = 0; i < taxpayers.size(); ++i) {
        const DemoTaxpayer &t = taxpayers[i];
        const GroundwaterChoice choice{ref.sources[i % ref.sources.size()].factor,
                                       ref.userClasses[i % ref.userClasses.size()],
                                       ref.recoveries[i % ref.recoveries.size()].factor};
        DemoRow account;
        addDemoAccount(db, account, 8, 1);
        const QVariant rate = valueOf(account, QStringLiteral("TARIFPC"));
        const Decimal ratePercent = Decimal::fromVariant(rate).value_or(Decimal());
        addWaterObject(db, t.nopok, choice, static_cast<int>(ref.bands.size()), price, rate);

        for (int k = kMonths; k >= 1; --k) {
            const QDate period = QDate(today.year(), today.month(), 1).addMonths(-k);
            const NewGroundwaterDates dates = newGroundwaterDates(period.year(), period.month(), today);
            // most returns come on the 10th of the next month, some two months late
            const QDate received = (i + k) % 5 == 0 ? period.addMonths(2).addDays(19) : period.addMonths(1).addDays(9);
            const Decimal volume(30 + (i * 173 + k * 61) % 1800);
            const BandComputation bands = computeBands(volume, ref.bands, ref.weights, choice, price);
            if (!bands.ok())
                throw DbError(bands.error);
            const Decimal tax = groundwaterTax(bands.total, ratePercent, std::nullopt);
            const Decimal interest = lateInterest(
                tax, groundwaterLateMonths(period.year(), period.month(), received).months);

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
            addDemoDate(row, QStringLiteral("SPT"), received);
            addDemoDate(row, QStringLiteral("TSPT"), received);
            addDemoDate(row, QStringLiteral("ESPT"), received);
            addDemoDate(row, QStringLiteral("BSPT"), dates.due);
            const qlonglong id = insertDemoRow(db, QStringLiteral("sptibt"), row);
            replaceBandRows(db, {id, t.nopok, period.year() - 2000, period.month()}, bands, ref.weights, choice,
                            ref.basePrice);
        }
    }
    tx.commit();
}
