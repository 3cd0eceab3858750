#pragma once
#include "assessment/assessment_store.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Corrections of an issued assessment, each in one transaction with its
// audit row, the record addressed by its row id in a tax table.

struct AssessmentEdit {
    int number = 0;
    QDate assessedOn;
    QDate dueOn;
    // the display period of an advertisement, when changed; other tables
    // have none and leave it out
    std::optional<QDate> shownFrom;
    std::optional<QDate> shownTo;
};

enum class EditResult {
    Edited,
    Paid,      // money was paid against the letter: refused, nothing written
    NotIssued, // not issued (cancelled or deleted meanwhile): nothing written
};

// Writes the new number and dates (and the display period) of an issued
// record of which nothing was received, its interest alone included (the
// record's money gate, taxrecord/money_gate.h, as for its cancel). A number
// above 0 that no other record of the table and period year holds is
// required, and storable dates; refusals throw DbError with the message for
// the operator.
EditResult editIssuedAssessment(const QSqlDatabase &db, const QString &table, qint64 recordId,
                                const AssessmentEdit &edit, const QString &operatorName);

// Cancels the assessment of the record (refused when this very record is
// paid), writes the audit row "Hapus Ketetapan ..." and, when asked, deletes
// the record with a second audit row "Hapus Pendataan ...", only while its
// money gate lets the record go (taxrecord/money_gate.h: its SKPDKB neither
// received money nor is under a plan; else Paid). NotIssued when nothing
// matched: nothing is written.
CancelResult cancelIssuedAssessment(const QSqlDatabase &db, const QString &table, qint64 recordId, bool deleteRecord,
                                    const QString &operatorName);

// What a cancellation of the record would meet now, read without writing:
// Cancelled when it may go ahead. The windows ask their questions on this;
// the cancellation checks again inside its transaction.
CancelResult cancelOutlook(const QSqlDatabase &db, const QString &table, qint64 recordId);

// The audit kind of a cancellation and of an edit.
QString cancelAuditKind();
QString editAuditKind();
