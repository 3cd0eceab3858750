#pragma once
#include <QString>

class SpecialAssessmentHistory;
class TaxRecord;

enum class SpecialAssessmentSaveResult {
    Saved,
    Paid,         // paid meanwhile: nothing was written
    NumberTaken,  // the register number belongs to another record of the period year: nothing was written
    HistoryTaken, // another workstation recorded the first special assessment of this key meanwhile
};

// Writes a special supplementary assessment: the advertising record being
// edited with its new tax and assessment group (only while it is still
// unpaid, its register number NOUSKP free in sptre for the period year), its
// history row copied from the record, and the audit row, in one transaction.
// When the database fails nothing is written, both rows keep their state and
// values for another try, and DbError is thrown.
SpecialAssessmentSaveResult saveSpecialAssessment(TaxRecord &record, SpecialAssessmentHistory &history,
                                                  const QString &auditText, const QString &operatorName);
