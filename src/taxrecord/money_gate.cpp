#include "taxrecord/money_gate.h"

#include "common/decimal.h"
#include "common/tax_kind.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/kept_statements.h"
#include "taxrecord/record_money.h"
#include "taxrecord/record_rows.h"
#include "taxrecord/tax_table_check.h"

#include <QSqlQuery>

namespace money_gate {

namespace {

constexpr Verdict A = Verdict::Allowed;
constexpr Verdict R = Verdict::Refused;

// One row per state, one column per change, in the order of the enums. Money
// already received is booked by the bank and may be removed again whatever
// became of its document: it was taken while the document stood. The tax a
// document stands on is set only while nothing was taken on it; one that no
// longer stands keeps no money in the way.
constexpr int kChanges = 8;
struct StateRow {
    State state;
    Verdict verdicts[kChanges]; // Pay, PayTerm, PutUnderPlan, ReplacePlan, Cancel, RemovePayment, BookPayment, SetTax
};

// clang-format off
const StateRow kAllowed[] = {
    //                       Pay                PayTerm  Plan  Replace                     Cancel  Remove  Book  SetTax
    {State::Issued,         {A,                 R,       A,    R,                          A,      R,      A,    A}},
    {State::PartReceived,   {Verdict::RestOnly, R,       R,    R,                          R,      A,      A,    R}},
    {State::Paid,           {R,                 R,       R,    R,                          R,      A,      A,    R}},
    {State::PlanNoTermPaid, {R,                 A,       R,    A,                          R,      A,      A,    R}},
    {State::PlanTermPaid,   {R,                 A,       R,    Verdict::UnpaidTermsOnly,   R,      A,      A,    R}},
    {State::Gone,           {R,                 R,       R,    R,                          R,      A,      A,    A}},
};
// clang-format on

int columnOf(Change change)
{
    switch (change) {
    case Change::Pay: return 0;
    case Change::PayTerm: return 1;
    case Change::PutUnderPlan: return 2;
    case Change::ReplacePlan: return 3;
    case Change::Cancel: return 4;
    case Change::RemovePayment: return 5;
    case Change::BookPayment: return 6;
    case Change::SetTax: return 7;
    }
    return 0;
}

Decimal amountOf(const QSqlRecord &record, const char *column)
{
    const QString name = QLatin1String(column);
    if (!record.contains(name))
        return Decimal();
    return Decimal::fromVariant(record.value(name)).value_or(Decimal());
}

bool numberGiven(const QSqlRecord &record, const char *column)
{
    bool ok = false;
    const qlonglong number = record.value(QLatin1String(column)).toString().trimmed().toLongLong(&ok);
    return ok && number > 0;
}

// The columns that make a document the one a window showed: its number and
// amounts, and what its interest and penalty are worked out from (its due
// date, the interest it states, the months and figures of its penalty): a
// payment shown before any of these changed takes figures that no longer
// hold. Another version of the record with these unchanged still holds it.
QList<const char *> identityOf(Document document)
{
    switch (document) {
    case Document::Return: return {"PAJAK", "BUSPT"};
    case Document::Assessment: return {"NOSKP", "PAJAK", "RPSKP", "BUSPT", "THBSKP", "BLBSKP", "HRBSKP"};
    case Document::Stpd:
    case Document::StpdLetter: return {"PAJAK", "RPSTP", "BUSTP", "THBSTP", "BLBSTP", "HRBSTP"};
    case Document::Underpayment:
        return {"NOKB",
                "PAJAKP",
                "RPKB",
                "BUKB",
                "BUNGARP",
                "NAKB",
                "THBKB",
                "BLBKB",
                "HRBKB",
                "SPT_BULANKBAWAL",
                "SPT_BULANKBAKHIR"};
    }
    return {};
}

bool sameDocument(const QSqlRecord &shown, const QSqlRecord &now, Document document)
{
    if (shown.value(QStringLiteral("row_version")) == now.value(QStringLiteral("row_version")))
        return true;
    for (const char *column : identityOf(document)) {
        // a window that read fewer columns showed nothing of the others
        if (shown.contains(QLatin1String(column)) && amountOf(shown, column) != amountOf(now, column))
            return false;
    }
    return true;
}

DocumentKind kindOf(Document document)
{
    switch (document) {
    case Document::Stpd:
    case Document::StpdLetter: return DocumentKind::Stpd;
    case Document::Underpayment: return DocumentKind::Underpayment;
    case Document::Return:
    case Document::Assessment: break;
    }
    return DocumentKind::Return;
}

bool holds(const QSqlDatabase &db, const RowCondition &condition)
{
    return !firstRow(db, QStringLiteral("SELECT 1 AS holds WHERE ") + condition.sql, condition.values).isEmpty();
}

State underpaymentState(const QSqlDatabase &db, const QString &table, const QSqlRecord &record)
{
    // the payment windows take an SKPDKB by its amount; its cancel empties it
    if (amountOf(record, "RPKB") <= Decimal())
        return State::Gone;
    if (record_money::underInstalment(db, table, record))
        return record_money::planTermPaid(db, table, record) ? State::PlanTermPaid : State::PlanNoTermPaid;
    if (record_money::underpaymentPaid(db, record))
        return State::Paid;
    if (holds(db, underpaymentMoneyReceived(record)))
        return State::PartReceived;
    return State::Issued;
}

// Money of the letter itself received: with the record's tax paid (by the
// letter, or its return beside it), or its interest or penalty alone.
State stpdLetterState(const QSqlDatabase &db, const QSqlRecord &record)
{
    if (!holds(db, stpdMoneyReceived(record)))
        return State::Issued;
    return record_money::ownTaxPaid(record) ? State::Paid : State::PartReceived;
}

} // namespace

Verdict verdictOf(State state, Change change)
{
    for (const StateRow &row : kAllowed)
        if (row.state == state)
            return row.verdicts[columnOf(change)];
    return Verdict::Refused;
}

State stateOf(const QSqlDatabase &db, const QString &table, const QSqlRecord &record, Document document)
{
    if (record.isEmpty())
        return State::Gone;
    if (document == Document::Underpayment)
        return underpaymentState(db, table, record);
    if (document == Document::StpdLetter)
        return stpdLetterState(db, record);
    if (document == Document::Assessment && !numberGiven(record, "NOSKP"))
        return State::Gone;
    if (record_money::ownTaxPaid(record))
        return State::Paid;
    if (record_money::taken(db, record, kindOf(document)).total() > Decimal())
        return State::PartReceived;
    return State::Issued;
}

namespace {

// The record as it stands under its money lock; empty when it is gone.
Passage lockedRecord(const QSqlDatabase &db, const QString &table, qint64 recordId)
{
    requireTaxTable(table);
    record_money::lockMoneyOf(db, table, recordId);
    Passage passage;
    passage.record = firstRow(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {recordId});
    return passage;
}

} // namespace

Passage enter(const QSqlDatabase &db, const QString &table, qint64 recordId, Document document, Change change,
              const QSqlRecord &shown)
{
    Passage passage = lockedRecord(db, table, recordId);
    if (passage.recordGone())
        return passage;
    passage.documentChanged = !shown.isEmpty() && !sameDocument(shown, passage.record, document);
    passage.state = stateOf(db, table, passage.record, document);
    passage.verdict = verdictOf(passage.state, change);
    return passage;
}

Passage enterAsShown(const QSqlDatabase &db, const QString &table, qint64 recordId, const QVariant &shownVersion)
{
    Passage passage = lockedRecord(db, table, recordId);
    if (passage.recordGone())
        return passage;
    passage.documentChanged = shownVersion.isValid()
                              && shownVersion.toLongLong()
                                     != passage.record.value(QStringLiteral("row_version")).toLongLong();
    passage.state = State::Issued;
    passage.verdict = Verdict::Allowed;
    return passage;
}

void passed(const QSqlDatabase &db, const QString &table, const Passage &passage)
{
    requireTaxTable(table);
    if (passage.recordGone())
        return;
    // a writer that updated the record raised its version already
    QSqlQuery own;
    runKept(own, db,
            QStringLiteral("UPDATE %1 SET row_version = row_version + 1 WHERE id = ? AND row_version = ?").arg(table),
            {passage.record.value(QStringLiteral("id")), passage.record.value(QStringLiteral("row_version"))});
}

bool recordMayGo(const QSqlDatabase &db, const QString &table, qint64 recordId)
{
    const Passage own = enter(db, table, recordId, Document::Return, Change::Cancel);
    if (own.recordGone())
        return true;
    const State underpayment = stateOf(db, table, own.record, Document::Underpayment);
    if (own.verdict == Verdict::Refused
        || (underpayment != State::Gone && verdictOf(underpayment, Change::Cancel) == Verdict::Refused))
        return false;
    // the guarantee or the rent the counter took stays with its record
    for (const OutsideMoneyHeld &money : outsideMoneyOf(table, own.record))
        if (holds(db, money.held))
            return false;
    return true;
}

Passage enterTaxChange(const QSqlDatabase &db, const QString &table, qint64 recordId)
{
    Passage passage = enter(db, table, recordId, Document::Return, Change::SetTax);
    if (passage.recordGone())
        return passage;
    for (Document worked : {Document::StpdLetter, Document::Underpayment}) {
        if (verdictOf(stateOf(db, table, passage.record, worked), Change::SetTax) == Verdict::Refused)
            passage.verdict = Verdict::Refused;
    }
    return passage;
}

QList<qint64> lockPeriod(const QSqlDatabase &db, const QString &table, const QVariant &nopok, const QVariant &thp,
                         const QVariant &blp)
{
    requireTaxTable(table);
    QList<qint64> ids;
    QSqlQuery q = runSql(
        db,
        QStringLiteral("SELECT id FROM %1 WHERE NOPOK = ? AND THP = ? AND COALESCE(BLP, 0) = ? ORDER BY id").arg(table),
        {nopok, thp, blp.isNull() ? QVariant(0) : blp});
    while (q.next())
        ids << q.value(0).toLongLong();
    for (qint64 id : ids)
        record_money::lockMoneyOf(db, table, id);
    return ids;
}

Passage enterPlan(const QSqlDatabase &db, const QString &table, const QVariant &nopok, const QVariant &thp,
                  const QVariant &blp, const QVariant &hrp)
{
    if (lockPeriod(db, table, nopok, thp, blp).isEmpty())
        return {};
    const qint64 holder = record_money::planRecord(db, table, nopok, thp, blp, hrp);
    if (holder <= 0)
        return {};
    Passage passage = enter(db, table, holder, Document::Underpayment, Change::PayTerm);
    // a plan held by no SKPDKB number: its SKPDKB is known by its amount alone
    if (!passage.recordGone() && !numberGiven(passage.record, "NOKB"))
        passage = enterAsShown(db, table, holder, {});
    return passage;
}

std::optional<TablePassage> enterForSlip(const QSqlDatabase &db, const QSqlRecord &slip)
{
    const QString table = TabelPajak(slip.value(QStringLiteral("AYT")).toString().trimmed());
    if (table.isEmpty() || slip.isEmpty())
        return std::nullopt;
    const QString letter = slip.value(QStringLiteral("AYSU")).toString().trimmed().toUpper();
    // A term's slip is paid by its validation: only on a plan that stands,
    // found as the counter found it, so a record gone refuses it, before the
    // teller looked it up or while she validates alike.
    if (letter == QLatin1String("A"))
        return TablePassage{table,
                            enterPlan(db, table, slip.value(QStringLiteral("NOPOK")), slip.value(QStringLiteral("THP")),
                                      slip.value(QStringLiteral("BLP")), slip.value(QStringLiteral("HRP")))};
    const QSqlRecord found = firstRow(
        db,
        QStringLiteral("SELECT MIN(t.id) AS id FROM %1 t, setbpd s WHERE s.id = ? AND %2")
            .arg(table, rowOnRecordAccount(QStringLiteral("s"), QStringLiteral("t"), table)),
        {slip.value(QStringLiteral("id"))});
    const qint64 recordId = found.value(QStringLiteral("id")).toLongLong();
    // A slip taken at the counter is money received: booked whatever became
    // of its record (BookPayment holds in every state, a record gone
    // included).
    if (recordId <= 0)
        return std::nullopt;
    const bool underpayment = letter == QLatin1String("K");
    TablePassage gate{table, enter(db, table, recordId, underpayment ? Document::Underpayment : Document::Return,
                                   Change::BookPayment)};
    if (gate.passage.recordGone())
        return std::nullopt;
    return gate;
}

} // namespace money_gate
