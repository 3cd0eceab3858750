#pragma once
#include "taxrecord/return_settings.h"
#include "ui/tax_entry_window.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class Dataset;
class DateBox;

// The key of a tax record within its table. Readers take an empty HRP as 0.
struct TaxRecordKey {
    int nopok = 0; // taxpayer number
    int thp = 0;   // period year less 2000
    int blp = 0;   // period month
    int hrp = 0;   // period day; 0 for a monthly record

    // The key of a period chosen in a window; day 0 for a monthly record.
    static TaxRecordKey of(int nopok, const QDate &period, int day = 0);
};

// The tax record being edited, one row of one tax table, held in a dataset
// (the data module's ZQpendataan for the entry windows). It finds the record
// of a key, knows the record lock and the reminder placeholder, maps date
// triples, and saves the record together with its audit row.
class TaxRecord {
public:
    using SaveResult = RecordSaveResult;

    // table must be one of the tax tables; throws DbError otherwise.
    TaxRecord(Dataset *query, const QString &table);

    Dataset *query() const { return query_; }
    const QString &table() const { return table_; }

    // Opens the query on the rows of the key (the first is current); rows of
    // any location number KE are found.
    void find(const TaxRecordKey &key);
    bool isEmpty() const;

    // The current row's key.
    TaxRecordKey key() const;
    // Writes the key: NOPOK, THP and BLP, and HRP only for a daily record
    // (a monthly record keeps what HRP holds). KE is not written.
    void setKey(const TaxRecordKey &key, bool daily);

    // The record lock: a payment number NOSSP or an assessment number NOSKP
    // is filled, so the entry windows may no longer change the record.
    bool isLocked() const;
    // The current row is a reminder placeholder by the window's rule:
    // HRSPT 1, no monthly turnover, an accepted entry day and, when the rule
    // says so, the entry month equal to the period month.
    bool isPlaceholder(const PlaceholderRule &rule) const;
    // Leaves the current row, a placeholder, for the next save of a new
    // record of its key to remove inside that save's transaction, with an
    // audit row, while it is still an unlocked placeholder; until then it
    // stays. find() forgets it.
    void replaceOnSave();

    // The date of the triple TH<suffix>, BL<suffix>, HR<suffix>; invalid when
    // a part is empty or 0.
    QDate date(const QString &suffix) const;
    // Writes the triple; false (nothing written) for a date that cannot be
    // stored.
    bool setDate(const QString &suffix, const QDate &date);

    // Posts the record and writes the audit row (action "Input Data" for a
    // new record, "Update Data" for a changed one) in one transaction. A
    // changed record is written only while it is still unlocked; a new one
    // only while no record of its key exists. When the database fails the
    // record keeps its state and DbError is thrown. `alsoWrite` writes what
    // belongs to the record (the new record's row id is given) in the same
    // transaction; when it throws, nothing of the save remains. A changed
    // record keeps the account its slips or ledger rows stand on
    // (requireOwnRowsKept()). An empty
    // auditText writes no audit row (windows that keep none). The record's
    // turnover, tax, reduction and value figures are checked first
    // (stored_figures.h): one that cannot be stored throws DbError naming
    // it, and nothing is written. A changed record's figures change under
    // its money gate, only while nothing of its return was received (its
    // interest alone included): else Locked, and nothing is written.
    SaveResult save(const QString &auditText, const QString &operatorName,
                    const std::function<void(const QVariant &recordId)> &alsoWrite = {});
    // The last save removed the placeholder it replaced (replaceOnSave()).
    bool placeholderRemoved() const { return placeholderRemoved_; }

    // Why the record's figures (only those of `columns` when given) cannot be
    // stored as they stand (the check save() makes first); empty when they can.
    QString figuresRefusal(const QStringList &columns = {}) const;
    // Throws DbError with that refusal: for every write of the record.
    void requireFiguresStorable() const;
    // The names a window gives the record's figures, by column, where they
    // differ from those of the return windows: its refusals and the save's
    // then name the same box.
    void nameFigures(const QHash<QString, QString> &names) { figureNames_ = names; }

    // The record's slips and ledger rows belong to it by its key, location
    // and account alone (taxrecord/record_rows.h). While any stand on the
    // record as stored, an edit that would change those columns throws
    // DbError with the refusal; every save of a changed record checks it
    // inside its transaction, after it holds the row.
    void requireOwnRowsKept() const;

    // SQL condition of an unlocked record.
    static QString unlockedCondition();

private:
    bool stillUnlocked(const QVariant &id) const;
    bool keyTaken() const;
    // The placeholder's delete and audit row, in the caller's transaction.
    bool deletePlaceholder(const QVariant &id, const TaxRecordKey &key, const QString &operatorName) const;

    Dataset *query_;
    QString table_;
    // the placeholder the next save of a new record replaces
    QVariant replacedId_;
    TaxRecordKey replacedKey_;
    bool placeholderRemoved_ = false;
    QHash<QString, QString> figureNames_;
};

// The date boxes of a window and the date triples they show, by suffix.
using DateColumns = QList<QPair<DateBox *, const char *>>;

// Shows each triple of the record in its box; a date the record does not
// hold is shown empty, so a save does not give it another record's date.
void showDates(const TaxRecord &record, const DateColumns &dates);
// Writes each box that holds a date into its triple.
void writeDates(TaxRecord &record, const DateColumns &dates);

// Writes the taxpayer's identity (PR, GOL, district KEC and sub-district
// KEL) into the record.
void writeTaxpayerColumns(Dataset *record, const Dataset &taxpayer);
// The identity, and the record's tax as the assessed amounts RPSKP, RPSSKP.
void writeTaxpayerIdentity(Dataset *record, const Dataset &taxpayer);

// The audit text of an entered return: the account's name, the period and
// the taxpayer's full number, after `prefix`.
QString entryAuditText(const Dataset &record, const QString &accountName,
                       const QString &prefix = QStringLiteral("Entri data Pendataan "));
