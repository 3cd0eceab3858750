// Every station that takes a record's money reads it the same way: in each
// state a record can be in, whoever left it there, the stations' lookups
// refuse alike and ask alike what is still owed.
#include "advertising_payment_fixture.h"
#include "own_money_fixture.h"
#include "payments/advertising_payment.h"
#include "save_race.h"

#include <functional>

namespace {

using K = PaymentKind;
const K kKinds[] = {K::Sptpd, K::Skpd, K::Stpd, K::Skpdkb};

// A lookup's answer, one letter: o open to payment, p own tax paid, k SKPDKB
// paid, a under an instalment plan, w interest and penalty taken with the
// tax, b taken on their own before, u the tax not yet paid (the penalty-only
// transfer takes interest and penalty only after it).
QChar answerOf(const PaymentLookup &found)
{
    if (found.savable() && found.messages.isEmpty())
        return QLatin1Char('o');
    const std::pair<char, QString> texts[] = {
        {'p', payment_texts::alreadyPaid()},        {'k', payment_texts::underpaymentAlreadyPaid()},
        {'a', payment_texts::underInstalment()},    {'w', payment_texts::paidBefore()},
        {'b', payment_texts::penaltyAlreadyPaid()}, {'u', payment_texts::taxNotPaidYet()},
    };
    for (const auto &[letter, text] : texts)
        if (found.messages == QStringList{text} && !found.savable())
            return QLatin1Char(letter);
    ADD_FAILURE() << "unexpected answer: " << found.messages.join(" | ").toStdString();
    return QLatin1Char('?');
}

void expectSameAmounts(const PaymentAmounts &a, const PaymentAmounts &b, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(a.bunga, b.bunga);
    EXPECT_EQ(a.denda, b.denda);
    EXPECT_EQ(a.principal, b.principal);
    EXPECT_EQ(a.total, b.total);
}

// The yearly advertising record of location 1, its penalty in whole rupiah.
const AdvertisingKey kBillboard{1001, 25, 1, std::nullopt, 0};

} // namespace

class MoneyReadingsTest : public OwnMoneyFixture {
protected:
    static void putUnderPlan(const QString &table, const QVariant &month)
    {
        runSql(recordDb(), QStringLiteral("UPDATE %1 SET NOKB = 5").arg(table));
        runSql(recordDb(),
               "INSERT INTO angsur (TABEL, NOPOK, THP, BLP, HRP, KE, RPANG) VALUES (?, 1001, 25, ?, 0, 1, 200000)",
               {table, month});
    }

    static PaymentLookup lookUpBillboard(K kind, PaymentBooking booking)
    {
        return lookUpAdvertisingPayment(booking == PaymentBooking::Slip ? advertisingPaymentSettings()
                                                                        : advertisingTransferSettings(),
                                        kBillboard, kind, WaktuServer(), [](const QList<AdvertisingCandidate> &) {
                                            ADD_FAILURE() << "one record expected";
                                            return std::nullopt;
                                        });
    }

    static void payBillboard(K kind, PaymentBooking booking)
    {
        const PaymentLookup found = lookUpBillboard(kind, booking);
        ASSERT_TRUE(found.savable()) << found.messages.join(' ').toStdString();
        PaymentEntry entry = paymentEntryOf(found, kind, "SSPD/R", paidOn(), paidOn());
        entry.table = QStringLiteral("sptre");
        entry.noskb = QStringLiteral("KB/R");
        ASSERT_EQ(saveAdvertisingPayment(booking, kBillboard, found.record, entry), AdvertisingSaveResult::Saved);
    }
};
INSTANTIATE_ON_ENGINES(MoneyReadingsTest);

