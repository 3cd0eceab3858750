/*
 * Hands the payment services entries that were acceptable until one change spoiled them, and
 * expects a DbError with the exact wording each time. The fixture stores one hotel record and
 * builds the acceptable entries; small factories in the test pair such an entry with a change and
 * a service, and return a closure that saves it. One loop then runs the closures, compares the
 * message and checks that the ledger tables and the record are untouched.
 */
#include "payments/cash_entries.h"
#include "payments/payment_figures.h"
#include "payments/penalty_only_payment.h"
#include "payments/transfer_payment.h"
#include "payments_fixture.h"
#include "save_race.h"
#include "shell/login_state.h"

#include <functional>

namespace {

// Both limits are allowed days; the cases use the nearest days outside them, 31/12/1999 and
// 01/01/2100.
const QString kOutside = "Tanggal Setor: tanggal harus di antara 01/01/2000 dan 31/12/2099...!!!";
const QDate kDay(2025, 5, 12);

// What a payment, deposit or receipt window refuses, handed straight to the
// service behind it: refused with the window's words, nothing written.
class RefusedEntryTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        recordId = addRecord();
    }
    void TearDown() override
    {
        // Takes away the menu right the test gives to op1, so that it does not reach a later test.
        // It runs before the base TearDown, while the fixture is still set up.
        if (!IsSkipped())
            runSql(userDb(), "DELETE FROM tblmenu");
        PaymentsTest::TearDown();
    }

    static CashEntry cashEntry(CashEntryKind kind)
    {
        CashEntry e;
        e.kind = kind;
        e.day = kDay;
        // A deposit has no taxpayer, so its payer is 0; only an entry without assessment also
        // carries the taxpayer's register data.
        e.payer = kind == CashEntryKind::Deposit ? 0 : 1001;
        e.sequence = 1;
        AccountText parts;
        parts.ayt = 1;
        parts.jen = 1;
        // The result is dereferenced at once, so account 1/1 has to exist for every kind a case
        // uses.
        e.account = *findCashAccount(kind, parts);
        if (kind == CashEntryKind::WithoutAssessment)
            e.taxpayer = *findTaxpayer(1001);
        e.slipNumber = QStringLiteral("STS-1");
        e.amount = Decimal(500000);
        return e;
    }

    PaymentEntry paymentEntry(PaymentKind kind = PaymentKind::Sptpd) const
    {
        PaymentEntry e = paymentEntryOf(lookUp(kind), kind, QStringLiteral("SSPD/1"), kDay, kDay);
        // Proves the unchanged entry is acceptable, so that a later refusal can only come from the
        // change a case makes.
        EXPECT_EQ(paymentEntryRefusal(e), QString()) << "a payment the window would save";
        return e;
    }

    // The administrator's transfer of a typed tax, by an operator with the right.
    PaymentEntry adminTransfer(const char *typed) const
    {
        PaymentEntry e = paymentEntry(PaymentKind::Skpd);
        e.amounts.principal = dec(typed);
        // Keeps the total in step with the typed tax. With 999999999999999 the tax itself still
        // has 15 digits, and adding the interest lifts the total to 16, so that case reaches the
        // check on the total.
        e.amounts.total = e.amounts.bunga + e.amounts.principal;
        return e;
    }

    qint64 recordId = 0;
};
INSTANTIATE_ON_ENGINES(RefusedEntryTest);

} // namespace

