#pragma once
#include "common/decimal.h"
#include "db/db_error.h"
#include "letters/instalment_decision.h"
#include "letters/instalment_plan.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Where instalment plans and decisions are kept. A plan (the terms in
// `angsur`) belongs to a taxpayer's period in one tax table and serves every
// location of that period; the decision columns are written on every record
// of the period that has an underpayment assessment. Every write joins the
// caller's transaction (or runs in its own when there is none), so a save
// that replaces the plan, writes the decision and its audit row is one unit.

struct PlanPeriod {
    QString table; // a tax table
    int nopok = 0;
    int thp = 0; // year less 2000
    int blp = 0;
};

struct StoredTerm {
    qint64 id = 0;
    int term = 0;      // KE
    QDate due;         // THBSKP, BLBSKP, HRBSKP; invalid when not stored
    Decimal principal; // RPANG
    Decimal interest;  // RPBUNGA, 0 when empty
    Decimal rpskp;     // RPSKP
    Decimal paid;      // RPSET, 0 when empty
};

struct StoredPlan {
    QList<StoredTerm> terms; // in term order
    Decimal principalSum;
    Decimal interestSum;
    Decimal paidSum;

    bool isEmpty() const { return terms.isEmpty(); }
    bool hasPayments() const { return paidSum > Decimal(); }
};

// The plan of the period, its terms in order with their sums.
StoredPlan readPlan(const QSqlDatabase &db, const PlanPeriod &period);

// A record of the period with an underpayment assessment, as loaded.
struct PeriodRecord {
    qint64 id = 0;
    int ke = 0;
    qint64 noang = 0; // the stored decision number, 0 for none
    QVariant version; // row_version when loaded
};

// The records of the period that have an underpayment assessment (THKB not
// empty or 0), by location then row id. Throws DbError for a table that is
// not a tax table.
QList<PeriodRecord> periodRecords(const QSqlDatabase &db, const PlanPeriod &period);

// Thrown, with the office's message and the paid sum, when a plan with a
// paid term would be replaced. Nothing is written.
class PlanHasPayments : public DbError {
public:
    explicit PlanHasPayments(const Decimal &paid);
    Decimal paid() const { return paid_; }

private:
    Decimal paid_;
};

// "Angsuran SKP Sudah pernah Diinputkan.... Dan Sudah ada Pembayaran Sebesar "
// and the paid sum.
QString planHasPaymentsText(const Decimal &paid);

// An SKPDKB of which money was received (its interest and penalty alone
// included) is not put under a plan.
QString underpaymentReceivedText();

// What every term row of a new plan carries beside its own figures.
struct PlanRowSource {
    QSqlRecord record;        // the first record of the period with an assessment
    QString name;             // BNAMA of the taxpayer, empty when unregistered
    QString address;          // BAL
    QVariantList account;     // PEND, PAD, PJK, AYT, JEN of the business type; empty for none
    QDate decidedOn;          // THSKP.. and THESKP..
    bool withInterest = true; // the first version leaves RPBUNGA empty
};

// PEND, PAD, PJK, AYT and JEN of the account of the taxpayer's business type
// (the register's BBU); empty when the register or the chart has none.
QVariantList businessTypeAccountKey(const QSqlDatabase &db, int nopok);

// Replaces the plan of the period by `terms`: refuses with PlanHasPayments
// when a stored term is paid, otherwise deletes every stored term and inserts
// the new ones. Throws DbError for a decision date that cannot be stored;
// on any failure the caller's transaction rolls back and the old plan stays.
void replaceUnpaidPlan(const QSqlDatabase &db, const PlanPeriod &period, const QList<PlanTerm> &terms,
                       const PlanRowSource &source);

// Which decision columns a save writes: the first version writes neither the
// extra interest nor the principal total.
enum class DecisionColumns { WithExtraInterest, TermsOnly };

// The number the decision of the period is stored under, taken inside the
// caller's transaction under the lock of its numbering (the period's table
// and year; advertising decisions share the hotel numbering, letter_numbers.h):
// a period already holding a number keeps it; otherwise `shown` when no
// other period of the numbering holds it; otherwise, when the window proposed
// `shown` and the operator did not type it, the next free number; a typed
// number held elsewhere is refused with DbError.
qint64 takeDecisionNumber(const QSqlDatabase &db, const PlanPeriod &period, qint64 shown, bool typed);

// Writes the decision columns on every record of `records` (each by row id
// and its loaded version), numbered `values.number`. Throws SaveConflict when
// another workstation saved one of them since it was loaded, DbError when one
// is gone.
void writeDecisionColumns(const QSqlDatabase &db, const QString &table, const QList<PeriodRecord> &records,
                          const DecisionValues &values, DecisionColumns columns);

// One decision save: the plan replaced, the number taken, the decision
// columns written on the loaded records and the audit row, in one
// transaction, under the money gate of every record (taxrecord/money_gate.h):
// an SKPDKB no longer issued is refused with underpaymentNotIssued, one of
// which money was received with underpaymentReceivedText. An empty `terms` keeps the stored plan as it is. Returns the
// number stored; on any failure nothing is written.
struct DecisionSave {
    PlanPeriod period;
    QList<PeriodRecord> records; // as loaded
    QList<PlanTerm> terms;
    PlanRowSource source;
    DecisionValues values; // its number as shown
    bool numberTyped = false;
    DecisionColumns columns = DecisionColumns::WithExtraInterest;
};
qint64 saveInstalmentDecision(const QSqlDatabase &db, const DecisionSave &save, const QString &operatorName);
