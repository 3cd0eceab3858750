#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QVariant>

class Dataset;

// The history of the special supplementary assessments of advertising: one
// refhistskpdkhusus row per assessed record (by the record's row id), made
// by the first special assessment with the tax before it and edited by later
// ones. Held in a dataset (the data module's ZQkeringananpajak) from loading
// the record until the save writes it.
class SpecialAssessmentHistory {
public:
    explicit SpecialAssessmentHistory(Dataset *query);

    Dataset *query() const { return query_; }

    // Opens the record's row in edit, or appends one with the record's tax
    // as the full assessment. Either way the register and letter numbers
    // start as the record's NOUSKP. Throws DbError.
    void open(const Dataset &record);
    // Drops the row's unsaved changes and closes the dataset.
    void close();
    bool isOpen() const;

    QVariant field(const char *name) const;
    void setField(const char *name, const QVariant &value);
    // The amounts of a computation: the full assessment, the amount paid
    // before and the new assessment.
    void setAmounts(const Decimal &full, const Decimal &paid, const Decimal &net);
    void setAssessedOn(const QDate &date);
    // Copies the saved record's key, taxpayer group, account parts and audit
    // date and number.
    void copyRecord(const Dataset &record);

    // Inside the saving transaction: serialises the writers of this record
    // and tells whether a new row may still be appended.
    bool claim();
    // Writes the row inside the caller's transaction. Throws DbError.
    void write();

private:
    Dataset *query_;
    QVariant recordId_;
};
