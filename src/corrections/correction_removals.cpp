/*
 * Decides which removals a tax record allows and carries each one out in a single transaction. A
 * removal reads the record, passes the money gate, raises the row version, runs its own step,
 * writes the audit line and commits. A step returns nothing when it worked and a RemovalResult
 * when it refused, and a return ahead of the commit leaves the database as it was. The enabling
 * rule reads the same conditions without changing anything, so the buttons are a forecast and the
 * removal itself decides. The SKPDKB side is handed on to underpayment_removals.
 */
#include "corrections/correction_removals.h"

#include "common/tax_kind.h"
#include "corrections/correction_sql.h"
#include "corrections/correction_texts.h"
#include "corrections/underpayment_removals.h"
#include "db/audit.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/locking_read.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "returns/buka_form_pendataan.h"
#include "shell/login_service.h"
#include "shell/login_state.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_rows.h"
#include "taxrecord/tax_table_check.h"
#include "ui/access_guard.h"
#include "ui/office_texts.h"

#include <QSqlQuery>
#include <QStringList>

#include <optional>

namespace {

// The ledger columns copied into the history before a ledger row goes.
const char *const kLedgerColumns[] = {
    "NOPOK", "THP",    "BLP",    "HRP",    "KEP",   "PR",    "GOL",    "KEC",    "KEL",    "URS",   "PEM",    "ORG",
    "PRG",   "KGT",    "DIN",    "BID",    "PEND",  "PAD",   "PJK",    "AYT",    "JEN",    "SUB",   "NMSU",   "AYSU",
    "KDTAG", "KDSU",   "JENSET", "THSET",  "BLSET", "HRSET", "THESSP", "BLESSP", "HRESSP", "THSU",  "BLSU",   "HRSU",
    "THBSU", "BLBSU",  "HRBSU",  "THSTP",  "BLSTP", "HRSTP", "NOSSP",  "RPSET",  "RPSSKP", "BUSKP", "DDSKP",  "DDKB",
    "PAJAK", "RPSKP",  "RPSTP",  "RPKB",   "RPRET", "BUSTP", "BUKB",   "BURET",  "DDSTP",  "DDRET", "BAKB",   "NAIK",
    "ADM",   "RPSSTP", "RPSKB",  "RPSRET", "UK1",   "UK2",   "UK3",    "BASTP",  "BLBU",   "KDSET", "KDBANK", "TPSET",
    "KDMED", "KDREF",  "TGCGT",  "TGCAIR", "DUP",   "LUNAS", "NMUK",   "KET",    "KDRE"};

} // namespace

namespace correction_sql {

std::optional<RecordRow> readRecord(const QSqlDatabase &db, const QString &table, const QVariant &id)
{
    // MIN makes several matching tblrek rows give one name, and as a subquery it gives null for no
    // match instead of dropping the record. The table name goes in as text, because a placeholder
    // cannot stand for a name; the public functions below that take a table test it with
    // requireTaxTable first.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT t.*, (SELECT MIN(r.NMREK) FROM tblrek r WHERE r.PEND = t.PEND "
                                        "AND r.PAD = t.PAD AND r.PJK = t.PJK AND r.AYT = t.AYT AND r.JEN = t.JEN) "
                                        "AS account_name FROM %1 t WHERE t.id = ?")
                             .arg(table),
                         {id});
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    // The last member keeps the whole row as read; the conditions for slips and ledger rows are
    // built from it later, even after columns of the record were cleared.
    return RecordRow{r.value("NOPOK"), r.value("THP"), r.value("BLP"), r.value("HRP"),          r.value("KE"),
                     r.value("GOL"),   r.value("KEC"), r.value("KEL"), r.value("account_name"), r};
}

bool exists(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = runSql(db, sql, values);
    return q.next();
}

int affected(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    // Qt gives -1 when the driver cannot tell the number; the callers compare with 1 or with a
    // count of locked rows, so that ends as a refusal and not as a success.
    return runSql(db, sql, values).numRowsAffected();
}

