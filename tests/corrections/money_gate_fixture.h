/*
 * Builds the inputs for changing one record's money: a payment entry, a term payment and an
 * instalment decision. addIssuedRecord has to run first, because recordNow and decisionOf read the
 * row it writes. An entry carries the record as it was shown, so a test can change the table
 * afterwards and then submit the older view. Comparing moneySnapshot before and after tells
 * whether anything was written.
 */
#pragma once
#include "corrections_fixture.h"

#include "corrections/correction_removals.h"
#include "letters/instalment_payment.h"
#include "letters/instalment_plan.h"
#include "letters/instalment_store.h"
#include "letters/letter_record.h"
#include "letters/underpayment_letter.h"
#include "payments/counter_payment.h"
#include "payments/penalty_only_payment.h"
#include "payments/transfer_payment.h"
#include "taxrecord/money_gate.h"

// One hotel record of taxpayer 1001 (March 2025, location 1) with its own
// tax of 1000 under assessment 5 and an SKPDKB 7 of 500 (515 with its
// interest of 15), and the changes of its money as the windows make them.
namespace money_gate_fixture {

using namespace corrections_fixture;

// A fixed time keeps the entry dates and the server time the same in every run.
inline const QDateTime kNow(QDate(2025, 8, 20), QTime(10, 0));

// Writes the taxpayer as well as the record, with the group, district and sub-district that
// addRecord uses by default. Returns the record's row id.
inline QVariant addIssuedRecord()
{
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BKEC, BKEL) VALUES (1001, 'P', 3, 'HOTEL', 2, 5)");
    return addRecord({{"NOSKP", 5},
                      {"NOUSKP", 5},
                      {"RPSKP", 1000},
                      {"THSKP", 25},
                      {"BLSKP", 5},
                      {"HRSKP", 2},
                      {"THBSKP", 25},
                      {"BLBSKP", 6},
                      {"HRBSKP", 2},
                      {"NOKB", 7},
                      {"THKB", 25},
                      {"BLKB", 7},
                      {"HRKB", 1},
                      {"PAJAKP", 500},
                      {"RPKB", 515},
                      {"BUKB", 15},
                      {"THBKB", 25},
                      {"BLBKB", 8},
                      {"HRBKB", 1}});
}

// Reads the table on every call, so a record fetched earlier does not follow later changes.
inline QSqlRecord recordNow(const QVariant &id)
{
    return loadLetterRecord(recordDb(), QStringLiteral("sptht"), id.toLongLong());
}

// A payment entry of `kind` on the record a window showed.
inline PaymentEntry paymentOf(const QSqlRecord &shown, PaymentKind kind, const Decimal &principal,
                              const Decimal &taken = {})
{
    // Total equals principal, so the entry carries no interest or penalty unless the test sets it
    // afterwards.
    PaymentEntry entry;
    entry.table = QStringLiteral("sptht");
    entry.recordId = shown.value(QStringLiteral("id")).toLongLong();
    entry.kind = kind;
    entry.nossp = QStringLiteral("SSP-9");
    entry.enteredOn = entry.depositOn = kNow.date();
    entry.amounts.principal = entry.amounts.total = principal;
    entry.amounts.taken = taken;
    entry.operatorName = QStringLiteral("Kasir");
    entry.serverTime = kNow;
    entry.shown = shown;
    return entry;
}

// Term `ke` of the plan of the record's period; paid when `paid`.
inline qint64 addTerm(int ke, bool paid)
{
    // The due month is 8 + ke: term 1 falls in September and term 4 in December, so ke has to stay
    // within 1 to 4 for a real month.
    NamedValues term{{"TABEL", "sptht"}, {"NOPOK", 1001},    {"THP", 25},    {"BLP", 3},     {"HRP", 0},
                     {"KE", ke},         {"PR", "P"},        {"GOL", 3},     {"KEC", 2},     {"KEL", 5},
                     {"PEND", 4},        {"PAD", 1},         {"PJK", 1},     {"AYT", 1},     {"JEN", 1},
                     {"THBSKP", 25},     {"BLBSKP", 8 + ke}, {"HRBSKP", 10}, {"RPANG", 250}, {"RPBUNGA", 0},
                     {"RPSKP", 515}};
    // RPSET equals RPANG, 250, so the term counts as paid in full.
    if (paid)
        overrideValues(term, {{"RPSET", 250}, {"NOSET", "ANG-1"}, {"THSET", 25}, {"BLSET", 8}, {"HRSET", 5}});
    insertRow("angsur", term);
    return scalar("SELECT MAX(id) FROM angsur").toLongLong();
}

// NULL and 0 both count as unpaid. With no unpaid term left MIN gives NULL, which comes back as 0.
inline qint64 firstUnpaidTerm()
{
    return scalar("SELECT MIN(id) FROM angsur WHERE COALESCE(RPSET, 0) = 0").toLongLong();
}

inline TermPaymentEntry termPayment(qint64 termId)
{
    TermPaymentEntry e;
    e.termId = termId;
    e.noset = QStringLiteral("ANG-9");
    e.paidOn = e.enteredOn = kNow.date();
    e.operatorName = QStringLiteral("Kasir");
    e.serverTime = kNow;
    return e;
}

// The same taxpayer, year and month as the record from addRecord, so the plan and the record meet.
inline const PlanPeriod kPeriod{QStringLiteral("sptht"), 1001, 25, 3};

// The decision window's save of a plan of `terms` terms, loaded now.
inline DecisionSave decisionOf(int terms)
{
    // Terms fall on the 10th from October 2025 on, in month 9 + ke, so three terms end in December
    // and a fourth would have no valid date.
    DecisionSave save;
    save.period = kPeriod;
    save.records = periodRecords(recordDb(), kPeriod);
    for (int ke = 1; ke <= terms; ++ke)
        save.terms << PlanTerm{ke, QDate(2025, 9 + ke, 10), Decimal(100), Decimal()};
    save.source.record = recordNow(save.records.value(0).id);
    save.source.decidedOn = QDate(2025, 8, 20);
    DecisionInput input;
    input.terms = terms;
    // 515 is the RPKB that addIssuedRecord stores.
    input.principalTotal = Decimal(515);
    input.decidedOn = QDate(2025, 8, 20);
    input.number = 1;
    save.values = decisionValues(input);
    return save;
}

// What any change of the record's money writes, to see that a refused one
// wrote nothing.
inline QStringList moneySnapshot()
{
    // The sptht values come from the first row the query returns, so the snapshot is meant for a
    // table with one record. NULL and 0 look the same in it.
    return {scalar("SELECT COUNT(*) FROM setbpd").toString(),
            scalar("SELECT COUNT(*) FROM seto").toString(),
            scalar("SELECT COUNT(*) FROM angsur").toString(),
            scalar("SELECT COUNT(*) FROM angsur WHERE COALESCE(RPSET, 0) > 0").toString(),
            scalar("SELECT COALESCE(NOKB, 0) FROM sptht").toString(),
            scalar("SELECT COALESCE(NOSKP, 0) FROM sptht").toString(),
            scalar("SELECT COALESCE(NOANG, 0) FROM sptht").toString(),
            scalar("SELECT COALESCE(RPSSP, 0) FROM sptht").toString(),
            scalar("SELECT COUNT(*) FROM tblhistoriproses").toString()};
}

} // namespace money_gate_fixture
