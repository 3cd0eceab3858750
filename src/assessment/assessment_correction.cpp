/*
 * Changes or cancels an issued assessment in one of the tax tables. Both writing functions check
 * the table name, open a transaction, pass the money gate and then read the row with readKey
 * before they decide. The audit row is written in the same transaction as the change, and a
 * refusal leaves before tx.commit(). cancelOutlook reads the same row without transaction or gate,
 * as a forecast for the questions asked beforehand.
 */
#include "assessment/assessment_correction.h"

#include "common/date_triple.h"
#include "db/audit.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_money.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

// Splits a date into the two-digit year, month and day that the columns hold. A date that
// PecahTanggal cannot split is refused, with the field's caption in the message.
DateTriple storable(const QDate &date, const QString &what)
{
    const auto triple = PecahTanggal(date);
    if (!triple)
        throw DbError(office_texts::invalidValue().arg(what));
    return *triple;
}

// The values that name the row in the audit text, plus the two facts the decisions need: whether a
// payment locks it, and its NOUSKP. A NULL NOUSKP reads as 0, and 0 or less counts as not issued.
struct RecordKey {
    QVariant nopok, thp, blp, hrp, ke;
    bool paid = false;
    int number = 0;
};

// Gives nullopt when no row has this id. A table name cannot be a bound parameter and goes into
// the SQL text, so callers run requireTaxTable first.
std::optional<RecordKey> readKey(const QSqlDatabase &db, const QString &table, qint64 recordId)
{
    QSqlQuery q = runSql(
        db, QStringLiteral("SELECT NOPOK, THP, BLP, HRP, KE, NOSSP, NOUSKP, RPSSP FROM %1 WHERE id = ?").arg(table),
        {recordId});
    if (!q.next())
        return std::nullopt;
    // A NULL becomes 0, so the audit text reads "BL:0" and not "BL:".
    const auto zeroIfEmpty = [](const QVariant &v) { return v.isNull() ? QVariant(0) : v; };
    return RecordKey{q.value(0),
                     q.value(1),
                     zeroIfEmpty(q.value(2)),
                     zeroIfEmpty(q.value(3)),
                     zeroIfEmpty(q.value(4)),
                     record_money::paymentLocks(q.value(5), q.value(7)),
                     q.value(6).toInt()};
}

QString details(const QString &table, const RecordKey &key)
{
    return QStringLiteral("%1 TH:%2 BL:%3 HRP:%4 KE:%5 Berhasil, Nopok :%6")
        .arg(table, key.thp.toString(), key.blp.toString(), key.hrp.toString(), key.ke.toString(),
             key.nopok.toString());
}

} // namespace

QString cancelAuditKind()
{
    return QStringLiteral("Hapus Ketetapan");
}

QString editAuditKind()
{
    return QStringLiteral("Ubah Ketetapan");
}