int lockRows(const QSqlDatabase &db, const QString &table, const QString &condition, const QVariantList &values)
{
    // The locking clause follows the condition directly, so it has to bring its own leading blank.
    // The locks last until the transaction ends, which is why this is called inside one.
    QSqlQuery q = runSql(
        db, QStringLiteral("SELECT id FROM %1 WHERE %2%3").arg(table, condition, dialect::lockingRead(engineOf(db))),
        values);
    int rows = 0;
    // Walking the result gives the count without asking the driver for a size, which not every
    // driver can tell.
    while (q.next())
        ++rows;
    return rows;
}

QString changedMeanwhile()
{
    return QString::fromUtf8(SaveConflict::kMessage);
}

int keepLedgerRowsInHistory(const QSqlDatabase &db, const QString &condition, const QVariantList &values)
{
    QStringList columns;
    for (const char *c : kLedgerColumns)
        columns << QLatin1String(c);
    // One list serves both the INSERT and the SELECT, so each value lands in the column of its own
    // name, and the ledger row's id goes to SETO_ID. A ledger column that is not in kLedgerColumns
    // is lost when the row is deleted.
    const QString list = columns.join(QStringLiteral(", "));
    return affected(
        db,
        QStringLiteral("INSERT INTO historypenghapusansetoran (SETO_ID, %1) SELECT id, %1 FROM seto WHERE %2")
            .arg(list, condition),
        values);
}

} // namespace correction_sql

