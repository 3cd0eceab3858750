#include "money_gate_fixture.h"
#include "second_process.h"

#include "db/db_error.h"
#include "db/transaction.h"
#include "taxrecord/record_money.h"
#include "ui/office_texts.h"

using namespace money_gate_fixture;

namespace {

// The second workstation pays: "skpdkb <id> counter|transfer", "skpd <id>"
// or "term <id> counter|transfer", looked up as it starts. Answers "saved" or
// "refused".
const bool paymentRegistered = registerProcessWork("pay", [](const QStringList &words) {
    const QString what = words.value(0);
    const qint64 id = words.value(1).toLongLong();
    const bool transfer = words.value(2) == QLatin1String("transfer");
    bool saved = false;
    if (what == QLatin1String("term")) {
        const TermPaymentEntry entry = termPayment(id);
        saved = (transfer ? saveTransferTermPayment(recordDb(), entry) : saveCounterTermPayment(recordDb(), entry))
                == TermSaveResult::Saved;
    } else {
        const bool skpdkb = what == QLatin1String("skpdkb");
        const PaymentEntry entry = paymentOf(recordNow(id), skpdkb ? PaymentKind::Skpdkb : PaymentKind::Skpd,
                                             Decimal(skpdkb ? 500 : 1000));
        saved = transfer ? saveTransfer(TransferBy::Office, entry, entry.amounts.principal) == TransferResult::Saved
                         : savePayment(entry) == SaveResult::Saved;
    }
    return saved ? QStringLiteral("saved") : QStringLiteral("refused");
});

bool written(const std::function<bool()> &change)
{
    try {
        return change();
    } catch (const DbError &) {
        return false; // the window's refusal, or another workstation saved first
    }
}

Decimal sumOf(const QString &sql)
{
    return Decimal::fromVariant(scalar(sql)).value_or(Decimal());
}

class MoneyGateRaceTest : public CorrectionsTest {
protected:
    QVariant freshRecord()
    {
        for (const char *table : {"sptht", "wpr", "setbpd", "seto", "angsur", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        return addIssuedRecord();
    }
};
INSTANTIATE_ON_ENGINES(MoneyGateRaceTest);

// The money the record's SKPDKB received, at the counter or by transfer.
Decimal underpaymentReceived()
{
    return sumOf("SELECT SUM(RPSET) FROM setbpd WHERE AYSU = 'K'")
           + sumOf("SELECT SUM(RPSET) FROM seto WHERE AYSU = 'K' AND PJK = 1");
}

} // namespace

// A term paid while the plan is replaced: one of the two, never a paid term
// deleted; what the terms say was paid is what the cashier took.
TEST_P(MoneyGateRaceTest, ATermPaidWhileThePlanIsReplacedIsNeverErased)
{
    SecondProcess other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (int round = 0; round < kRaceRounds; ++round) {
        const QString by = round % 2 ? "transfer" : "counter";
        SCOPED_TRACE(QStringLiteral("%1, round %2").arg(by).arg(round).toStdString());
        const QVariant id = freshRecord();
        runSql(recordDb(), "UPDATE sptht SET NOANG = 3 WHERE id = ?", {id});
        const qint64 term = addTerm(1, false);
        addTerm(2, false);
        const DecisionSave replacement = decisionOf(4);

        other.start("pay", {"term", QString::number(term), by});
        const bool replaced = written([&] {
            saveInstalmentDecision(recordDb(), replacement, "Kasubid");
            return true;
        });
        const bool paid = other.outcome() == "saved";

        EXPECT_NE(paid, replaced) << "one of the two";
        EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE COALESCE(RPSET, 0) > 0"), paid ? 1 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM angsur"), replaced ? 4 : 2);
        const Decimal received = sumOf("SELECT SUM(RPSET) FROM setbpd WHERE AYSU = 'A'")
                                 + sumOf("SELECT SUM(RPSET) FROM seto WHERE AYSU = 'A' AND PJK = 1");
        EXPECT_EQ(received, sumOf("SELECT SUM(RPSET) FROM angsur")) << "money received is money booked";
    }
}

