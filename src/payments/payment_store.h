#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Values of one row, by column name, in the order they are written. A
// Decimal value is bound as its exact text; a null QVariant leaves the
// column empty.
using RowValues = QList<QPair<QString, QVariant>>;

// Writes a column of the row, replacing the value it already holds.
void setRowValue(RowValues &row, const QString &column, const QVariant &value);

// The payment group of a tax record, as a payment writes it.
struct PaymentGroup {
    QString nossp;     // slip number typed by the operator
    QDate paidOn;      // THSSP, BLSSP, HRSSP
    QDate enteredOn;   // THESSP, BLESSP, HRESSP
    Decimal principal; // RPSSP: PAJAK, or PAJAKP for an underpayment assessment
    QString tpset;     // place of payment, "B" or "K"
    QString nosstp;    // slip number of a collection-letter payment (may be empty)
    QString noskb;     // slip number of an underpayment-assessment payment (may be empty)
};

// How a payment decides that its record is not yet paid.
enum class UnpaidTest {
    PrincipalEmpty,       // returns, assessments, collection letters: its own tax unpaid
    NoUnderpaymentBooked, // underpayment assessments: its SKPDKB unpaid
                          // (both as taxrecord/record_money.h reads them)
};

// Writes of the payment windows: slips (setbpd), ledger rows (seto) and the
// payment group of a tax record. Every write is bound, names columns only from
// the fixed lists, and joins the transaction open on the connection, so one
// user action commits all of its rows or none. Database failures throw DbError.
class PaymentStore {
public:
    explicit PaymentStore(const QSqlDatabase &db);

    // Appends one row and returns its row id. An unknown column throws DbError.
    qint64 appendSlip(const RowValues &slip);
    qint64 appendLedgerRow(const RowValues &row);
    qint64 appendBankDeposit(const RowValues &row); // bankbkp

    // Moves ledger rows an operator replaces into historypenghapusansetoran
    // (each copy keeps its seto id) and deletes them; returns how many moved.
    int moveLedgerRowsToHistory(const QList<qint64> &ledgerIds);
    // The same for treasurer's deposit rows (bankbkp into historypenghapusanbankbkp).
    int moveBankDepositsToHistory(const QList<qint64> &depositIds);

    // Stamps a slip as validated by the bank teller (BPD "Y", the teller's
    // stamp, the day as "yyMMdd") while it is not yet validated; false when
    // another workstation validated it first.
    bool stampValidation(qint64 slipId, const QString &tellerStamp, const QDate &day);

    // Writes the payment group of the record `recordId` of a tax table while
    // the record is still unpaid by `test`; false when it was paid meanwhile.
    // An underpayment writes only its number NOSKB, never the record's own
    // payment (number, dates, RPSSP, place), which belongs to the record's own
    // tax; write it before appending the payment's slip or rows, which the
    // test would otherwise find.
    bool writePaymentGroup(const QString &table, qint64 recordId, const PaymentGroup &group, UnpaidTest test);

private:
    qint64 append(const QString &table, const QStringList &allowed, const RowValues &row);
    int moveToHistory(const QString &table, const QString &history, const QString &idColumn, const QStringList &columns,
                      const QList<qint64> &ids);

    QSqlDatabase db_;
};

// The counter stamp NMUK: "BKP", five blanks, the operator, two blanks and the
// server time as "dd:MM:yyhh:mm:ss".
QString counterStamp(const QString &operatorName, const QDateTime &serverTime);
// The bank teller's stamp KET of the ledger rows: "BPDB", two blanks, the
// operator, two blanks, the server time as "hh:mm" and four blanks.
QString bankStamp(const QString &operatorName, const QDateTime &serverTime);