namespace {

using namespace correction_sql;

// COALESCE counts a null number as 0, so the condition is true or false but not null. With a bare
// NOSKP <> 0, a null number would make its negation null too, and the DELETE that uses it would
// pass over the record.
const QString kNoskpFilled = QStringLiteral("COALESCE(NOSKP, 0) <> 0");

// These columns are cleared together; one left out would keep its value after the assessment is
// gone.
const char *const kAssessmentGroup[] = {"THSKP",  "BLSKP",  "HRSKP",  "NOSKP", "NOUSKP",
                                        "THBSKP", "BLBSKP", "HRBSKP", "RPSKP"};

// Reverses TabelPajak by trying each kind: "sptrm" gives "2". An unknown table gives an empty
// text.
QString taxKindOf(const QString &table)
{
    for (const QString &kind : taxKindsWithTable())
        if (TabelPajak(kind) == table)
            return kind;
    return QString();
}

// What keeps a record from being removed while it is there: the document it
// names and the condition (on the record's row, after `id = ?`) that finds it.
struct Blocker {
    QString document; // empty: the record lock of the entry windows
    QString condition;
    QVariantList values;
};

// The list serves removeRecord twice: negated in its DELETE, and one by one to find the reason for
// a refusal. When several blockers hold, the earliest in the list is the one told, so the order
// here decides the message.
QList<Blocker> blockersOf(const QString &table, const RecordRow &row)
{
    const QVariantList key = row.paymentKey();
    // The values stand in the order of the placeholders of the instalment condition below. The
    // last two are compared with COALESCE(BLP, 0) and COALESCE(HRP, 0), so they must be 0 and not
    // null where the record has none; a null would match no row.
    const QVariantList periodKey{table, row.nopok, row.thp, key[2], key[3]};
    // the record's own rows: another tax of the key keeps its payment apart
    const RowCondition slips = rowsOnRecordAccount(row.stored);
    const RowCondition ledgerRows = ledgerRowsOfRecord(row.stored);
    QList<Blocker> blockers{
        {QString(), QStringLiteral("(%1 OR %2)").arg(kNosspFilled, kNoskpFilled), {}},
        {correction_texts::underpayment(), QStringLiteral("COALESCE(NOKB, 0) <> 0"), {}},
        {correction_texts::instalmentDecision(), QStringLiteral("COALESCE(NOANG, 0) <> 0"), {}},
        {correction_texts::nilLetter(), QStringLiteral("COALESCE(NONI, 0) <> 0"), {}},
        {correction_texts::overpayment(),
         QStringLiteral("EXISTS (SELECT 1 FROM reflebihbayar WHERE REFLEBIHBAYAR_AYT = ? "
                        "AND REFLEBIHBAYAR_SPT_ID = %1.id)")
             .arg(table),
         {taxKindOf(table).toInt()}},
        {correction_texts::slips(), QStringLiteral("EXISTS (SELECT 1 FROM setbpd WHERE %1)").arg(slips.sql),
         slips.values},
        {correction_texts::ledgerRows(), QStringLiteral("EXISTS (SELECT 1 FROM seto WHERE %1)").arg(ledgerRows.sql),
         ledgerRows.values},
        {correction_texts::instalmentTerms(),
         QStringLiteral("EXISTS (SELECT 1 FROM angsur WHERE TABEL = ? AND NOPOK = ? AND THP = ? "
                        "AND COALESCE(BLP, 0) = ? AND COALESCE(HRP, 0) = ?)"),
         periodKey},
    };
    // an advertising record keeps its guarantee, and the guarantee's and the rent's money
    if (table == QLatin1String("sptre"))
        blockers << Blocker{correction_texts::guarantee(), QStringLiteral("COALESCE(NOJABONG, 0) <> 0"), {}};
    // Each entry adds a blocker of its own; a kind other than Guarantee is told as rent.
    for (const OutsideMoneyHeld &money : outsideMoneyOf(table, row.stored))
        blockers << Blocker{money.kind == OutsideMoney::Guarantee ? correction_texts::guarantee()
                                                                  : correction_texts::rent(),
                            money.held.sql, money.held.values};
    return blockers;
}

QString auditText(const QString &prefix, const RecordRow &row)
{
    const auto text = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    return prefix + text(row.accountName) + QStringLiteral(" TH:") + text(row.thp) + QStringLiteral(" BL:")
           + text(row.blp) + QStringLiteral(" HRP:") + text(row.hrp) + QStringLiteral(" KE:") + text(row.ke)
           + QStringLiteral(" Berhasil, Nopok :")
           + QStringList{text(row.gol), text(row.nopok), text(row.kec), text(row.kel)}.join(QLatin1Char('.'));
}

// The record's own update or delete with its test; the refusal when the
// test kept it from touching the record.
std::optional<RemovalResult> removeRecord(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                          const RecordRow &row)
{
    const QList<Blocker> blockers = blockersOf(table, row);
    // The tests are part of the DELETE, so there is no earlier check that could be out of date
    // when the record goes.
    QString sql = QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table);
    QVariantList values{id};
    for (const Blocker &b : blockers) {
        // NOT reaches only as far as the next AND or OR, so a condition made of several parts must
        // bring its own parentheses, as the first blocker does. The values are added in the same
        // loop to stay in step with the placeholders.
        sql += QStringLiteral(" AND NOT ") + b.condition;
        values += b.values;
    }
    if (affected(db, sql, values) == 1)
        return std::nullopt;
    // Nothing was deleted, so the blockers are asked singly for the one that holds. If none does,
    // the record counts as gone.
    for (const Blocker &b : blockers) {
        const QString check = QStringLiteral("SELECT 1 FROM %1 WHERE id = ? AND %2").arg(table, b.condition);
        if (exists(db, check, QVariantList{id} + b.values))
            return RemovalResult{RemovalResult::Outcome::Refused, b.document.isEmpty()
                                                                      ? office_texts::locked()
                                                                      : correction_texts::stillHas(b.document)};
    }
    return RemovalResult{RemovalResult::Outcome::Gone, kDataSudahTidakAda};
}

std::optional<RemovalResult> clearAssessment(const QSqlDatabase &db, const QString &table, const QVariant &id)
{
    // The payment number is tested in the update itself, so a paid record keeps its assessment.
    // The caller has just raised the version of this row, so an update that touches nothing is
    // told as locked and not as gone.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND NOT %3").arg(table, setNull(kAssessmentGroup), kNosspFilled);
    if (affected(db, sql, {id}) == 1)
        return std::nullopt;
    return RemovalResult{RemovalResult::Outcome::Refused, office_texts::locked()};
}

// Clears the payment columns while the record has a payment number (and,
// for the slips alone, none of its ledger rows).
std::optional<RemovalResult> clearPayment(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                          const RecordRow &row, bool withoutLedgerRows)
{
    QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND %3").arg(table, setNull(kPaymentGroup), kNosspFilled);
    QVariantList values{id};
    // Slips alone may go only while no ledger row of the payment exists; with ledger rows the
    // operator has to use the bank removal, which takes both.
    if (withoutLedgerRows) {
        const RowCondition ledgerRows = ownPaymentRows(row.stored).ledgerRows;
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM seto WHERE %1)").arg(ledgerRows.sql);
        values += ledgerRows.values;
    }
    if (affected(db, sql, values) == 1)
        return std::nullopt;
    // Finds out which test failed. If the payment number is still filled, the ledger test stopped
    // the update and the payment is told as banked; otherwise there was no payment to clear.
    const bool paid = exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE id = ? AND %2").arg(table, kNosspFilled), {id});
    return RemovalResult{RemovalResult::Outcome::Refused,
                         paid ? correction_texts::alreadyBanked() : correction_texts::nosspEmpty()};
}

