#pragma once
#include "common/decimal.h"
#include "taxrecord/tax_record.h"

#include <QDate>

#include <optional>

class Dataset;

// The reduction history of the tax records: one row of refhistkeringanan per
// reduced record, appended by its first reduction and changed by every later
// one, so that the amounts before the first reduction are kept. Held in a
// dataset (the data module's ZQkeringananpajak) whose row the reduction
// window's boxes edit until the save writes it.
class ReductionHistory {
public:
    // How a reduction window finds the row of its record.
    enum class Match {
        Month,    // taxpayer, period year and month: entertainment, parking, groundwater
        Location, // taxpayer, period year and location number KE
        // The record's whole key (taxpayer, period year, month, day and
        // location number KE) and the tax kind AYT: advertising, whose yearly
        // and daily records of one location each keep a row of their own.
        Record,
    };

    // `taxKind`: the AYT the rows of Match::Record belong to.
    ReductionHistory(Dataset *query, Match match, int taxKind = 0);

    Dataset *query() const { return query_; }

    // Opens the row of the record's key (of location `ke` for Match::Location
    // and Match::Record)
    // in edit; appends a new row when there is none. Throws DbError.
    void open(const TaxRecordKey &key, int ke = 0);
    // Drops the row's unsaved changes and closes the dataset.
    void close();
    // The row is open for a reduction (edit or insert).
    bool isOpen() const;
    // The row is new: the record has not been reduced before.
    bool isNew() const;

    // The amounts before the reduction, kept only by a new row: the late
    // interest BULAMA (none for advertising) and the tax RPLAMA.
    void setBefore(const std::optional<Decimal> &interest, const Decimal &tax);
    // The amounts after a recomputation: the reduction RPRING, the late
    // interest BUBARU (none for advertising) and the tax RPBARU.
    void setAfter(const Decimal &reduction, const std::optional<Decimal> &interest, const Decimal &tax);
    // The date of the reduction; an invalid date leaves the row's date.
    void setDate(const QDate &date);
    // Copies the reduced record's key, taxpayer group, account parts, audit
    // date and number and, except for advertising, its audit tax PAJAKP and
    // reduction percent PCRING.
    void copyRecord(const Dataset &record);

    // Why the row's figures (the registration number, the percent, the
    // amounts before and after) cannot be stored; empty when they can.
    QString figuresRefusal() const;

    // Inside the saving transaction, before anything is written: serialises
    // the writers of this row's key and tells whether a new row may still be
    // appended (false: another workstation appended it meanwhile).
    bool claim();
    // Writes the row inside the caller's transaction: a new row is inserted,
    // an existing one updated without its amounts before the reduction.
    // Throws DbError.
    void write();

private:
    void set(const char *column, const QVariant &value);
    QString lockScope() const;
    // The conditions that find the row, each with its value.
    QList<QPair<QString, QVariant>> keyConditions() const;
    QString keyWhere() const;

    Dataset *query_;
    Match match_;
    int taxKind_ = 0;
    TaxRecordKey key_;
    int ke_ = 0;
};