// The hotel record in each state, at the counter, the transfer and the
// administrator's transfer ("full", one answer per kind SPTPD, SKPD, STPD,
// SKPDKB) and at the penalty-only counter and transfer. Where every full
// station is open they ask the same: the counter and the transfer alike, the
// administrator the same interest and tax without a penalty.
TEST_P(MoneyReadingsTest, EveryStationReadsEachStateOfARecordAlike)
{
    // the return paid with its interest, its slip booked at a station or not yet
    const auto payTax = [](Way way, std::optional<SlipValidation> booked = std::nullopt) {
        return [way, booked](K) {
            pay(way, K::Sptpd);
            if (booked) {
                ASSERT_TRUE(validateSlips(*booked));
            }
        };
    };
    const auto payOnly = [](Way way, K paid) { return [way, paid](K) { pay(way, paid); }; };
    const struct {
        const char *name;
        std::function<void(K lookedUp)> reach;
        const char *full, *penaltyCounter, *penaltyTransfer;
    } states[] = {
        // clang-format off
        {"unpaid", [](K) {}, "oooo", "oooo", "uuuo"},
        {"tax paid at the counter", payTax(Way::Counter), "pppo", "wwoo", "wwoo"},
        {"tax paid at the counter, booked by the bank", payTax(Way::Counter, SlipValidation::Bank),
         "pppo", "wwoo", "wwoo"},
        {"tax paid at the counter, booked by the older station", payTax(Way::Counter, SlipValidation::Older),
         "pppo", "wwoo", "wwoo"},
        {"tax paid at the counter, booked by the penalty-only station",
         payTax(Way::Counter, SlipValidation::PenaltyOnly), "pppo", "wwoo", "wwoo"},
        {"tax paid by transfer", payTax(Way::Transfer), "pppo", "wwoo", "wwoo"},
        {"tax paid by the administrator", payTax(Way::AdminTransfer), "pppo", "wwoo", "wwoo"},
        {"collection letter paid", payOnly(Way::Counter, K::Stpd), "pppo", "oowo", "oowo"},
        {"SKPDKB paid at the counter", payOnly(Way::Counter, K::Skpdkb), "oook", "oook", "uuuk"},
        {"SKPDKB paid by transfer", payOnly(Way::Transfer, K::Skpdkb), "oook", "oook", "uuuk"},
        {"interest and penalty paid at the penalty-only counter",
         [](K kind) { pay(Way::PenaltyOnlyCounter, kind); }, "oooo", "bbbb", "uuub"},
        {"old payment without a slip, then interest and penalty by the penalty-only transfer",
         [](K kind) {
             runSql(recordDb(), "UPDATE sptht SET RPSSP = 1000000, NOSSP = 'SSPD-LAMA'");
             pay(Way::PenaltyOnlyTransfer, kind);
         },
         "pppo", "bbbb", "bbbb"},
        {"SKPDKB under an instalment plan", [](K) { putUnderPlan("sptht", 3); }, "oooa", "oooa", "uuua"},
        {"SKPDKB under an instalment decision",
         [](K) { runSql(recordDb(), "UPDATE sptht SET NOKB = 5, NOANG = 3"); }, "oooa", "oooa", "uuua"},
        {"old row with a number and RPSSP 0",
         [](K) { runSql(recordDb(), "UPDATE sptht SET RPSSP = 0, NOSSP = 'SSPD-LAMA'"); }, "oooo", "oooo", "uuuo"},
        // clang-format on
    };
    for (const auto &state : states) {
        for (int k = 0; k < 4; ++k) {
            const K kind = kKinds[k];
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(state.name), paymentKindWord(kind)).toStdString());
            clearPayments();
            addRecord({{"THBSPT", 25}, {"BLBSPT", 5}, {"HRBSPT", 12}, {"BUNGARP", 3000}});
            state.reach(kind);
            if (HasFatalFailure())
                return;
            const PaymentLookup counter = lookUpBy(Way::Counter, kind);
            const PaymentLookup transfer = lookUpBy(Way::Transfer, kind);
            const PaymentLookup admin = lookUpBy(Way::AdminTransfer, kind);
            const QChar full = QLatin1Char(state.full[k]);
            EXPECT_EQ(answerOf(counter), full) << "counter";
            EXPECT_EQ(answerOf(transfer), full) << "transfer";
            EXPECT_EQ(answerOf(admin), full) << "administrator";
            EXPECT_EQ(answerOf(lookUpBy(Way::PenaltyOnlyCounter, kind)), QLatin1Char(state.penaltyCounter[k]))
                << "penalty-only counter";
            EXPECT_EQ(answerOf(lookUpBy(Way::PenaltyOnlyTransfer, kind)), QLatin1Char(state.penaltyTransfer[k]))
                << "penalty-only transfer";
            if (full == QLatin1Char('o')) {
                expectSameAmounts(counter.amounts, transfer.amounts, "counter and transfer");
                EXPECT_EQ(admin.amounts.bunga, counter.amounts.bunga);
                EXPECT_EQ(admin.amounts.principal, counter.amounts.principal);
            }
        }
    }
}