// The record's own slips and (with the bank rows) ledger rows, locked before
// the payment columns are cleared: a validation under way finishes first and
// its rows count, a later one finds its slip gone.
struct LockedPayment {
    int slips = 0;
    int ledgerRows = 0;
};

LockedPayment lockPayment(const QSqlDatabase &db, const QString &table, const QVariant &id, const RecordRow &row)
{
    // Locks the record, then the slips, then the ledger rows. Both payment removals go through
    // here and so take them in the same order; the braces below are evaluated from left to right,
    // which keeps the slips ahead of the ledger rows.
    lockRows(db, table, QStringLiteral("id = ?"), {id});
    const PaymentRows own = ownPaymentRows(row.stored);
    return {lockRows(db, QStringLiteral("setbpd"), own.onAccount.sql, own.onAccount.values),
            lockRows(db, QStringLiteral("seto"), own.ledgerRows.sql, own.ledgerRows.values)};
}

// Each delete removes exactly the rows locked, else nothing stays.
std::optional<RemovalResult> removeLocked(const QSqlDatabase &db, const QString &from, const RowCondition &rows,
                                          int locked)
{
    // If 2 rows were locked and 3 are deleted, one came in after the lock. The refusal then makes
    // removeFromRecord return without a commit, and all 3 stay.
    if (affected(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(from, rows.sql), rows.values) == locked)
        return std::nullopt;
    return RemovalResult{RemovalResult::Outcome::Refused, changedMeanwhile()};
}

std::optional<RemovalResult> removeSlips(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                         const RecordRow &row)
{
    const LockedPayment locked = lockPayment(db, table, id, row);
    // Passing true makes the update fail when ledger rows exist, so this removal cannot leave
    // ledger rows without their slips.
    if (std::optional<RemovalResult> refused = clearPayment(db, table, id, row, true))
        return refused;
    // The condition comes from the row as read before clearPayment, so it still finds the slips
    // although the record no longer holds its payment number.
    return removeLocked(db, QStringLiteral("setbpd"), ownPaymentRows(row.stored).onAccount, locked.slips);
}

std::optional<RemovalResult> removeBankRows(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                            const RecordRow &row)
{
    const LockedPayment locked = lockPayment(db, table, id, row);
    // Passing false leaves out the ledger test, because the ledger rows go in this removal too.
    if (std::optional<RemovalResult> refused = clearPayment(db, table, id, row, false))
        return refused;
    const PaymentRows own = ownPaymentRows(row.stored);
    // The copy selects from seto, so it has to run before the delete below.
    keepLedgerRowsInHistory(db, own.ledgerRows.sql, own.ledgerRows.values);
    if (std::optional<RemovalResult> refused = removeLocked(db, QStringLiteral("seto"), own.ledgerRows,
                                                            locked.ledgerRows))
        return refused;
    return removeLocked(db, QStringLiteral("setbpd"), own.onAccount, locked.slips);
}

// Raises the record's version (and locks it) ahead of the removal, while it
// still holds the version shown when one is given; false when it does not.
bool raiseVersion(const QSqlDatabase &db, const QString &table, const QVariant &id, const QVariant &shownVersion)
{
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, kNextRowVersion);
    QVariantList values{id};
    // With a shown version of 4 and a stored one of 5 the update touches no row and the result is
    // false. Without a shown version only the id is tested.
    if (shownVersion.isValid() && !shownVersion.isNull()) {
        sql += QStringLiteral(" AND row_version = ?");
        values << shownVersion;
    }
    return affected(db, sql, values) == 1;
}

// What a removal changes of the record's money, as its gate names it.
struct GateAsk {
    money_gate::Document document;
    money_gate::Change change;
};

