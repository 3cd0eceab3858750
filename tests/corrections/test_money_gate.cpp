#include "money_gate_fixture.h"

#include "assessment/assessment_correction.h"
#include "assessment/issuing_run.h"
#include "bank_stations.h"
#include "corrections/correction_texts.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "guarantees/rental_bank.h"
#include "letters/collection_letter.h"
#include "letters/nil_letter.h"
#include "payments/slip_validation.h"
#include "returns/fpendataangrid_delete.h"
#include "save_race.h"
#include "taxrecord/keringanan_save.h"
#include "taxrecord/tax_record.h"
#include "ui/office_texts.h"

#include <functional>
#include <memory>

using namespace money_gate_fixture;

namespace {

using money_gate::State;

// The record's SKPDKB brought to a state after a payment window looked it up:
// each step is another workstation's change.
void reachState(const QVariant &id, State state)
{
    const auto raiseVersion = [&] {
        runSql(recordDb(), "UPDATE sptht SET row_version = row_version + 1 WHERE id = ?", {id});
    };
    raiseVersion(); // whatever else the other workstation changed
    switch (state) {
    case State::Issued: break;
    case State::PartReceived: // its interest alone, at the counter
        addPaymentRow("setbpd", {{"AYSU", "K"},
                                 {"NMSU", "SKPDKB"},
                                 {"JENSET", "B"},
                                 {"NOSSP", "KB-B"},
                                 {"PAJAK", 0},
                                 {"BUKB", 15},
                                 {"RPSET", 15}});
        break;
    case State::Paid:
        addPaymentRow("setbpd", {{"AYSU", "K"}, {"NMSU", "SKPDKB"}, {"NOSSP", "KB-1"}, {"PAJAK", 500}, {"RPSET", 500}});
        break;
    case State::PlanNoTermPaid:
    case State::PlanTermPaid:
        runSql(recordDb(), "UPDATE sptht SET NOANG = 3 WHERE id = ?", {id});
        addTerm(1, state == State::PlanTermPaid);
        addTerm(2, false);
        break;
    case State::Gone:
        runSql(recordDb(),
               "UPDATE sptht SET NOKB = NULL, RPKB = NULL, PAJAKP = NULL, THKB = NULL, BLKB = NULL, HRKB = NULL "
               "WHERE id = ?",
               {id});
        break;
    }
}

// A change made by a window; true when it wrote, false when it was refused
// (its own message or a refusal thrown with the window's words).
using Change = std::function<bool(const QVariant &id, const QSqlRecord &shown)>;

bool refusedByThrow(const std::function<bool()> &change)
{
    try {
        return change();
    } catch (const DbError &) {
        return false;
    }
}

struct NamedChange {
    const char *what;
    Change change;
};

const NamedChange kCounter{"counter payment looked up before", [](const QVariant &, const QSqlRecord &shown) {
                               return savePayment(paymentOf(shown, PaymentKind::Skpdkb, Decimal(500)))
                                      == SaveResult::Saved;
                           }};
const NamedChange kCounterAgain{
    "counter payment looked up again", [](const QVariant &id, const QSqlRecord &) {
        const QSqlRecord now = recordNow(id);
        const Decimal taken = record_money::taken(recordDb(), now, DocumentKind::Underpayment).total();
        return savePayment(paymentOf(now, PaymentKind::Skpdkb, Decimal(500), taken)) == SaveResult::Saved;
    }};
const NamedChange kTransfer{"transfer looked up before", [](const QVariant &, const QSqlRecord &shown) {
                                return saveTransfer(TransferBy::Office,
                                                    paymentOf(shown, PaymentKind::Skpdkb, Decimal(500)), Decimal(500))
                                       == TransferResult::Saved;
                            }};
const NamedChange kPenaltyOnly{"interest alone looked up before", [](const QVariant &, const QSqlRecord &shown) {
                                   PaymentEntry entry = paymentOf(shown, PaymentKind::Skpdkb, Decimal(500));
                                   entry.amounts.bunga = entry.amounts.total = Decimal(15);
                                   return savePenaltyOnly(PenaltyOnlyBy::Counter, entry) == PenaltyOnlyResult::Saved;
                               }};
const NamedChange kTerm{"term payment", [](const QVariant &, const QSqlRecord &) {
                            const qint64 term = firstUnpaidTerm();
                            return term > 0
                                   && saveCounterTermPayment(recordDb(), termPayment(term)) == TermSaveResult::Saved;
                        }};
const NamedChange kDecision{"instalment decision", [](const QVariant &, const QSqlRecord &) {
                                return refusedByThrow([] {
                                    saveInstalmentDecision(recordDb(), decisionOf(3), "Kasubid");
                                    return true;
                                });
                            }};
const NamedChange kLetterCancel{"cancel in the SKPDKB letter", [](const QVariant &id, const QSqlRecord &) {
                                    return refusedByThrow([&] {
                                        return cancelUnderpaymentLetter(recordDb(), "sptht", id.toLongLong(),
                                                                        recordNow(id).value("row_version"), "Kasubid")
                                               == LetterCancel::Cancelled;
                                    });
                                }};
const NamedChange kGridCancel{"cancel in the correction grid", [](const QVariant &id, const QSqlRecord &) {
                                  return removeFromRecord(Removal::Underpayment, "sptht", id, "Super Admin",
                                                          recordNow(id).value("row_version"))
                                             .outcome
                                         == RemovalResult::Outcome::Removed;
                              }};

const NamedChange kNilLetter{"nil letter written", [](const QVariant &id, const QSqlRecord &) {
                                 NilLetter letter;
                                 letter.paid = Decimal(0);
                                 letter.noper = QStringLiteral("PER-1");
                                 letter.noni = 1;
                                 letter.letterDate = kNow.date();
                                 letter.loadedVersion = recordNow(id).value("row_version");
                                 try {
                                     saveNilLetter(recordDb(), "sptht", id.toLongLong(), letter, "Kasubid");
                                     return true;
                                 } catch (const DbError &e) {
                                     EXPECT_EQ(e.message(), office_texts::lockedFurtherProcess());
                                     return false;
                                 }
                             }};

class MoneyGateTest : public CorrectionsTest {
protected:
    void clearAll()
    {
        for (const char *table :
             {"sptht", "wpr", "setbpd", "seto", "angsur", "tblhistoriproses", "historypenghapusansetoran"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
};
INSTANTIATE_ON_ENGINES(MoneyGateTest);

} // namespace

TEST(MoneyGateTable, EveryStateAllowsWhatTheTableSays)
{
    using money_gate::Change;
    using money_gate::Verdict;
    const Verdict Y = Verdict::Allowed, N = Verdict::Refused;
    const struct {
        State state;
        Verdict pay, term, plan, replace, cancel, setTax;
    } rows[] = {
        {State::Issued, Y, N, Y, N, Y, Y},
        {State::PartReceived, Verdict::RestOnly, N, N, N, N, N},
        {State::Paid, N, N, N, N, N, N},
        {State::PlanNoTermPaid, N, Y, N, Y, N, N},
        {State::PlanTermPaid, N, Y, N, Verdict::UnpaidTermsOnly, N, N},
        {State::Gone, N, N, N, N, N, Y},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(static_cast<int>(r.state));
        EXPECT_EQ(money_gate::verdictOf(r.state, Change::Pay), r.pay);
        EXPECT_EQ(money_gate::verdictOf(r.state, Change::PayTerm), r.term);
        EXPECT_EQ(money_gate::verdictOf(r.state, Change::PutUnderPlan), r.plan);
        EXPECT_EQ(money_gate::verdictOf(r.state, Change::ReplacePlan), r.replace);
        EXPECT_EQ(money_gate::verdictOf(r.state, Change::Cancel), r.cancel);
        EXPECT_EQ(money_gate::verdictOf(r.state, Change::SetTax), r.setTax);
    }
}

// Every state of an SKPDKB crossed with every change of its money, each made
// from a window opened before the state was reached (the payment windows, whose
// lookup the save trusts) or at it (the windows that compare the version they
// loaded, so that only the state decides): allowed or refused as the table of
// allowed changes says, and nothing written when refused.
TEST_P(MoneyGateTest, EveryChangeOfAnSkpdkbIsAllowedOrRefusedByItsState)
{
    const NamedChange changes[] = {kCounter,  kCounterAgain, kTransfer,   kPenaltyOnly, kTerm,
                                   kDecision, kLetterCancel, kGridCancel, kNilLetter};
    constexpr int kCount = sizeof(changes) / sizeof(changes[0]);
    const struct {
        State state;
        const char *what;
        // in the order of `changes`: 1 written, 0 refused
        int allowed[kCount];
    } rows[] = {
        {State::Issued, "issued", {1, 1, 1, 1, 0, 1, 1, 1, 1}},
        {State::PartReceived, "its interest alone received", {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {State::Paid, "paid", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {State::PlanNoTermPaid, "under a plan, no term paid", {0, 0, 0, 0, 1, 1, 0, 0, 0}},
        {State::PlanTermPaid, "under a plan, a term paid", {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {State::Gone, "cancelled", {0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto &row : rows) {
        for (int c = 0; c < kCount; ++c) {
            SCOPED_TRACE(std::string(row.what) + ", " + changes[c].what);
            clearAll();
            const QVariant id = addIssuedRecord();
            const QSqlRecord shown = recordNow(id);
            reachState(id, row.state);
            ASSERT_EQ(money_gate::stateOf(recordDb(), "sptht", recordNow(id), money_gate::Document::Underpayment),
                      row.state);
            const QStringList before = moneySnapshot();
            const qint64 version = recordNow(id).value("row_version").toLongLong();

            const bool written = changes[c].change(id, shown);

            EXPECT_EQ(written, row.allowed[c] == 1);
            if (!written) {
                EXPECT_EQ(moneySnapshot(), before) << "a refused change writes nothing";
                EXPECT_EQ(recordNow(id).value("row_version").toLongLong(), version);
            } else {
                EXPECT_GT(recordNow(id).value("row_version").toLongLong(), version) << "a change raises the version";
            }
            EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE COALESCE(RPSET, 0) > 0"),
                      (row.state == State::PlanTermPaid ? 1 : 0) + (written && c == 4 ? 1 : 0))
                << "no paid term is lost";
        }
    }
}

// The record's own assessment removed ("Hapus Ketetapan") after a payment
// window looked it up: the SKPD is no longer paid from that window, at the
// counter or by transfer, and the window says there is no assessment. Paid,
// it is no longer removed.
TEST_P(MoneyGateTest, AnAssessmentRemovedOrPaidMeanwhileDecidesTheOtherChange)
{
    const struct {
        const char *what;
        bool removeFirst;
        std::function<bool(const QSqlRecord &)> pay;
    } cases[] = {
        {"counter, removed first", true,
         [](const QSqlRecord &shown) {
             return savePayment(paymentOf(shown, PaymentKind::Skpd, Decimal(1000))) == SaveResult::Saved;
         }},
        {"transfer, removed first", true,
         [](const QSqlRecord &shown) {
             return saveTransfer(TransferBy::Office, paymentOf(shown, PaymentKind::Skpd, Decimal(1000)), Decimal(1000))
                    == TransferResult::Saved;
         }},
        {"counter, paid first", false,
         [](const QSqlRecord &shown) {
             return savePayment(paymentOf(shown, PaymentKind::Skpd, Decimal(1000))) == SaveResult::Saved;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        const QVariant id = addIssuedRecord();
        const QSqlRecord shown = recordNow(id);
        const auto remove = [&] {
            return removeFromRecord(Removal::Assessment, "sptht", id, "Super Admin", recordNow(id).value("row_version"))
                .outcome;
        };
        if (c.removeFirst) {
            ASSERT_EQ(remove(), RemovalResult::Outcome::Removed);
            EXPECT_FALSE(c.pay(shown)) << "the assessment shown is gone";
        } else {
            ASSERT_TRUE(c.pay(shown));
            EXPECT_NE(remove(), RemovalResult::Outcome::Removed) << "a paid assessment stays";
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE COALESCE(RPSSP, 0) > 0 AND COALESCE(NOSKP, 0) = 0"), 0)
            << "no money taken for a removed assessment";
    }
}

// The returns grid's "&Hapus Data" removes the record with its return and its
// SKPDKB, so it passes the gate as a cancel of both: a record whose SKPDKB
// received money or is under a plan, or whose own interest was taken, stays
// (the grid's "locked"), and nothing of its money goes; one whose SKPDKB is
// issued only, or cancelled, goes.
TEST_P(MoneyGateTest, ARecordRemovedInTheReturnsGridTakesNoMoneyWithIt)
{
    const struct {
        const char *what;
        std::function<void(const QVariant &id)> reach;
        bool removed;
    } cases[] = {
        {"its SKPDKB issued", [](const QVariant &id) { reachState(id, State::Issued); }, true},
        {"its SKPDKB's interest alone received", [](const QVariant &id) { reachState(id, State::PartReceived); },
         false},
        {"its SKPDKB paid", [](const QVariant &id) { reachState(id, State::Paid); }, false},
        {"its SKPDKB under a plan", [](const QVariant &id) { reachState(id, State::PlanNoTermPaid); }, false},
        {"its SKPDKB under a plan with a term paid", [](const QVariant &id) { reachState(id, State::PlanTermPaid); },
         false},
        {"its SKPDKB cancelled", [](const QVariant &id) { reachState(id, State::Gone); }, true},
        {"its own interest alone taken",
         [](const QVariant &id) {
             PaymentEntry entry = paymentOf(recordNow(id), PaymentKind::Sptpd, Decimal(1000));
             entry.amounts.bunga = entry.amounts.total = Decimal(20);
             ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entry), PenaltyOnlyResult::Saved);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        const QVariant id = addIssuedRecord();
        // a self-assessed return: no assessment locks the record
        runSql(recordDb(), "UPDATE sptht SET NOSKP = NULL, NOUSKP = NULL, RPSKP = NULL WHERE id = ?", {id});
        c.reach(id);
        const QStringList before = moneySnapshot();
        const QVariant version = recordNow(id).value("row_version");

        const TaxRecordRemoval result = hapusDataPendataan("sptht", id, version, "Operator Satu");

        EXPECT_EQ(result, c.removed ? TaxRecordRemoval::Removed : TaxRecordRemoval::Locked);
        EXPECT_EQ(count("SELECT COUNT(*) FROM sptht"), c.removed ? 0 : 1);
        if (!c.removed) {
            EXPECT_EQ(moneySnapshot().join(" | ").toStdString(), before.join(" | ").toStdString());
            EXPECT_EQ(recordNow(id).value("row_version"), version);
        }
    }
}

// "Hapus Ketetapan" of the record's unpaid SKPD with its record removed too:
// the record goes with its SKPDKB, so only while the gate lets that be
// cancelled; otherwise the whole is refused as paid and nothing changes. The
// SKPD alone is cancelled whatever became of the SKPDKB.
TEST_P(MoneyGateTest, AnAssessmentCancelledWithItsRecordTakesNoSkpdkbMoneyWithIt)
{
    const struct {
        State state;
        const char *what;
        bool recordGoes;
    } rows[] = {
        {State::Issued, "issued", true},
        {State::PartReceived, "its interest alone received", false},
        {State::Paid, "paid", false},
        {State::PlanNoTermPaid, "under a plan", false},
        {State::PlanTermPaid, "under a plan, a term paid", false},
    };
    for (const auto &row : rows) {
        for (const bool deleteRecord : {true, false}) {
            SCOPED_TRACE(std::string(row.what) + (deleteRecord ? ", record removed too" : ", SKPD alone"));
            clearAll();
            const QVariant id = addIssuedRecord();
            reachState(id, row.state);
            const QStringList before = moneySnapshot();

            const CancelResult result = cancelIssuedAssessment(recordDb(), "sptht", id.toLongLong(), deleteRecord,
                                                               "Kasubid");

            const bool refused = deleteRecord && !row.recordGoes;
            EXPECT_EQ(result, refused ? CancelResult::Paid : CancelResult::Cancelled);
            EXPECT_EQ(count("SELECT COUNT(*) FROM sptht"), deleteRecord && !refused ? 0 : 1);
            if (refused) {
                EXPECT_EQ(moneySnapshot().join(" | ").toStdString(), before.join(" | ").toStdString());
            } else if (!deleteRecord) {
                EXPECT_EQ(scalar("SELECT COALESCE(NOSKP, 0) FROM sptht").toInt(), 0);
            }
        }
    }
}

// The SKPD's number and dates changed in the assessment grid (its due date
// moves its penalty): as its cancel, only while nothing of it was received,
// its interest alone included; refused as paid, nothing written.
TEST_P(MoneyGateTest, AnAssessmentChangedOnlyWhileNothingOfItWasReceived)
{
    const struct {
        const char *what;
        std::function<void(const QVariant &id)> money;
        EditResult result;
    } cases[] = {
        {"nothing received", [](const QVariant &) {}, EditResult::Edited},
        {"its interest alone taken",
         [](const QVariant &id) {
             PaymentEntry entry = paymentOf(recordNow(id), PaymentKind::Skpd, Decimal(1000));
             entry.amounts.bunga = entry.amounts.total = Decimal(20);
             ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entry), PenaltyOnlyResult::Saved);
         },
         EditResult::Paid},
        {"paid",
         [](const QVariant &id) {
             ASSERT_EQ(savePayment(paymentOf(recordNow(id), PaymentKind::Skpd, Decimal(1000))), SaveResult::Saved);
         },
         EditResult::Paid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        const QVariant id = addIssuedRecord();
        c.money(id);
        const QStringList before = moneySnapshot();
        const QVariant version = recordNow(id).value("row_version");
        AssessmentEdit edit;
        edit.number = 6;
        edit.assessedOn = QDate(2025, 5, 2);
        edit.dueOn = QDate(2025, 12, 31);

        EXPECT_EQ(editIssuedAssessment(recordDb(), "sptht", id.toLongLong(), edit, "Kasubid"), c.result);

        if (c.result == EditResult::Edited) {
            EXPECT_EQ(recordNow(id).value("BLBSKP").toInt(), 12);
        } else {
            EXPECT_EQ(moneySnapshot().join(" | ").toStdString(), before.join(" | ").toStdString());
            EXPECT_EQ(recordNow(id).value("row_version"), version);
        }
    }
}

// The collection letter (STPD) written again from its window over a letter
// issued on the record: while nothing of the letter itself was received it
// is saved, over the record's tax paid by its return too, and the record's
// version raised. Once the letter was paid at the counter, from a window
// opened before the payment or after it, the save is refused in the gate's
// words and nothing is written.
TEST_P(MoneyGateTest, AnStpdLetterIsWrittenAgainOnlyWhileNothingOfItWasReceived)
{
    const auto payReturn = [](const QVariant &id) {
        ASSERT_EQ(savePayment(paymentOf(recordNow(id), PaymentKind::Skpd, Decimal(1000))), SaveResult::Saved);
    };
    const auto payLetter = [](const QVariant &id) {
        ASSERT_EQ(savePayment(paymentOf(recordNow(id), PaymentKind::Stpd, Decimal(1000))), SaveResult::Saved);
    };
    const struct {
        const char *what;
        std::function<void(const QVariant &id)> money;
        bool openedBefore;
        bool saved;
    } cases[] = {
        {"nothing received", [](const QVariant &) {}, false, true},
        {"the tax paid by its return", payReturn, false, true},
        {"the letter paid after the window opened", payLetter, true, false},
        {"the letter paid before the window opened", payLetter, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        const QVariant id = addIssuedRecord();
        runSql(recordDb(),
               "UPDATE sptht SET NOSTP = '3', RPSTP = 1000, BUSTP = 20, THSTP = 25, BLSTP = 7, HRSTP = 1, "
               "THBSTP = 25, BLBSTP = 8, HRBSTP = 1 WHERE id = ?",
               {id});
        const QVariant shownBefore = recordNow(id).value("row_version");
        c.money(id);
        const QStringList before = moneySnapshot() << recordNow(id).value("BUSTP").toString()
                                                   << recordNow(id).value("NOSTP").toString();
        const qint64 version = recordNow(id).value("row_version").toLongLong();
        CollectionLetter letter;
        letter.number = 4;
        letter.letterDate = letter.dueDate = kNow.date();
        letter.interest = Decimal(40);
        letter.claimed = Decimal(1000);
        letter.loadedVersion = c.openedBefore ? shownBefore : QVariant(version);

        QString refusal;
        try {
            saveCollectionLetter(recordDb(), "sptht", id.toLongLong(), letter, "Kasubid");
        } catch (const DbError &e) {
            refusal = e.message();
        }

        if (c.saved) {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(recordNow(id).value("NOSTP").toString(), "4");
            EXPECT_EQ(recordNow(id).value("row_version").toLongLong(), version + 1);
        } else {
            EXPECT_EQ(refusal, office_texts::changedElsewhere());
            const QStringList after = moneySnapshot() << recordNow(id).value("BUSTP").toString()
                                                      << recordNow(id).value("NOSTP").toString();
            EXPECT_EQ(after.join(" | ").toStdString(), before.join(" | ").toStdString());
            EXPECT_EQ(recordNow(id).value("row_version").toLongLong(), version);
        }
    }
}

// The return windows' save of a self-assessed return: its tax, or what the
// tax is computed from, changes only while nothing of the return was
// received; once its interest alone was taken at the counter the save is
// refused as for a locked record and nothing is written, while an edit of
// no figure still saves.
TEST_P(MoneyGateTest, AReturnsTaxIsEditedOnlyWhileNothingOfItWasReceived)
{
    enum Taken { Never, BeforeLoad, AfterLoad }; // the interest alone, against the row's load
    const struct {
        const char *what;
        Taken interestTaken;
        QVariantMap typed;
        bool saved;
    } cases[] = {
        {"its tax, nothing received", Never, {{"PAJAK", 1200}}, true},
        {"its tax after its interest alone was taken", BeforeLoad, {{"PAJAK", 1200}}, false},
        {"its tax, loaded before its interest alone was taken elsewhere", AfterLoad, {{"PAJAK", 1200}}, false},
        {"its turnover after its interest alone was taken", BeforeLoad, {{"RPOMZ", 12000}}, false},
        {"its return number after its interest alone was taken", BeforeLoad, {{"NOSPT", "S-2"}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        const QVariant id = addRecord();
        runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BKEC, BKEL) VALUES (1001, 'P', 3, 'HOTEL', 2, 5)");
        const auto takeInterest = [&] {
            PaymentEntry entry = paymentOf(recordNow(id), PaymentKind::Sptpd, Decimal(1000));
            entry.amounts.bunga = entry.amounts.total = Decimal(20);
            ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entry), PenaltyOnlyResult::Saved);
        };
        if (c.interestTaken == BeforeLoad)
            takeInterest();
        Dataset row(QStringLiteral("return"), kConnRecord);
        loadRow(row, QStringLiteral("sptht"), id);
        TaxRecord record(&row, QStringLiteral("sptht"));
        if (c.interestTaken == AfterLoad)
            takeInterest();
        const QSqlRecord before = recordNow(id);
        const QStringList money = moneySnapshot();
        row.edit();
        for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
            row.setField(it.key(), it.value());

        const TaxRecord::SaveResult result = record.save("Ubah", "Operator Satu");

        const QSqlRecord after = recordNow(id);
        const qint64 version = before.value("row_version").toLongLong();
        if (c.saved) {
            EXPECT_EQ(result, TaxRecord::SaveResult::Saved);
            EXPECT_EQ(after.value("row_version").toLongLong(), version + 1);
            for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
                EXPECT_EQ(after.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        } else {
            EXPECT_EQ(result, TaxRecord::SaveResult::Locked);
            EXPECT_EQ(after.value("row_version").toLongLong(), version);
            for (const char *column : {"PAJAK", "RPOMZ"})
                EXPECT_EQ(after.value(column), before.value(column)) << column;
            EXPECT_EQ(moneySnapshot().join(" | ").toStdString(), money.join(" | ").toStdString());
        }
    }
}

// The record's tax set or changed (its return edited, a reduction saved, an
// SKPD issued by the issuing run), each from a window or search that read the
// record before another workstation changed it or after: only while nothing
// of its return, its collection letter or its SKPDKB was taken, interest
// alone included, and the record still holds the tax the issuing run was
// shown. A refusal is the writer's own answer (the return window's locked
// record, the reduction's "paid", the run's rows changed elsewhere), with
// nothing written.
TEST_P(MoneyGateTest, ATaxIsSetOnlyWhileNothingOfItsReturnItsStpdOrItsSkpdkbWasTaken)
{
    enum class Outcome { Written, Refused, Other };
    using Save = std::function<Outcome()>;
    const auto outcomeOf = [](const std::function<Outcome()> &save) {
        try {
            return save();
        } catch (const DbError &) {
            return Outcome::Other;
        }
    };
    // each writer reads the record, then returns its save
    const struct {
        const char *what;
        std::function<Save(const QVariant &id)> open;
    } writers[] = {
        {"return edited",
         [&](const QVariant &id) -> Save {
             auto row = std::make_shared<Dataset>(QStringLiteral("return"), kConnRecord);
             loadRow(*row, QStringLiteral("sptht"), id);
             auto record = std::make_shared<TaxRecord>(row.get(), QStringLiteral("sptht"));
             return [=] {
                 row->edit();
                 row->setField("PAJAK", 1200);
                 const TaxRecord::SaveResult result = record->save("Ubah", "Operator Satu");
                 return result == TaxRecord::SaveResult::Saved    ? Outcome::Written
                        : result == TaxRecord::SaveResult::Locked ? Outcome::Refused
                                                                  : Outcome::Other;
             };
         }},
        {"reduction",
         [&](const QVariant &id) -> Save {
             auto row = std::make_shared<Dataset>(QStringLiteral("reduction"), kConnRecord);
             loadRow(*row, QStringLiteral("sptht"), id);
             auto record = std::make_shared<TaxRecord>(row.get(), QStringLiteral("sptht"));
             return [=] {
                 row->edit();
                 row->setField("PAJAK", 900);
                 row->setField("RPRING", 100);
                 const ReductionSaveResult result = saveReduction(*record, nullptr, "Keringanan", "Operator Satu");
                 return result == ReductionSaveResult::Saved  ? Outcome::Written
                        : result == ReductionSaveResult::Paid ? Outcome::Refused
                                                              : Outcome::Other;
             };
         }},
        {"SKPD issued",
         [](const QVariant &id) -> Save {
             const Decimal shownTax = Decimal::fromVariant(recordNow(id).value("PAJAK")).value_or(Decimal());
             return [=] {
                 IssuingRun run{"sptht", 25, QDate(2025, 8, 1), QDate(2025, 8, 31), {}, "Kasubid"};
                 run.rows << RunRow{id.toLongLong(), 9, true, shownTax, "1001"};
                 const RunOutcome outcome = issueRun(recordDb(), run);
                 return outcome.issued.size() == 1    ? Outcome::Written
                        : outcome.changed.size() == 1 ? Outcome::Refused
                                                      : Outcome::Other;
             };
         }},
    };
    const auto takeInterestAlone = [](const QVariant &id, PaymentKind kind) {
        PaymentEntry entry = paymentOf(recordNow(id), kind, Decimal(1000));
        entry.amounts.bunga = entry.amounts.total = Decimal(20);
        ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entry), PenaltyOnlyResult::Saved);
    };
    const int N = -1; // not tried: the loaded version refuses it first, or nothing is there to read
    const struct {
        const char *what;
        std::function<void(const QVariant &id)> meanwhile;
        // return edited, reduction, SKPD issued: 1 written, 0 refused
        int readBefore[3];
        int readAfter[3];
    } cases[] = {
        {"nothing taken", [](const QVariant &) {}, {1, 1, 1}, {1, 1, 1}},
        {"its return's interest alone",
         [&](const QVariant &id) { takeInterestAlone(id, PaymentKind::Sptpd); },
         {0, 0, 0},
         {0, 0, 0}},
        {"its STPD's interest alone",
         [&](const QVariant &id) { takeInterestAlone(id, PaymentKind::Stpd); },
         {0, 0, 0},
         {0, 0, 0}},
        {"its SKPDKB's interest alone",
         [](const QVariant &id) { reachState(id, State::PartReceived); },
         {0, 0, 0},
         {0, 0, 0}},
        {"its SKPDKB paid", [](const QVariant &id) { reachState(id, State::Paid); }, {0, 0, 0}, {0, 0, 0}},
        {"its SKPDKB under a plan",
         [](const QVariant &id) { reachState(id, State::PlanNoTermPaid); },
         {0, 0, 0},
         {0, 0, 0}},
        {"its SKPDKB cancelled", [](const QVariant &id) { reachState(id, State::Gone); }, {N, N, 1}, {1, 1, 1}},
        {"its tax changed",
         [](const QVariant &id) {
             runSql(recordDb(), "UPDATE sptht SET PAJAK = 1100, row_version = row_version + 1 WHERE id = ?", {id});
         },
         {N, N, 0},
         {1, 1, 1}},
        {"the record removed",
         [](const QVariant &id) { runSql(recordDb(), "DELETE FROM sptht WHERE id = ?", {id}); },
         {N, N, 0},
         {N, N, N}},
    };
    for (const auto &c : cases) {
        for (int w = 0; w < 3; ++w) {
            for (const bool openedBefore : {true, false}) {
                const int written = openedBefore ? c.readBefore[w] : c.readAfter[w];
                if (written == N)
                    continue;
                SCOPED_TRACE(std::string(writers[w].what) + " after " + c.what
                             + (openedBefore ? ", read before" : ", read after"));
                clearAll();
                // a self-assessed return with an STPD letter and an SKPDKB issued
                const QVariant id = addIssuedRecord();
                runSql(recordDb(),
                       "UPDATE sptht SET NOSKP = NULL, NOUSKP = NULL, RPSKP = NULL, NOSTP = '3', RPSTP = 1000, "
                       "BUSTP = 20, THSTP = 25, BLSTP = 7, HRSTP = 1, THBSTP = 25, BLBSTP = 8, HRBSTP = 1 "
                       "WHERE id = ?",
                       {id});
                Save save;
                if (openedBefore)
                    save = writers[w].open(id);
                c.meanwhile(id);
                if (!openedBefore)
                    save = writers[w].open(id);
                const QStringList before = moneySnapshot()
                                           << scalar("SELECT MAX(PAJAK) FROM sptht").toString()
                                           << scalar("SELECT MAX(row_version) FROM sptht").toString()
                                           << scalar("SELECT COUNT(*) FROM tblhistoriproses").toString();

                const Outcome outcome = outcomeOf(save);

                EXPECT_EQ(outcome, written == 1 ? Outcome::Written : Outcome::Refused);
                if (written == 0) {
                    const QStringList after = moneySnapshot()
                                              << scalar("SELECT MAX(PAJAK) FROM sptht").toString()
                                              << scalar("SELECT MAX(row_version) FROM sptht").toString()
                                              << scalar("SELECT COUNT(*) FROM tblhistoriproses").toString();
                    EXPECT_EQ(after.join(" | ").toStdString(), before.join(" | ").toStdString());
                }
            }
        }
    }
}

// A slip whose record another workstation removed before the teller
// validates it, at the bank station or the rental station: money the counter
// took for the record's own tax is still booked, while a term's slip, which
// its validation pays, is refused in the stations' words with nothing
// booked, as when the record goes while the teller waits on its lock.
TEST_P(MoneyGateTest, ASlipOfARemovedRecordIsBookedOnlyWhenTheCounterTookItsMoney)
{
    const struct {
        const char *what;
        std::function<bool(qint64 slip)> validate; // true when booked
    } stations[] = {
        {"bank station",
         [](qint64 slip) { return validateSlip(recordDb(), slip, SlipValidation::Bank, "Teller", kNow).has_value(); }},
        {"rental station",
         [](qint64 slip) { return validateRentalSlip(recordDb(), slip, "Teller", kNow).has_value(); }},
    };
    const struct {
        const char *what;
        std::function<void(const QVariant &id)> writeSlip;
        bool booked;
    } slips[] = {
        {"its own tax paid at the counter",
         [](const QVariant &id) {
             ASSERT_EQ(savePayment(paymentOf(recordNow(id), PaymentKind::Skpd, Decimal(1000))), SaveResult::Saved);
         },
         true},
        {"a term of its plan",
         [](const QVariant &id) {
             reachState(id, State::PlanNoTermPaid);
             ASSERT_EQ(saveCounterTermPayment(recordDb(), termPayment(firstUnpaidTerm())), TermSaveResult::Saved);
         },
         false},
    };
    for (const auto &station : stations) {
        for (const auto &slip : slips) {
            SCOPED_TRACE(std::string(station.what) + ", " + slip.what);
            clearAll();
            const QVariant id = addIssuedRecord();
            slip.writeSlip(id);
            const qint64 slipId = scalar("SELECT MAX(id) FROM setbpd").toLongLong();
            runSql(recordDb(), "DELETE FROM sptht WHERE id = ?", {id});

            QString refusal;
            bool booked = false;
            try {
                booked = station.validate(slipId);
            } catch (const DbError &e) {
                refusal = e.message();
            }

            EXPECT_EQ(booked, slip.booked);
            EXPECT_EQ(count("SELECT COUNT(*) FROM seto") > 0, slip.booked);
            EXPECT_EQ(scalar("SELECT COALESCE(BPD, '') FROM setbpd WHERE id = ?", {slipId}).toString().trimmed(),
                      slip.booked ? "Y" : "");
            EXPECT_EQ(refusal, slip.booked ? QString() : office_texts::changedElsewhere());
        }
    }
}

namespace {

// An advertising record of taxpayer 1001 (March 2025, location 1, permanent
// "T") on its account 4.1.1.4.62, `more` added; its row id.
QVariant addAdvertisingRecord(const NamedValues &more = {})
{
    NamedValues columns{{"AYT", 4}, {"JEN", 62}, {"KDRE", "T"}, {"PAJAK", 1000}};
    overrideValues(columns, more);
    return addRecord(columns, "sptre");
}

// A row of the advertising record's key; `more` replaces or adds columns.
void addAdvertisingRow(const char *table, const NamedValues &more)
{
    NamedValues columns{{"NOPOK", 1001}, {"THP", 25}, {"BLP", 3},        {"HRP", 0},    {"KEP", 1},   {"PEND", 4},
                        {"PAD", 1},      {"PJK", 1},  {"NOSSP", "JB-1"}, {"THSET", 25}, {"BLSET", 8}, {"HRSET", 5}};
    overrideValues(columns, more);
    insertRow(table, columns);
}

// The guarantee the counter took (its slip) and the bank booked (its row),
// and the rent of the site, as their counters and stations write them.
const NamedValues kGuaranteeSlip{{"AYT", 4},    {"JEN", 62},   {"AYSU", "J"},     {"NMSU", "SKPD"},
                                 {"KDKB", "T"}, {"KDRE", "T"}, {"RPSET", 700000}, {"PAJAK", 700000}};
const NamedValues kGuaranteeRow{{"AYT", 4},    {"JEN", 62},   {"AYSU", "J"},     {"NMSU", "JABONG"},
                                {"KDKB", "T"}, {"KDRE", "T"}, {"RPSET", 700000}, {"PAJAK", 700000}};
const NamedValues kRentSlip{{"PJK", 4},       {"AYT", 23},   {"JEN", 0},    {"AYSU", "J"},
                            {"NMSU", "SKPD"}, {"KDKB", "T"}, {"KDRE", "T"}, {"RPSET", 300000}};
const NamedValues kRentRow{{"PJK", 4},       {"AYT", 23},   {"JEN", 0},       {"AYSU", "J"},
                           {"NMSU", "SKPD"}, {"KDRE", "T"}, {"RPSET", 300000}};

NamedValues with(NamedValues values, const NamedValues &more)
{
    overrideValues(values, more);
    return values;
}

QStringList advertisingMoney()
{
    return {scalar("SELECT COUNT(*) FROM sptre").toString(),
            scalar("SELECT COUNT(*) FROM jabpd").toString(),
            scalar("SELECT COUNT(*) FROM jator").toString(),
            scalar("SELECT COUNT(*) FROM setbpd").toString(),
            scalar("SELECT COUNT(*) FROM seto").toString(),
            scalar("SELECT COUNT(*) FROM angsur").toString(),
            scalar("SELECT COUNT(*) FROM tblhistoriproses").toString()};
}

void clearAdvertising()
{
    for (const char *table :
         {"sptre", "jabpd", "jator", "setbpd", "seto", "angsur", "tblhistoriproses", "historypenghapusansetoran"})
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

} // namespace

// A billboard's record whose dismantling guarantee or site rent the counter
// took, banked or not, is not removed: the correction grid's "&Hapus
// Pendataan" refuses in its own words and the returns grid as locked, from a
// window opened before the money was taken or after it, and nothing of the
// record or its money goes. Money of another location or kind letter keeps
// it not; an SKPDKB under a plan is named as the plan, not as a guarantee.
TEST_P(MoneyGateTest, ARecordIsRemovedOnlyWithoutItsGuaranteeOrRentMoney)
{
    const auto rows = [](const QList<std::pair<const char *, NamedValues>> &list) {
        return [list] {
            for (const auto &[table, values] : list)
                addAdvertisingRow(table, values);
        };
    };
    const struct {
        const char *what;
        NamedValues record;
        std::function<void()> money; // another workstation's, after the window read the record
        QString refusal;             // of the correction grid; empty: removed
        bool gateKeeps;              // the returns grid's removal (the gate alone) refuses
    } cases[] = {
        {"nothing taken", {}, [] {}, QString(), false},
        {"its guarantee taken, not banked",
         {},
         rows({{"jabpd", kGuaranteeSlip}}),
         correction_texts::stillHas("Jaminan Bongkar"),
         true},
        {"its guarantee taken and banked",
         {},
         rows({{"jabpd", with(kGuaranteeSlip, {{"BPD", "Y"}})}, {"jator", kGuaranteeRow}}),
         correction_texts::stillHas("Jaminan Bongkar"),
         true},
        {"its guarantee's bank row alone",
         {},
         rows({{"jator", kGuaranteeRow}}),
         correction_texts::stillHas("Jaminan Bongkar"),
         true},
        {"its rent taken, not banked",
         {},
         rows({{"setbpd", kRentSlip}}),
         correction_texts::stillHas("Sewa Aset"),
         true},
        {"its rent taken and banked",
         {},
         rows({{"setbpd", with(kRentSlip, {{"BPD", "Y"}})}, {"seto", kRentRow}}),
         correction_texts::stillHas("Sewa Aset"),
         true},
        {"a guarantee of another location",
         {},
         rows({{"jabpd", with(kGuaranteeSlip, {{"KEP", 2}})}}),
         QString(),
         false},
        {"a guarantee and a rent of another kind letter",
         {},
         rows({{"jabpd", with(kGuaranteeSlip, {{"KDKB", "S"}})}, {"setbpd", with(kRentSlip, {{"KDKB", "S"}})}}),
         QString(),
         false},
        {"its guarantee entered, nothing taken",
         {{"NOJABONG", 12}},
         [] {},
         correction_texts::stillHas("Jaminan Bongkar"),
         false},
        {"its SKPDKB under a plan, known by its amount",
         {{"NOANG", 5}, {"RPKB", 306000}, {"PAJAKP", 300000}},
         [] {},
         correction_texts::stillHas("SK Angsuran"),
         false},
    };
    for (const auto &c : cases) {
        for (const bool openedBefore : {true, false}) {
            for (const bool correctionGrid : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + (openedBefore ? ", window opened before" : ", opened after")
                             + (correctionGrid ? ", correction grid" : ", returns grid"));
                clearAdvertising();
                const QVariant id = addAdvertisingRecord(c.record);
                const auto version = [&] { return scalar("SELECT row_version FROM sptre WHERE id = ?", {id}); };
                QVariant shown = version();
                c.money();
                if (QString(c.what) != "nothing taken")
                    runSql(recordDb(), "UPDATE sptre SET row_version = row_version + 1 WHERE id = ?", {id});
                if (!openedBefore)
                    shown = version();
                const QStringList before = advertisingMoney();

                bool removed = false;
                QString refusal;
                if (correctionGrid) {
                    const RemovalResult result = removeFromRecord(Removal::Record, "sptre", id, "Super Admin", shown);
                    removed = result.outcome == RemovalResult::Outcome::Removed;
                    refusal = result.message;
                } else {
                    try {
                        removed = hapusDataPendataan("sptre", id, shown, "Operator Satu") == TaxRecordRemoval::Removed;
                    } catch (const SaveConflict &) {
                        removed = false;
                    }
                }

                const bool changedMeanwhile = openedBefore && QString(c.what) != "nothing taken";
                const bool kept = changedMeanwhile || (correctionGrid ? !c.refusal.isEmpty() : c.gateKeeps);
                EXPECT_EQ(removed, !kept);
                if (correctionGrid && !changedMeanwhile && kept) {
                    EXPECT_EQ(refusal, c.refusal);
                }
                if (kept) {
                    EXPECT_EQ(advertisingMoney(), before) << "a refused removal writes nothing";
                }
            }
        }
    }
}

// A term of an advertising plan whose record carries the decision, held by
// an SKPDKB number or by none (the SKPDKB known by its amount), taken at the
// counter, is booked by every bank station, and by transfer alike; a plan
// that no record holds any longer is refused by the counter as by the bank.
TEST_P(MoneyGateTest, ATermTheCounterTakesIsATermEveryStationBooks)
{
    const struct {
        const char *what;
        QVariant nokb;
        bool recordStands;
    } plans[] = {
        {"held by SKPDKB 7", 7, true},
        {"held by no SKPDKB number (0)", 0, true},
        {"held by no SKPDKB number (empty)", QVariant(), true},
        {"its record gone", QVariant(), false},
    };
    for (const auto &plan : plans) {
        for (int way = 0; way <= 3; ++way) { // the three stations, then a transfer
            SCOPED_TRACE(std::string(plan.what) + ", " + (way < 3 ? kBankStations[way].what : "transfer"));
            clearAdvertising();
            const QVariant id = addAdvertisingRecord(
                {{"NOANG", 5}, {"NOKB", plan.nokb}, {"RPKB", 306000}, {"PAJAKP", 300000}, {"THKB", 25}});
            insertRow("angsur", {{"TABEL", "sptre"}, {"NOPOK", 1001}, {"THP", 25},    {"BLP", 3},        {"HRP", 0},
                                 {"KE", 1},          {"PR", "P"},     {"GOL", 3},     {"KEC", 2},        {"KEL", 5},
                                 {"PEND", 4},        {"PAD", 1},      {"PJK", 1},     {"AYT", 4},        {"JEN", 62},
                                 {"THBSKP", 25},     {"BLBSKP", 9},   {"HRBSKP", 10}, {"RPANG", 306000}, {"RPBUNGA", 0},
                                 {"RPSKP", 306000}});
            if (!plan.recordStands)
                runSql(recordDb(), "DELETE FROM sptre WHERE id = ?", {id});
            const qint64 term = firstUnpaidTerm();

            if (way == 3) {
                EXPECT_EQ(saveTransferTermPayment(recordDb(), termPayment(term)),
                          plan.recordStands ? TermSaveResult::Saved : TermSaveResult::TermGone);
            } else {
                const TermSaveResult taken = saveCounterTermPayment(recordDb(), termPayment(term));
                EXPECT_EQ(taken, plan.recordStands ? TermSaveResult::Saved : TermSaveResult::TermGone);
                if (taken != TermSaveResult::Saved)
                    continue;
                const qint64 slip = scalar("SELECT MAX(id) FROM setbpd").toLongLong();
                QString refusal;
                try {
                    EXPECT_TRUE(validateSlip(recordDb(), slip, kBankStations[way].how, "Teller", kNow).has_value());
                } catch (const DbError &e) {
                    refusal = e.message();
                }
                EXPECT_EQ(refusal, QString());
            }
            if (plan.recordStands) {
                EXPECT_EQ(scalar("SELECT SUM(RPSET) FROM seto").toLongLong(), 306000) << "the ledger holds the term";
            } else {
                EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd") + count("SELECT COUNT(*) FROM seto"), 0);
            }
        }
    }
}

// A payment shown an SKPD or SKPDKB before its due date moved, later or
// earlier (in the assessment correction window, or by the SKPDKB letter
// saved again), would take the penalty of the old date: at the counter, by
// transfer and for its interest alone it is refused as changed elsewhere and
// nothing is written; looked up again, it is taken.
TEST_P(MoneyGateTest, APaymentShownBeforeTheDueDateMovedIsRefused)
{
    const auto moveAssessmentDue = [](const QVariant &id, const QDate &due) {
        AssessmentEdit edit;
        edit.number = 5;
        edit.assessedOn = QDate(2025, 5, 2);
        edit.dueOn = due;
        ASSERT_EQ(editIssuedAssessment(recordDb(), "sptht", id.toLongLong(), edit, "Kasubid"), EditResult::Edited);
    };
    const auto moveUnderpaymentDue = [](const QVariant &id, const QDate &due) {
        UnderpaymentLetter letter;
        letter.pajakp = Decimal(500);
        letter.bukb = Decimal(15);
        letter.rpkb = Decimal(515);
        letter.nokb = 7;
        letter.numberTyped = true;
        letter.audited = letter.letterDate = QDate(2025, 7, 1);
        letter.dueDate = due;
        letter.loadedVersion = recordNow(id).value("row_version");
        saveUnderpaymentLetter(recordDb(), "sptht", id.toLongLong(), letter, "Kasubid");
    };
    const auto counter = [](const QSqlRecord &shown, PaymentKind kind) {
        return savePayment(paymentOf(shown, kind, Decimal(kind == PaymentKind::Skpd ? 1000 : 500)));
    };
    const struct {
        const char *what;
        PaymentKind kind;
        std::function<void(const QVariant &)> move;
    } cases[] = {
        {"SKPD due moved later", PaymentKind::Skpd,
         [&](const QVariant &id) { moveAssessmentDue(id, QDate(2025, 7, 2)); }},
        {"SKPD due moved earlier", PaymentKind::Skpd,
         [&](const QVariant &id) { moveAssessmentDue(id, QDate(2025, 5, 2)); }},
        {"SKPDKB letter saved again, due later", PaymentKind::Skpdkb,
         [&](const QVariant &id) { moveUnderpaymentDue(id, QDate(2025, 9, 1)); }},
        {"SKPDKB letter saved again, due earlier", PaymentKind::Skpdkb,
         [&](const QVariant &id) { moveUnderpaymentDue(id, QDate(2025, 7, 1)); }},
    };
    const struct {
        const char *what;
        std::function<bool(const QSqlRecord &shown, PaymentKind kind)> pay; // true: refused as changed elsewhere
    } ways[] = {
        {"counter", [&](const QSqlRecord &shown,
                        PaymentKind kind) { return counter(shown, kind) == SaveResult::DocumentChanged; }},
        {"transfer",
         [](const QSqlRecord &shown, PaymentKind kind) {
             const Decimal principal(kind == PaymentKind::Skpd ? 1000 : 500);
             return saveTransfer(TransferBy::Office, paymentOf(shown, kind, principal), principal)
                    == TransferResult::DocumentChanged;
         }},
        {"interest alone",
         [](const QSqlRecord &shown, PaymentKind kind) {
             PaymentEntry entry = paymentOf(shown, kind, Decimal(1000));
             entry.amounts.bunga = entry.amounts.total = Decimal(15);
             return savePenaltyOnly(PenaltyOnlyBy::Counter, entry) == PenaltyOnlyResult::DocumentGone;
         }},
    };
    for (const auto &c : cases) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(c.what) + ", " + way.what);
            clearAll();
            const QVariant id = addIssuedRecord();
            const QSqlRecord shown = recordNow(id);
            c.move(id);
            const QStringList before = moneySnapshot();

            EXPECT_TRUE(way.pay(shown, c.kind)) << "refused as changed elsewhere";

            EXPECT_EQ(moneySnapshot(), before) << "a refused payment writes nothing";
        }
        SCOPED_TRACE(std::string(c.what) + ", looked up again");
        clearAll();
        const QVariant id = addIssuedRecord();
        c.move(id);
        EXPECT_EQ(counter(recordNow(id), c.kind), SaveResult::Saved);
    }
}
