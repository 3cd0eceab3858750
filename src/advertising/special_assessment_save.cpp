/*
 * Saves one special assessment as a single transaction over the record, its history row and the
 * audit row. The checks run first, and each can end the save with its own result before anything
 * is posted. A database failure instead puts both datasets back and passes the error on. The
 * caller must have set the new values while both rows are still pending.
 */
#include "advertising/special_assessment_save.h"

#include "advertising/special_assessment_history.h"
#include "db/audit.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "taxrecord/edit_snapshot.h"
#include "taxrecord/keringanan_save.h"
#include "taxrecord/tax_record.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

bool numberTaken(const Dataset &record)
{
    const QSqlDatabase db = record.database();
    const QVariant thp = record.field(QStringLiteral("THP"));
    // the scope the assessment issuing takes its numbers under
    dialect::lockScope(db, QStringLiteral("sptre/nouskp/%1").arg(thp.toString()));
    // The record's own id is left out, so saving again under the number it already has is no
    // clash.
    return runSql(db, QStringLiteral("SELECT id FROM sptre WHERE THP = ? AND NOUSKP = ? AND id <> ?"),
                  {thp, record.field(QStringLiteral("NOUSKP")), record.field(QStringLiteral("id"))})
        .next();
}

} // namespace

SpecialAssessmentSaveResult saveSpecialAssessment(TaxRecord &record, SpecialAssessmentHistory &history,
                                                  const QString &auditText, const QString &operatorName)
{
    Dataset *recordQuery = record.query();
    if (recordQuery->state() != Dataset::State::Edit || !history.isOpen())
        throw DbError(QStringLiteral("sptre: no special assessment being recorded"));
    // Copied before the snapshots are taken, so a restored history row holds these values too.
    history.copyRecord(*recordQuery);
    // The record may already be posted when the history row or the audit fails. Both snapshots are
    // therefore taken while the rows are pending, so that the pair can go back together.
    const EditSnapshot recordBefore(recordQuery);
    const EditSnapshot historyBefore(history.query());
    try {
        Transaction tx(recordQuery->database());
        // The number is checked against the database under a lock that precedes the lookup, so two
        // savers of the same period year cannot both find it free.
        if (numberTaken(*recordQuery))
            return SpecialAssessmentSaveResult::NumberTaken;
        if (!history.claim())
            return SpecialAssessmentSaveResult::HistoryTaken;
        if (!stillUnpaid(record))
            return SpecialAssessmentSaveResult::Paid;
        record.requireOwnRowsKept();
        recordQuery->post();
        history.write();
        SimpanHistoriProses(auditText, operatorName, office_texts::auditUpdate());
        // Only this makes the three writes last; the earlier returns and the exceptions leave
        // without it.
        tx.commit();
    } catch (const DbError &) {
        recordBefore.restore();
        historyBefore.restore();
        throw;
    }
    return SpecialAssessmentSaveResult::Saved;
}