GateAsk gateAskOf(Removal removal)
{
    using money_gate::Change;
    using money_gate::Document;
    // There is no default branch, so a compiler can warn when a new removal is left out; the
    // return after the switch serves only values outside the cases. Slips and bank rows ask the
    // same thing, because both take a payment away.
    switch (removal) {
    case Removal::Record: return {Document::Return, Change::Cancel};
    case Removal::Assessment: return {Document::Assessment, Change::Cancel};
    case Removal::Slips:
    case Removal::BankRows: return {Document::Return, Change::RemovePayment};
    case Removal::Underpayment: return {Document::Underpayment, Change::Cancel};
    case Removal::UnderpaymentSlips:
    case Removal::UnderpaymentBankRows: return {Document::Underpayment, Change::RemovePayment};
    }
    return {Document::Return, Change::Cancel};
}

// The refusal of the gate in the correction grid's words; nothing when it
// lets the removal act.
std::optional<RemovalResult> refusedAtGate(Removal removal, const money_gate::Passage &gate)
{
    using money_gate::State;
    // A missing record is tested ahead of the verdict, so it gives Gone and not Refused.
    if (gate.recordGone())
        return RemovalResult{RemovalResult::Outcome::Gone, kDataSudahTidakAda};
    if (gate.verdict != money_gate::Verdict::Refused)
        return std::nullopt;
    // The general locked text stands unless a case below fits better. Removals on the return side
    // change it only for the state Gone; on the SKPDKB side a missing SKPDKB and an instalment
    // plan have their own texts, and every other state is told as paid.
    const bool underpayment = gateAskOf(removal).document == money_gate::Document::Underpayment;
    QString message = office_texts::locked();
    if (gate.state == State::Gone)
        message = underpayment ? correction_texts::underpaymentGone() : changedMeanwhile();
    else if (underpayment && (gate.state == State::PlanNoTermPaid || gate.state == State::PlanTermPaid))
        message = correction_texts::underpaymentInInstalments();
    else if (underpayment)
        message = correction_texts::underpaymentPaid();
    return RemovalResult{RemovalResult::Outcome::Refused, message};
}

} // namespace

bool operatorMayCorrect()
{
    return access_guard::holds(access_guard::right(QStringLiteral("admin"), 7));
}

bool RemovalButtons::allows(Removal removal) const
{
    switch (removal) {
    case Removal::Record: return record;
    case Removal::Assessment: return assessment;
    case Removal::Slips: return slips;
    case Removal::BankRows: return bankRows;
    case Removal::Underpayment: return underpayment;
    case Removal::UnderpaymentSlips: return underpaymentSlips;
    case Removal::UnderpaymentBankRows: return underpaymentBankRows;
    }
    // A value outside the cases is not allowed.
    return false;
}