TEST_P(RefusedEntryTest, EachServiceRefusesWhatItsWindowRefusesWithItsWordsAndWritesNothing)
{
    // The user and the menu row must name the same operator; the administrator cases are meant to
    // be refused for their amounts, not for a missing right.
    loginState().IdPengguna = QStringLiteral("op1");
    runSql(userDb(), "INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES ('op1', 'admin', 8)");
    const auto cash = [](CashEntryKind kind, const std::function<void(CashEntry &)> &change) {
        // Captures by value because the closure runs in the loop below, long after the arguments
        // of this call are gone.
        return [kind, change] {
            CashEntry e = cashEntry(kind);
            EXPECT_EQ(cashEntryRefusal(e), QString()) << "an entry the window would save";
            change(e);
            saveCashEntry(e, "Bendahara", false);
        };
    };
    const auto amount = [](const char *value) { return [value](CashEntry &e) { e.amount = dec(value); }; };
    const auto day = [](const QDate &d) { return [d](CashEntry &e) { e.day = d; }; };
    const auto sequence = [](int ke) { return [ke](CashEntry &e) { e.sequence = ke; }; };
    const auto admin = [this](const char *typed) {
        return [this, typed] { saveTransfer(TransferBy::Administrator, adminTransfer(typed), dec("1000000")); };
    };
    const auto counter = [this](const std::function<void(PaymentEntry &)> &change) {
        return [this, change] {
            // The entry is looked up afresh for each case, so no change carries over. Only the
            // named field changes; the total is not recomputed.
            PaymentEntry e = paymentEntry();
            change(e);
            savePayment(e);
        };
    };
    const auto penaltyOnly = [this](const std::function<void(PaymentEntry &)> &change) {
        return [this, change] {
            PaymentEntry e = paymentEntry();
            change(e);
            savePenaltyOnly(PenaltyOnlyBy::Counter, e);
        };
    };
    const QString jumlah = "Jumlah Setor harus lebih besar dari 0...!!!";
    const QString pajak = "Pajak harus lebih besar dari 0...!!!";
    const QString setoranKe = "Setoran Ke harus angka bulat 0 sampai 999...!!!";
    using Kind = CashEntryKind;
    // Building the table saves nothing: each save waits in its closure until the loop calls it.
    // Amounts and counts sit just past their limits, such as 16 digits where 15 are allowed, or -1
    // and 1000 around the range 0 to 999.
    const struct {
        const char *service;
        std::function<void()> save;
        QString refusal;
    } cases[] = {
        {"without assessment -1", cash(Kind::WithoutAssessment, amount("-1")), jumlah},
        {"without assessment 0", cash(Kind::WithoutAssessment, amount("0")), jumlah},
        {"without assessment 16 digits", cash(Kind::WithoutAssessment, amount("1000000000000000")),
         "Jumlah Setor hanya dapat diisi 15 angka di depan koma...!!!"},
        {"without assessment 0.5", cash(Kind::WithoutAssessment, amount("0.5")),
         "Jumlah Setor harus rupiah utuh, tanpa sen...!!!"},
        {"without assessment 1999", cash(Kind::WithoutAssessment, day(QDate(1999, 12, 31))), kOutside},
        {"without assessment 2100", cash(Kind::WithoutAssessment, day(QDate(2100, 1, 1))), kOutside},
        {"without assessment, no slip number",
         cash(Kind::WithoutAssessment, [](CashEntry &e) { e.slipNumber.clear(); }), "No SSPD Harap Disi Dulu...!!!"},
        {"without assessment, Setoran Ke -1", cash(Kind::WithoutAssessment, sequence(-1)), setoranKe},
        {"other receipt -1", cash(Kind::OtherReceipt, amount("-1")), jumlah},
        {"other receipt, Setoran Ke 1000", cash(Kind::OtherReceipt, sequence(1000)), setoranKe},
        {"deposit -1", cash(Kind::Deposit, amount("-1")), jumlah},
        {"deposit 0", cash(Kind::Deposit, amount("0")), jumlah},
        {"deposit, Setoran Ke -1", cash(Kind::Deposit, sequence(-1)), setoranKe},
        {"deposit, Setoran Ke 1000", cash(Kind::Deposit, sequence(1000)), setoranKe},
        {"admin transfer -1", admin("-1"), pajak},
        {"admin transfer 0", admin("0"), pajak},
        {"admin transfer 16 digits", admin("1000000000000000"), "Pajak hanya dapat diisi 15 angka di depan koma...!!!"},
        {"admin transfer 1.5", admin("1.5"), "Pajak harus rupiah utuh, tanpa sen...!!!"},
        {"admin transfer, a total of 16 digits", admin("999999999999999"),
         "Total Setoran hasil hitungan melebihi 15 angka di depan koma, data tidak dapat disimpan...!!!"},
        {"counter, negative principal", counter([](PaymentEntry &e) { e.amounts.principal = dec("-1"); }),
         "Pajak tidak boleh kurang dari 0...!!!"},
        {"counter, negative interest", counter([](PaymentEntry &e) { e.amounts.bunga = dec("-1"); }),
         "Bunga tidak boleh kurang dari 0...!!!"},
        {"counter, deposit day in 2100", counter([](PaymentEntry &e) { e.depositOn = QDate(2100, 1, 1); }), kOutside},
        {"counter, no entry day", counter([](PaymentEntry &e) { e.enteredOn = QDate(); }),
         "Tanggal Entry SSPD belum diisi."},
        {"penalty only, negative interest", penaltyOnly([](PaymentEntry &e) {
             // The parts add up, -1 + 5000 = 4999, and the total is positive, so only a check of
             // the interest by itself can refuse this entry.
             e.amounts.bunga = dec("-1");
             e.amounts.denda = dec("5000");
             e.amounts.total = dec("4999");
         }),
         "Bunga tidak boleh kurang dari 0...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.service);
        try {
            c.save();
            // Reached only if the save did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "saved";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), c.refusal);
        }
        // Nothing is cleared between cases, so a row written by one case also fails those after
        // it; the first trace reported is the one to look at.
        for (const char *table : {"setbpd", "seto", "bankbkp", "tblhistoriproses"})
            EXPECT_EQ(count(table), 0) << table;
        expectStored(recordDb(), "sptht", recordId, {{"RPSSP", {}}, {"NOSSP", {}}});
    }
}
