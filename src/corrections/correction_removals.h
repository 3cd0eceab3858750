#pragma once
#include <QString>
#include <QVariant>

// The super-administrator's removals from one tax record, addressed by its
// table and row id. Each runs in one transaction on conn_record: the test
// (part of its statement), the statements and the audit row commit together
// or not at all. The record's slips and ledger rows are those of its full
// key (location included, empty read as 0) and its account, so another tax
// of the taxpayer, period and location keeps its own (taxrecord/record_rows.h),
// that belong to the record's own payment (AYSU empty); underpayment and
// instalment payments are left to their own tools. The record's own removal
// is kept back by any slip or ledger row of it, whatever payment it is.
enum class Removal {
    Record,     // "&Hapus Pendataan": the record itself
    Assessment, // "Hapus Ketetapan": the assessment columns
    Slips,      // "Hapus SSPD": the unvalidated slips and the payment columns
    BankRows,   // "Hapus Setoran Bank": the ledger rows, the slips and the payment columns
    // The underpayment assessment (SKPDKB) side of the record; the payment
    // removals give the record back its own payment from the slip left.
    Underpayment,         // "Hapus Ketetapan SKPDKB": the audit and SKPDKB columns
    UnderpaymentSlips,    // "Hapus SSPD SKPDKB": the SKPDKB slips
    UnderpaymentBankRows, // "Hapus Setoran Bank SKPDKB": the SKPDKB ledger rows and slips
};

struct RemovalResult {
    enum class Outcome {
        Removed,
        Refused,    // the record's state forbids it; nothing written
        Gone,       // no record of that id any more
        NotAllowed, // the operator lacks the right
        Changed,    // another workstation saved the record since it was shown; nothing written
    };
    Outcome outcome;
    QString message; // for the operator; empty when removed
};

// True when the logged-in operator holds the right "admin" 7.
bool operatorMayCorrect();

// Runs the removal with its audit row (operatorName as the operator).
// table must be a tax table. Every removal raises the record's row_version,
// so a window that loaded the record before cannot save it back; given the
// version the grid showed, a record saved since is refused (Changed).
// Throws DbError when the database fails; the transaction is rolled back
// then.
RemovalResult removeFromRecord(Removal removal, const QString &table, const QVariant &id, const QString &operatorName,
                               const QVariant &shownVersion = QVariant());

// Why the SKPDKB cannot be cancelled now (paid, under instalments, or no
// SKPDKB any more); empty when it can. Writes nothing. Throws DbError.
QString underpaymentCancelRefusal(const QString &table, const QVariant &id);

// Which removals the record allows now: the assessment while it has an
// assessment number; the slips while it has a payment number and none of
// its ledger rows; the ledger rows while it has a payment number and ledger
// rows. The SKPDKB cancellation while it has an SKPDKB number; the SKPDKB
// slips while it has a payment number, SKPDKB slips and no SKPDKB ledger
// rows; the SKPDKB ledger rows while it has a payment number and SKPDKB
// ledger rows. A record that is gone allows none. Throws DbError.
struct RemovalButtons {
    bool record = false;
    bool assessment = false;
    bool slips = false;
    bool bankRows = false;
    bool underpayment = false;
    bool underpaymentSlips = false;
    bool underpaymentBankRows = false;

    bool allows(Removal removal) const;
};
RemovalButtons enablingRule(const QString &table, const QVariant &id);