RemovalResult removeFromRecord(Removal removal, const QString &table, const QVariant &id, const QString &operatorName,
                               const QVariant &shownVersion)
{
    // The table name is written into the SQL as text from here on, so it is tested before anything
    // else.
    requireTaxTable(table);
    if (!operatorMayCorrect())
        return {RemovalResult::Outcome::NotAllowed, correction_texts::rightMissing()};
    const QSqlDatabase db = recordDb();
    // Opened before the first read, so that every return up to the commit takes back what was
    // changed.
    Transaction tx(db);
    const std::optional<RecordRow> row = readRecord(db, table, id);
    if (!row)
        return {RemovalResult::Outcome::Gone, kDataSudahTidakAda};
    const GateAsk ask = gateAskOf(removal);
    const money_gate::Passage gate = money_gate::enter(db, table, id.toLongLong(), ask.document, ask.change);
    // the removal's own test words its refusal where it has one; the gate decides
    const std::optional<RemovalResult> refusedByGate = refusedAtGate(removal, gate);
    // Only a missing record ends the removal here, and refusedAtGate has a result whenever
    // recordGone is true, so the optional is filled. Another refusal of the gate waits until the
    // removal's own step has had the chance to give a more exact reason.
    if (gate.recordGone())
        return *refusedByGate;
    // Runs ahead of the step, so a record changed since it was shown is left untouched. When the
    // record itself stays, it has a new version after the commit, and a grid still showing the old
    // one gets Changed.
    if (!raiseVersion(db, table, id, shownVersion))
        return {RemovalResult::Outcome::Changed, changedMeanwhile()};
    std::optional<RemovalResult> refused;
    switch (removal) {
    case Removal::Record: refused = removeRecord(db, table, id, *row); break;
    case Removal::Assessment: refused = clearAssessment(db, table, id); break;
    case Removal::Slips: refused = removeSlips(db, table, id, *row); break;
    case Removal::BankRows: refused = removeBankRows(db, table, id, *row); break;
    case Removal::Underpayment: refused = underpayment_removals::cancel(db, table, id, *row); break;
    case Removal::UnderpaymentSlips: refused = underpayment_removals::removeSlips(db, table, id, *row); break;
    case Removal::UnderpaymentBankRows: refused = underpayment_removals::removeBankRows(db, table, id, *row); break;
    }
    if (refused)
        return *refused; // rolled back: nothing of it stays
    // The step has already made its changes at this point, but the gate still has the last word:
    // returning without a commit drops them.
    if (refusedByGate)
        return *refusedByGate;
    const correction_texts::RemovalWords words = correction_texts::wordsOf(removal);
    // The row was read before the removal, so the text can name the record even when it has just
    // been deleted.
    const QString text = removal == Removal::Underpayment ? underpayment_removals::cancelAuditText(table, *row)
                                                          : auditText(words.auditPrefix, *row);
    // Written ahead of the commit, so an exception from it also keeps the removal from being
    // committed.
    SimpanHistoriProses(text, operatorName, words.action);
    tx.commit();
    return {RemovalResult::Outcome::Removed, QString()};
}

RemovalButtons enablingRule(const QString &table, const QVariant &id)
{
    requireTaxTable(table);
    const QSqlDatabase db = recordDb();
    // The CASE expressions use the same two conditions as the removals, so button and removal
    // agree on what counts as assessed or paid.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT CASE WHEN %2 THEN 1 ELSE 0 END, CASE WHEN %3 THEN 1 ELSE 0 END "
                                        "FROM %1 WHERE id = ?")
                             .arg(table, kNoskpFilled, kNosspFilled),
                         {id});
    RemovalButtons buttons;
    // A missing record returns the buttons untouched; the grid reads the unset record flag as a
    // record that is gone.
    if (!q.next())
        return buttons;
    const bool assessed = q.value(0).toInt() == 1;
    const bool paid = q.value(1).toInt() == 1;
    // Gives the result set back before the next queries run on the same connection.
    q.finish();
    const std::optional<RecordRow> row = readRecord(db, table, id);
    if (!row)
        return buttons;
    const RowCondition ownLedgerRows = ownPaymentRows(row->stored).ledgerRows;
    const bool banked = exists(db, QStringLiteral("SELECT 1 FROM seto WHERE %1").arg(ownLedgerRows.sql),
                               ownLedgerRows.values);
    // Offered for every record found. The documents that stand in the way are tested only by
    // removeRecord, which can then name the one it met.
    buttons.record = true;
    buttons.assessment = assessed;
    // At most one of the two is offered: a paid record without ledger rows gets the slips removal,
    // one with them gets the bank removal, and an unpaid record gets neither.
    buttons.slips = paid && !banked;
    buttons.bankRows = paid && banked;
    const underpayment_removals::KeyState underpayment = underpayment_removals::keyState(db, table, id, *row);
    buttons.underpayment = underpayment.underpaymentNumber;
    // an SKPDKB payment writes no payment number of the record: its rows are what there is
    buttons.underpaymentSlips = underpayment.underpaymentSlips && !underpayment.underpaymentLedgerRows;
    buttons.underpaymentBankRows = underpayment.underpaymentLedgerRows;
    return buttons;
}

// The grid calls this between its two questions to tell a refusal early. It changes nothing and
// opens no transaction; an empty text lets the grid go on to removeFromRecord.
QString underpaymentCancelRefusal(const QString &table, const QVariant &id)
{
    requireTaxTable(table);
    const QSqlDatabase db = recordDb();
    const std::optional<RecordRow> row = readRecord(db, table, id);
    if (!row)
        return kDataSudahTidakAda;
    return underpayment_removals::cancelRefusal(db, table, id, *row);
}