// An SKPDKB paid while its instalment decision is saved, cancelled in its
// letter, or its record's assessment removed while the SKPD is paid: one of
// the two wins, never a document both paid and planned, nor money taken for
// a cancelled one.
TEST_P(MoneyGateRaceTest, APaymentAgainstAPlanACancelOrARemovalLeavesOneOfThem)
{
    const struct {
        const char *what;
        const char *payment;
        std::function<bool(const QVariant &id)> change;
        const char *bothWon; // counts 1 when both stood
    } cases[] = {
        {"decision", "skpdkb",
         [](const QVariant &) {
             const DecisionSave save = decisionOf(3);
             return written([&] {
                 saveInstalmentDecision(recordDb(), save, "Kasubid");
                 return true;
             });
         },
         "SELECT COUNT(*) FROM sptht WHERE COALESCE(NOANG, 0) > 0 AND EXISTS (SELECT 1 FROM setbpd WHERE AYSU = 'K' "
         "UNION SELECT 1 FROM seto WHERE AYSU = 'K')"},
        {"letter cancel", "skpdkb",
         [](const QVariant &id) {
             const QVariant loaded = recordNow(id).value("row_version");
             return written([&] {
                 return cancelUnderpaymentLetter(recordDb(), "sptht", id.toLongLong(), loaded, "Kasubid")
                        == LetterCancel::Cancelled;
             });
         },
         "SELECT COUNT(*) FROM sptht WHERE COALESCE(NOKB, 0) = 0 AND EXISTS (SELECT 1 FROM setbpd WHERE AYSU = 'K' "
         "UNION SELECT 1 FROM seto WHERE AYSU = 'K')"},
        {"assessment removal", "skpd",
         [](const QVariant &id) {
             const QVariant shown = recordNow(id).value("row_version");
             return removeFromRecord(Removal::Assessment, "sptht", id, "Super Admin", shown).outcome
                    == RemovalResult::Outcome::Removed;
         },
         "SELECT COUNT(*) FROM sptht WHERE COALESCE(NOSKP, 0) = 0 AND COALESCE(RPSSP, 0) > 0"},
    };
    SecondProcess other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : cases) {
        for (int round = 0; round < kRaceRounds; ++round) {
            const QString by = round % 2 ? "transfer" : "counter";
            SCOPED_TRACE(QStringLiteral("%1, %2, round %3").arg(c.what, by).arg(round).toStdString());
            const QVariant id = freshRecord();

            other.start("pay", {c.payment, id.toString(), by});
            const bool changed = c.change(id);
            const bool paid = other.outcome() == "saved";

            EXPECT_NE(paid, changed) << "one of the two";
            EXPECT_EQ(count(c.bothWon), 0);
            if (QLatin1String(c.payment) == QLatin1String("skpdkb")) {
                EXPECT_EQ(underpaymentReceived(), paid ? Decimal(500) : Decimal());
            }
        }
    }
}

// Another workstation removes the record holding a plan under its money lock
// while the bank validates the slip of a term the counter took: the
// validation ("validate slip", registered with the removal races) waits for
// the lock, finds the plan's record gone and refuses the slip, as it does
// when the record went before the teller looked the slip up; nothing is
// booked and the slip stays unstamped. SQLite serialises the whole of both
// writes, so only PostgreSQL can interleave them.
TEST_P(MoneyGateRaceTest, ATermSlipWhoseRecordGoesWhileTheBankWaitsIsRefused)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the validation waits on the record's money lock on PostgreSQL only";
    const QVariant id = freshRecord();
    runSql(recordDb(), "UPDATE sptht SET NOANG = 3 WHERE id = ?", {id});
    addTerm(1, false);
    addTerm(2, false);
    ASSERT_EQ(saveCounterTermPayment(recordDb(), termPayment(firstUnpaidTerm())), TermSaveResult::Saved);
    const qint64 slip = scalar("SELECT MAX(id) FROM setbpd WHERE AYSU = 'A'").toLongLong();
    ASSERT_GT(slip, 0);
    SecondProcess other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    {
        Transaction remover(recordDb());
        record_money::lockMoneyOf(recordDb(), QStringLiteral("sptht"), id.toLongLong());
        runSql(recordDb(), "DELETE FROM sptht WHERE id = ?", {id});
        other.start("validate slip", {QString::number(slip)});
        ASSERT_EQ(sessionsWaitingOnAMoneyLock(recordDb()), 1) << "the validation waits on the record's money lock";
        remover.commit();
    }
    EXPECT_EQ(other.outcome(), "error: " + office_texts::changedElsewhere());
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 0);
    EXPECT_EQ(scalar("SELECT COALESCE(KETBPD, '') FROM setbpd WHERE id = ?", {slip}).toString().trimmed(), "");
}
