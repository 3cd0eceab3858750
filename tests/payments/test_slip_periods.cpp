// The payment slips (SSPD) print the record's period as the office writes it,
// as far as the record has one, and the taxpayer's NPWPD as the register
// writes it, on every template their prints choose.
#include "advertising_payment_fixture.h"
#include "payments/advertising_payment.h"
#include "payments/payment_slip_print.h"
#include "payments/penalty_only_payment.h"
#include "payments_fixture.h"
#include "shell/login_state.h"
#include "shipped_prints.h"

#include <functional>

namespace {

class SlipPeriodTest : public PaymentsTest {};
INSTANTIATE_ON_ENGINES(SlipPeriodTest);

using Prepare = std::function<QString(const QString &table, qint64 id, const PaymentAmounts &amounts)>;

// A fixed print time keeps the slips the same on every run.
const TransferStamp kStamp{QStringLiteral("03"), QDateTime(QDate(2025, 5, 12), QTime(14, 7))};

// Passes no stamp, which is what separates it from slipByTransfer: the same hotel table gives
// "spd" here and "sspd_transfer" there.
QString slipAtCounter(const QString &table, qint64 id, const PaymentAmounts &amounts)
{
    return prepareSlipPrint(table, id, QStringLiteral("Rekening"), amounts, QStringLiteral("SKPD"));
}

QString slipByTransfer(const QString &table, qint64 id, const PaymentAmounts &amounts)
{
    return prepareSlipPrint(table, id, QStringLiteral("Rekening"), amounts, QStringLiteral("SKPD"), kStamp);
}

Prepare penaltyReceipt(PenaltyOnlyBy by)
{
    // Holds the station by value and fits the longer call to the Prepare signature, so that one
    // loop can run every kind of slip. The stamp is passed for the counter as well as for the
    // transfer.
    return [by](const QString &table, qint64 id, const PaymentAmounts &amounts) {
        return preparePenaltyOnlyPrint(by, table, id, QStringLiteral("Rekening"), amounts, PaymentKind::Sptpd,
                                       QStringLiteral("DND/7"), kStamp);
    };
}

Prepare advertisingSlip(bool transfer)
{
    // The table name is ignored because the advertising call takes only the record's id. The
    // transfer flag chooses the template, and only the time of the stamp is used.
    return [transfer](const QString &, qint64 id, const PaymentAmounts &amounts) {
        return prepareAdvertisingSlipPrint(id, QStringLiteral("Rekening"), amounts, QStringLiteral("SKPD"), transfer,
                                           kStamp.printedAt);
    };
}

} // namespace

// A day as its date, a month as its name and year, a yearly record as its
// year; a day that month never has prints the month. The taxpayer number is
// the NPWPD, never the bare number.
TEST_P(SlipPeriodTest, EverySlipPrintsThePeriodAsFarAsTheRecordHasOneAndTheNpwpd)
{
    const QVariantMap bphtbDay{{"AYT", 11}, {"BLP", 3}, {"HRP", 5}};
    // February has no day 30, so the slip must fall back to "Februari 2025".
    const QVariantMap hotelImpossibleDay{{"BLP", 2}, {"HRP", 30}};
    // An empty record map leaves addRecord's own values in place, which print as "Maret 2025".
    const struct {
        const char *table;
        QVariantMap record;
        Prepare prepare;
        const char *slipTemplate;
        const char *period;
    } cases[] = {
        {"sptht", {}, slipAtCounter, "spd", "Maret 2025"},
        {"spttb", bphtbDay, slipAtCounter, "spd_bphtb", "05/03/2025"},
        {"sptht", hotelImpossibleDay, slipByTransfer, "sspd_transfer", "Februari 2025"},
        {"spttb", bphtbDay, slipByTransfer, "sspdbphtb_transfer", "05/03/2025"},
        {"sptht", {}, penaltyReceipt(PenaltyOnlyBy::Counter), "sspd_denda", "Maret 2025"},
        {"spttb", bphtbDay, penaltyReceipt(PenaltyOnlyBy::Counter), "sspd_dendabphtb", "05/03/2025"},
        {"sptht", {}, penaltyReceipt(PenaltyOnlyBy::Transfer), "sspd_dendatransfer", "Maret 2025"},
        {"spttb", bphtbDay, penaltyReceipt(PenaltyOnlyBy::Transfer), "sspdbphtb_dendatransfer", "05/03/2025"},
        {"sptre", advertisingRecord(), advertisingSlip(false), "sspdreklame", "2025"},
        {"sptre", advertisingRecord({{"BLP", 6}, {"HRP", 14}, {"KDRE", "I"}}), advertisingSlip(true),
         "sspd_transfer_reklame", "14/06/2025"},
    };
    PaymentAmounts amounts;
    amounts.bunga = dec("20000");
    amounts.principal = dec("1000000");
    amounts.total = dec("1020000");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slipTemplate);
        const QString table = QString::fromLatin1(c.table);
        // Several cases use the same table for the same taxpayer, so the record of the case before
        // must go first.
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(table));
        const qint64 id = addRecord(c.record, table);
        // The template name has to be stored before shippedPrintTexts() is called: that call takes
        // no arguments and depends on what the preparation left behind.
        loginState().NamaTemplate = c.prepare(table, id, amounts);
        EXPECT_EQ(loginState().NamaTemplate, c.slipTemplate);
        const QStringList texts = shippedPrintTexts();
        expectPrinted(texts, {QStringLiteral("Masa Pajak"), QString::fromLatin1(c.period),
                              QStringLiteral("Nomor Pokok Wajib Pajak"), QStringLiteral("P.3.0001001.2.4")});
        // The list's contains() compares whole texts, so the 1001 inside "P.3.0001001.2.4" does
        // not count; only a field printing the bare number fails.
        EXPECT_FALSE(texts.contains(QStringLiteral("1001")));
    }
}
