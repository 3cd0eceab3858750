#include "corrections_fixture.h"
#include "second_process.h"

#include "corrections/correction_removals.h"
#include "payments/counter_payment.h"
#include "payments/slip_validation.h"
#include "payments/transfer_payment.h"
#include "ui/office_texts.h"

using namespace corrections_fixture;

namespace {

using Outcome = RemovalResult::Outcome;

const QDateTime kNow(QDate(2025, 4, 7), QTime(10, 0));

// The bank teller of the second workstation validates the slip of that id.
const bool validationRegistered = registerProcessWork("validate slip", [](const QStringList &words) {
    const std::optional<SlipBooking> booked = validateSlip(recordDb(), words.value(0).toLongLong(),
                                                           SlipValidation::Bank, "Teller", kNow);
    return booked ? QStringLiteral("booked") : QStringLiteral("not booked");
});

// A slip of the record's key, as the counter writes it: a return's tax of
// 1000 with `more` (AYSU "K" for the SKPDKB's). Returns its id.
qint64 addSlip(const NamedValues &more)
{
    NamedValues slip{{"NMSU", "SPTPD"}, {"PEND", 4},  {"PAD", 1},   {"PJK", 1},   {"JEN", 1},
                     {"THSET", 25},     {"BLSET", 4}, {"HRSET", 5}, {"BUSKP", 0}, {"DDSKP", 0}};
    overrideValues(slip, more);
    addPaymentRow("setbpd", slip);
    return scalar("SELECT MAX(id) FROM setbpd").toLongLong();
}

Decimal sumOf(const QString &sql)
{
    return Decimal::fromVariant(scalar(sql)).value_or(Decimal());
}

class RemovalRaceTest : public CorrectionsTest {};
INSTANTIATE_ON_ENGINES(RemovalRaceTest);

// The payment as the record and a counter or transfer left it.
struct OwnPayment {
    QString nossp;
    int entryDay = 0;
    Decimal rpssp;
};

OwnPayment ownPaymentOf(const QVariant &id)
{
    QSqlQuery q = runSql(recordDb(), "SELECT NOSSP, HRSSP, HRESSP, RPSSP FROM sptht WHERE id = ?", {id});
    if (!q.next())
        return {};
    EXPECT_EQ(q.value(1).toInt(), q.value(2).toInt()) << "paid and entered the same day";
    return {q.value(0).toString(), q.value(2).toInt(), Decimal::fromVariant(q.value(3)).value_or(Decimal())};
}

bool operator==(const OwnPayment &a, const OwnPayment &b)
{
    return a.nossp == b.nossp && a.entryDay == b.entryDay && a.rpssp == b.rpssp;
}

} // namespace

// The correction removes a slip while the bank validates it on another
// workstation: either the removal goes first (the validation then finds no
// slip and says it was removed) or the validation books it (the removal is refused); never a booked
// payment without its slip and record payment.
TEST_P(RemovalRaceTest, RemovalAgainstValidationKeepsTheBooksAndTheRecordTogether)
{
    const struct {
        const char *what;
        Removal removal;
        QString slipsOfRemoval; // the slips and ledger rows the removal takes
    } cases[] = {
        {"the record's own slip", Removal::Slips, "COALESCE(AYSU, '') = ''"},
        {"the SKPDKB's slip", Removal::UnderpaymentSlips, "AYSU = 'K'"},
    };
    SecondProcess other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : cases) {
        for (int round = 0; round < kRaceRounds; ++round) {
            SCOPED_TRACE(QStringLiteral("%1, round %2").arg(c.what).arg(round).toStdString());
            for (const char *table : {"sptht", "setbpd", "seto", "historypenghapusansetoran", "tblhistoriproses"})
                runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            const QVariant id = addRecord(kPaid);
            const bool underpayment = c.removal == Removal::UnderpaymentSlips;
            if (underpayment)
                addSlip({}); // the record's own payment stays with its slip
            const qint64 slip = addSlip(underpayment ? NamedValues{{"AYSU", "K"}, {"NMSU", "SKPDKB"}, {"NOSSP", "KB-1"}}
                                                     : NamedValues{});

            other.start("validate slip", {QString::number(slip)});
            const RemovalResult removed = removeFromRecord(c.removal, "sptht", id, "Super Admin");
            const QString validated = other.outcome();

            ASSERT_TRUE(validated == "booked" || validated == "error: " + office_texts::changedElsewhere())
                << validated.toStdString();
            const bool isRemoved = removed.outcome == Outcome::Removed;
            EXPECT_NE(isRemoved, validated == "booked") << "one of the two, never both";
            if (!isRemoved) {
                EXPECT_EQ(removed.outcome, Outcome::Refused) << removed.message.toStdString();
            }
            const QString ofRemoval = QStringLiteral(" WHERE ") + c.slipsOfRemoval;
            EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd" + ofRemoval), isRemoved ? 0 : 1);
            EXPECT_EQ(sumOf("SELECT SUM(RPSET) FROM seto" + ofRemoval), isRemoved ? Decimal() : Decimal(1000))
                << "the ledger holds what the slip received";
            EXPECT_EQ(ownPaymentOf(id).nossp, underpayment || !isRemoved ? "SSP-1" : "");
            EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_pengguna = 'Super Admin'"),
                      isRemoved ? 1 : 0);
        }
    }
}

