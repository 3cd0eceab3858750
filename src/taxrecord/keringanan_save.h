#pragma once
#include <QString>

class ReductionHistory;
class TaxRecord;

// Inside the saving transaction: holds the record until the transaction
// ends, provided it is still unpaid (NOSSP empty) and the money gate lets its
// tax change (nothing of its return, its STPD or its SKPDKB received, no
// plan); an assessed record counts as unpaid. Throws DbError when the record
// is gone.
bool stillUnpaid(const TaxRecord &record);

enum class ReductionSaveResult {
    Saved,
    Paid,         // paid meanwhile, or money taken on it: nothing was written
    HistoryTaken, // another workstation recorded the first reduction of this period meanwhile: nothing was written
};

// Writes a reduction: the tax record being edited (only while it is still
// unpaid; an assessed record may be reduced), its history row, copied from
// the record, and the audit row with the action "Update Data", all in one
// transaction. When the database fails nothing is written, both rows keep
// their state and values for another try, and DbError is thrown; so it is,
// before anything is written, for a figure of either row that cannot be
// stored, naming it.
ReductionSaveResult saveReduction(TaxRecord &record, ReductionHistory &history, const QString &auditText,
                                  const QString &operatorName);
// The same for a window that keeps no history row (`history` null).
ReductionSaveResult saveReduction(TaxRecord &record, ReductionHistory *history, const QString &auditText,
                                  const QString &operatorName);