EditResult editIssuedAssessment(const QSqlDatabase &db, const QString &table, qint64 recordId,
                                const AssessmentEdit &edit, const QString &operatorName)
{
    requireTaxTable(table);
    if (edit.number <= 0)
        throw DbError(office_texts::assessmentNumberRequired());
    // The dates are split before the transaction opens, so one that cannot be stored is refused
    // without any database work.
    const DateTriple assessed = storable(edit.assessedOn, QStringLiteral("Tanggal SKPD"));
    const DateTriple due = storable(edit.dueOn, QStringLiteral("Tanggal Batas SKPD"));
    // only advertising records carry a display period
    const bool period = edit.shownFrom && edit.shownTo && table == QLatin1String("sptre");
    DateTriple from, to;
    if (period) {
        from = storable(*edit.shownFrom, QStringLiteral("Tanggal Pasang"));
        to = storable(*edit.shownTo, QStringLiteral("Tanggal Pasang"));
    }

    Transaction tx(db);
    // an assessment changed (its due date moves its penalty) is issued again:
    // as its cancel, only while nothing of it was received
    const money_gate::Passage gate = money_gate::enter(db, table, recordId, money_gate::Document::Assessment,
                                                       money_gate::Change::Cancel);
    const std::optional<RecordKey> key = readKey(db, table, recordId);
    // A missing or unissued row is reported as NotIssued even when a payment is recorded on it,
    // because this test comes before the one for Paid.
    if (!key || key->number <= 0 || gate.state == money_gate::State::Gone)
        return EditResult::NotIssued;
    if (key->paid || gate.verdict == money_gate::Verdict::Refused)
        return EditResult::Paid;
    // The lock covers the table and period year and comes before the search, so two edits there
    // take turns and cannot both find the same number free. Excluding the own id lets a record
    // keep its number when only dates change.
    dialect::lockScope(db, QStringLiteral("%1/nouskp/%2").arg(table, key->thp.toString()));
    QSqlQuery taken = runSql(db,
                             QStringLiteral("SELECT id FROM %1 WHERE THP = ? AND NOUSKP = ? AND id <> ?").arg(table),
                             {key->thp, edit.number, recordId});
    if (taken.next())
        throw DbError(office_texts::assessmentNumberTaken().arg(edit.number));

    QString set = QStringLiteral("NOSKP = ?, NOUSKP = ?, THSKP = ?, BLSKP = ?, HRSKP = ?, THBSKP = ?, BLBSKP = ?, "
                                 "HRBSKP = ?, row_version = row_version + 1");
    // The values follow the placeholders of the SET text one by one: the number twice, then the
    // two dates. The display period adds six to both sides, and the row id for the WHERE clause
    // must come last.
    QVariantList values{edit.number,  edit.number, assessed.year2, assessed.month,
                        assessed.day, due.year2,   due.month,      due.day};
    if (period) {
        set += QStringLiteral(", THMRE = ?, BLMRE = ?, HRMRE = ?, THARE = ?, BLARE = ?, HRARE = ?");
        values << from.year2 << from.month << from.day << to.year2 << to.month << to.day;
    }
    values << recordId;
    runSql(db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, set), values);
    // The key was read before the UPDATE, so it still holds the old number: a change from 12 to 15
    // is logged as NOSKP:12>15.
    SimpanHistoriProses(
        db, QStringLiteral("Ubah Ketetapan %1 NOSKP:%2>%3").arg(details(table, *key)).arg(key->number).arg(edit.number),
        operatorName, editAuditKind());
    tx.commit();
    return EditResult::Edited;
}

CancelResult cancelOutlook(const QSqlDatabase &db, const QString &table, qint64 recordId)
{
    requireTaxTable(table);
    const std::optional<RecordKey> key = readKey(db, table, recordId);
    if (!key || key->number <= 0)
        return CancelResult::NotIssued;
    // Only the row's own payment fields are looked at here, so the cancellation can still answer
    // Paid when its gate refuses.
    return key->paid ? CancelResult::Paid : CancelResult::Cancelled;
}

CancelResult cancelIssuedAssessment(const QSqlDatabase &db, const QString &table, qint64 recordId, bool deleteRecord,
                                    const QString &operatorName)
{
    requireTaxTable(table);
    Transaction tx(db);
    const money_gate::Passage gate = money_gate::enter(db, table, recordId, money_gate::Document::Assessment,
                                                       money_gate::Change::Cancel);
    // Read before the row is cancelled and perhaps deleted, because both audit texts are built
    // from it.
    const std::optional<RecordKey> key = readKey(db, table, recordId);
    if (!key)
        return CancelResult::NotIssued;
    // The answer of cancelAssessment comes before the gate's verdict. The refusals after it return
    // without a commit, so a cancel already carried out in this transaction must not be committed
    // on those paths.
    const CancelResult result = cancelAssessment(db, table, recordId);
    if (result != CancelResult::Cancelled)
        return result;
    // the gate decides: money received on the assessment (its interest alone included) keeps it
    if (gate.verdict == money_gate::Verdict::Refused)
        return gate.state == money_gate::State::Gone ? CancelResult::NotIssued : CancelResult::Paid;
    // the record goes with its SKPDKB too: not while money of it was received or it is under a plan
    if (deleteRecord && !money_gate::recordMayGo(db, table, recordId))
        return CancelResult::Paid;
    SimpanHistoriProses(db, QStringLiteral("Hapus Ketetapan ") + details(table, *key), operatorName, cancelAuditKind());
    // Both audit rows have the same kind; only the text tells the deletion from the cancellation.
    if (deleteRecord) {
        runSql(db, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {recordId});
        SimpanHistoriProses(db, QStringLiteral("Hapus Pendataan ") + details(table, *key), operatorName,
                            cancelAuditKind());
    }
    tx.commit();
    return result;
}