// An SKPDKB paid after the record's own payment, at the counter or by
// transfer, and its slips or bank rows removed again: the record's own
// payment, whether from the counter or a transfer, stays as it was.
TEST_P(RemovalRaceTest, SkpdkbPaymentAndItsRemovalLeaveTheRecordsOwnPayment)
{
    enum class By { Counter, CounterValidated, Transfer };
    const struct {
        const char *what;
        By own;
        By skpdkb;
        Removal removal;
    } cases[] = {
        {"counter, SKPDKB slip removed", By::Counter, By::Counter, Removal::UnderpaymentSlips},
        {"transfer, SKPDKB slip removed", By::Transfer, By::Counter, Removal::UnderpaymentSlips},
        {"counter, SKPDKB booked by the bank", By::CounterValidated, By::CounterValidated,
         Removal::UnderpaymentBankRows},
        {"transfer, SKPDKB booked by the bank", By::Transfer, By::CounterValidated, Removal::UnderpaymentBankRows},
        {"counter, SKPDKB by transfer", By::Counter, By::Transfer, Removal::UnderpaymentBankRows},
        {"transfer, SKPDKB by transfer", By::Transfer, By::Transfer, Removal::UnderpaymentBankRows},
    };
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BKEC, BKEL) VALUES (1001, 'P', 3, 'HOTEL', 2, 5)");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"sptht", "setbpd", "seto", "historypenghapusansetoran"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const QVariant id = addRecord(
            {{"NOKB", 7}, {"PAJAKP", 500}, {"RPKB", 515}, {"BUKB", 15}, {"THBKB", 25}, {"BLBKB", 7}, {"HRBKB", 1}});
        const auto pay = [&](By by, PaymentKind kind, const QString &nossp, const QDate &entered, const Decimal &tax) {
            PaymentEntry entry;
            entry.table = "sptht";
            entry.recordId = id.toLongLong();
            entry.kind = kind;
            entry.nossp = nossp;
            entry.enteredOn = entered;
            entry.depositOn = entered.addDays(1); // the slip's or transfer's date differs from the entry
            entry.amounts.principal = entry.amounts.total = tax;
            entry.operatorName = "Kasir";
            entry.serverTime = kNow;
            if (by == By::Transfer) {
                ASSERT_EQ(saveTransfer(TransferBy::Office, entry, tax), TransferResult::Saved);
                return;
            }
            ASSERT_EQ(savePayment(entry), SaveResult::Saved);
            if (by == By::CounterValidated) {
                ASSERT_TRUE(validateSlip(recordDb(), scalar("SELECT MAX(id) FROM setbpd").toLongLong(),
                                         SlipValidation::Bank, "Teller", kNow));
            }
        };
        pay(c.own, PaymentKind::Sptpd, "SSP-1", QDate(2025, 4, 5), Decimal(1000));
        const OwnPayment own = ownPaymentOf(id);
        ASSERT_EQ(own.nossp, "SSP-1");

        pay(c.skpdkb, PaymentKind::Skpdkb, "KB-1", QDate(2025, 7, 20), Decimal(500));
        EXPECT_EQ(ownPaymentOf(id), own) << "the SKPDKB's payment is not the record's own";
        const QString skpdkbRows = "SELECT COUNT(*) FROM %1 WHERE AYSU = 'K' AND NOSSP %2 'KB-1'";
        EXPECT_GT(count(skpdkbRows.arg("setbpd", "=")) + count(skpdkbRows.arg("seto", "=")), 0);
        EXPECT_EQ(count(skpdkbRows.arg("setbpd", "<>")) + count(skpdkbRows.arg("seto", "<>")), 0)
            << "the SKPDKB's slip or rows carry its own number";

        const RemovalResult removed = removeFromRecord(c.removal, "sptht", id, "Super Admin");
        ASSERT_EQ(removed.outcome, Outcome::Removed) << removed.message.toStdString();
        EXPECT_EQ(ownPaymentOf(id), own);
        EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE AYSU = 'K'")
                      + count("SELECT COUNT(*) FROM seto WHERE AYSU = 'K'"),
                  0);
    }
}