// The advertising counter and transfer read an advertising record as the
// other stations read theirs. An SKPDKB paid writes its own number only, so
// the record's own tax stays payable; what an SKPDKB under a plan or an old
// row with RPSSP 0 reads is the same. One answer per kind SKPD, STPD, SKPDKB.
TEST_P(MoneyReadingsTest, TheAdvertisingStationsReadAnAdvertisingRecordAlike)
{
    const auto paid = [](K kind, PaymentBooking booking) { return [kind, booking] { payBillboard(kind, booking); }; };
    const struct {
        const char *name;
        std::function<void()> reach;
        const char *answers;
    } states[] = {
        {"unpaid", [] {}, "ooo"},
        {"tax paid at the counter", paid(K::Skpd, PaymentBooking::Slip), "ppo"},
        {"tax paid by transfer", paid(K::Skpd, PaymentBooking::Transfer), "ppo"},
        {"SKPDKB paid at the counter", paid(K::Skpdkb, PaymentBooking::Slip), "ook"},
        {"SKPDKB paid by transfer", paid(K::Skpdkb, PaymentBooking::Transfer), "ook"},
        {"SKPDKB under an instalment plan", [] { putUnderPlan("sptre", 0); }, "ooa"},
        {"old row with a number and RPSSP 0",
         [] { runSql(recordDb(), "UPDATE sptre SET RPSSP = 0, NOSSP = 'SSPD-LAMA'"); }, "ooo"},
    };
    const K kinds[] = {K::Skpd, K::Stpd, K::Skpdkb};
    for (const auto &state : states) {
        SCOPED_TRACE(state.name);
        for (const char *table : {"sptre", "seto", "setbpd", "angsur"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // a whole-rupiah penalty, which the counter shows as the transfer does
        const qint64 id = addRecord(advertisingRecord({{"PAJAK", 1000000}, {"BUKB", 7000}}), "sptre");
        state.reach();
        if (HasFatalFailure())
            return;
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(paymentKindWord(kinds[k]).toStdString());
            const PaymentLookup counter = lookUpBillboard(kinds[k], PaymentBooking::Slip);
            const PaymentLookup transfer = lookUpBillboard(kinds[k], PaymentBooking::Transfer);
            EXPECT_EQ(answerOf(counter), QLatin1Char(state.answers[k])) << "counter";
            EXPECT_EQ(answerOf(transfer), QLatin1Char(state.answers[k])) << "transfer";
            if (state.answers[k] == 'o')
                expectSameAmounts(counter.amounts, transfer.amounts, "counter and transfer");
        }
        if (QByteArray(state.name).startsWith("SKPDKB paid")) {
            expectStored(recordDb(), "sptre", id,
                         {{"NOSKB", "KB/R"}, {"NOSSP", {}}, {"RPSSP", {}}, {"THSSP", {}}, {"THESSP", {}}});
        }
    }
}
