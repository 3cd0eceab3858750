/*
 * Builds two chains of demo letters and payments in which each step works on what the step before
 * stored. Hotel returns receive an underpayment assessment, and the first one also an instalment
 * plan with one term paid; billboards receive a guarantee, and the first one also a rental. The
 * helpers pass ids rather than rows and read the record again, so that amounts and row versions
 * are those of the latest save. Dates count back from the end of the demo month. A refused save
 * throws, which leaves before the single commit.
 */
#include "app/demo_letters.h"

#include "app/demo_returns.h"
#include "app/demo_staff.h"
#include "app/demo_tax_objects.h"
#include "common/date_triple.h"
#include "db/db_error.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "guarantees/guarantee_amounts.h"
#include "guarantees/guarantee_bank.h"
#include "guarantees/guarantee_counter.h"
#include "guarantees/guarantee_records.h"
#include "guarantees/rental_bank.h"
#include "guarantees/rental_counter.h"
#include "guarantees/rental_records.h"
#include "guarantees/rental_rent.h"
#include "letters/instalment_decision.h"
#include "letters/instalment_payment.h"
#include "letters/instalment_plan.h"
#include "letters/instalment_store.h"
#include "letters/letter_amounts.h"
#include "letters/letter_numbers.h"
#include "letters/underpayment_letter.h"
#include "payments/slip_validation.h"
#include "taxrecord/return_settings.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The table name is put into the text because SQL cannot bind an identifier; callers pass fixed
// names. If no count comes back the answer is false, so the caller adds nothing.
bool isEmpty(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return q.next() && q.value(0).toInt() == 0;
}

// Turns a missing slip into an error, so that the validation after it never runs on an invented
// id.
qlonglong slipIdOf(const std::optional<QSqlRecord> &slip)
{
    if (!slip)
        throw DbError(QStringLiteral("Slip demo tidak tersimpan."));
    return slip->value(QStringLiteral("id")).toLongLong();
}

// A hotel return of last year with an audit that found more tax: the return
// saved as the hotel window saves it, then the underpayment assessment as the
// letter window writes it, numbered as it numbers it.
qlonglong addUnderpayment(const QSqlDatabase &db, const DemoTaxpayer &t, int i, const QDate &today)
{
    // The index picks the month of last year: i = 0 is January, i = 2 is March.
    const QDate period(today.year() - 1, 1 + i % 12, 1);
    // The turnover rises with the index, from 15,000,000 for i = 0 to 20,000,000 for i = 2, and
    // the return comes in on the 10th of the following month.
    const qint64 id = saveDemoReturn(db, hotelReturnSettings(), t.nopok, period, Decimal(15000000 + 2500000 * i),
                                     period.addMonths(1).addDays(9));
    // Read after the save, because both the stored tax and the row version are needed below.
    const QSqlRecord r = demoRecord(db, QStringLiteral("sptht"), id);
    const Decimal pajak = Decimal::fromVariant(r.value(QStringLiteral("PAJAK"))).value_or(Decimal());
    // The audited tax is the return's own tax plus 800,000, so the audit finds a shortfall
    // whatever the return came to. The third part grows with the index: 46,000 for i = 0 and
    // 138,000 for i = 2.
    const UnderpaymentParts parts{pajak + Decimal(800000), Decimal(), Decimal(46000 * (1 + i)), Decimal(200000)};
    UnderpaymentLetter letter;
    letter.noper = QStringLiteral("LHP/%1/%2").arg(i + 1).arg(today.year());
    letter.audited = today.addDays(-40);
    letter.pajakp = parts.pajakp;
    letter.bukb = parts.bukb;
    letter.nakb = parts.nakb;
    // The total comes from the same parts as the single amounts, so the letter adds up.
    letter.rpkb = underpaymentTotal(parts);
    letter.nokb = proposeLetterNumber(
        db, {LetterNumberKind::Underpayment, QStringLiteral("sptht"), period.year() - 2000, 0});
    // With a demo month ending on 30 April, the audit is dated 21 March, the letter 31 March and
    // the due date 29 April. addPlan later reads this due date back from the record.
    letter.letterDate = today.addDays(-30);
    letter.dueDate = today.addDays(-1);
    letter.firstMonth = 1;
    letter.lastMonth = period.month();
    letter.loadedVersion = r.value(QStringLiteral("row_version"));
    saveUnderpaymentLetter(db, QStringLiteral("sptht"), id, letter, kDemoClerk);
    return id;
}

// The first term paid at the counter as the instalment payment window pays
// it, and its slip validated by the bank.
void payFirstTerm(const QSqlDatabase &db, qlonglong termId, const QDate &day)
{
    const QSqlRecord term = demoRecord(db, QStringLiteral("angsur"), termId);
    // The lookup by taxpayer, period and term number is needed for the account name, which the
    // payment entry must carry.
    const TermLookup found = lookUpTerm(db, term.value("NOPOK").toInt(), term.value("THP").toInt(),
                                        term.value("BLP").toInt(), term.value("KE").toInt());
    TermPaymentEntry entry;
    entry.termId = termId;
    // Built from the term's id, so that terms do not share a number; the slip is found by this
    // number below.
    entry.noset = QStringLiteral("A-%1").arg(termId);
    entry.paidOn = day;
    entry.enteredOn = day;
    // Worked out for the same moment as serverTime, so that the penalty belongs to the time of
    // payment.
    entry.penalty = unpaidTermAmounts(term, demoTime(day, 9)).penalty;
    entry.accountName = found.accountName;
    entry.operatorName = kDemoCashier;
    entry.serverTime = demoTime(day, 9);
    if (saveCounterTermPayment(db, entry) != TermSaveResult::Saved)
        throw DbError(QStringLiteral("Angsuran demo %1 tidak tersimpan.").arg(entry.noset));
    QSqlQuery own;
    QSqlQuery &slip = runKept(
        own, db, QStringLiteral("SELECT id FROM setbpd WHERE NOSSP = ? AND AYSU = 'A' ORDER BY id"), {entry.noset});
    // A slip that was not written and a validation that was refused end in the same error. The
    // bank validates at 10, one hour after the payment.
    if (!slip.next()
        || !validateSlip(db, slip.value(0).toLongLong(), SlipValidation::Bank, kDemoTeller, demoTime(day, 10)))
        throw DbError(QStringLiteral("Validasi angsuran demo %1 gagal.").arg(entry.noset));
}

// A decided plan of three terms on the underpayment assessment, saved as the
// decision window saves it, the first term paid at the counter and validated
// by the bank.
void addPlan(const QSqlDatabase &db, qlonglong recordId, const QDate &today)
{
    const QSqlRecord r = demoRecord(db, QStringLiteral("sptht"), recordId);
    // Dereferenced without a check, so the record must already carry its assessment total;
    // addUnderpayment has to run first.
    const Decimal rpkb = *Decimal::fromVariant(r.value(QStringLiteral("RPKB")));
    const QDate assessmentDue = GabungTanggal(r.value("THBKB"), r.value("BLBKB"), r.value("HRBKB"));
    const ExtraInterest extra = extraInterest(rpkb, assessmentDue, QDateTime(today, QTime(9, 0)));
    PlanInput input;
    // Three terms, applied for two days before the assessment falls due. The first term is due
    // four days before payFirstTerm pays it, so it is paid late.
    input.terms = 3;
    input.principalTotal = extra.principalTotal;
    input.firstDue = today.addDays(-5);
    input.appliedOn = today.addDays(-3);
    input.assessmentDue = assessmentDue;
    const InstalmentPlan plan = instalmentPlan(input);
    if (!plan.ok())
        throw DbError(plan.error);

    DecisionSave save;
    save.period = {QStringLiteral("sptht"), r.value("NOPOK").toInt(), r.value("THP").toInt(), r.value("BLP").toInt()};
    save.records = periodRecords(db, save.period);
    save.terms = plan.terms;
    save.source.record = r;
    QSqlQuery taxpayer = runSql(db, QStringLiteral("SELECT BNAMA, BAL FROM wpr WHERE NOPOK = ?"), {save.period.nopok});
    // If the taxpayer is not in the register, the name and address stay unset and the decision is
    // still saved.
    if (taxpayer.next()) {
        save.source.name = taxpayer.value(0).toString();
        save.source.address = taxpayer.value(1).toString();
    }
    save.source.account = businessTypeAccountKey(db, save.period.nopok);
    save.source.decidedOn = today.addDays(-2);
    const LetterNumberScope scope{LetterNumberKind::InstalmentDecision, QStringLiteral("sptht"), save.period.thp, 0};
    save.values = decisionValues({input.terms, extra.extra, extra.principalTotal, save.source.decidedOn,
                                  proposeLetterNumber(db, scope), input.appliedOn});
    if (!save.values.ok())
        throw DbError(save.values.error);
    saveInstalmentDecision(db, save, kDemoClerk);

    // The term ids are not returned by the save, so the first term is looked up by its record's
    // key and KE = 1.
    QSqlQuery first = runSql(db,
                             QStringLiteral("SELECT id FROM angsur WHERE TABEL = 'sptht' AND NOPOK = ? AND THP = ? "
                                            "AND BLP = ? AND KE = 1"),
                             {save.period.nopok, save.period.thp, save.period.blp});
    if (!first.next())
        throw DbError(QStringLiteral("Angsuran demo tidak tersimpan."));
    payFirstTerm(db, first.value(0).toLongLong(), today.addDays(-1));
}

// A permanent billboard's dismantling guarantee taken at the counter; the
// first one validated by the bank into the guarantee ledger.
void addGuarantee(const QSqlDatabase &db, qlonglong recordId, int i, const QDate &today)
{
    // The fixed order keeps the choice by index below the same from run to run.
    QSqlQuery work = runSql(db, QStringLiteral("SELECT refjabongreklame_harga, refjabongreklame_idxkesulitan "
                                               "FROM refjabongreklame ORDER BY id"));
    QList<QPair<Decimal, Decimal>> works;
    while (work.next())
        works.append({*Decimal::fromVariant(work.value(0)), *Decimal::fromVariant(work.value(1))});
    // Without reference rows no guarantee can be priced, so none is added; this also keeps the
    // remainder below from dividing by zero.
    if (works.isEmpty())
        return;
    const QSqlRecord r = demoRecord(db, QStringLiteral("sptre"), recordId);
    // Reads a column as a number; an empty or unreadable one counts as a default Decimal.
    const auto value = [&](const char *c) {
        return Decimal::fromVariant(r.value(QString::fromLatin1(c))).value_or(Decimal());
    };
    const auto &[price, difficulty] = works[i % works.size()];
    const GuaranteeAmounts g = permanentGuarantee(
        {value("PANJANG"), value("LEBAR"), value("JUMREK"), price, difficulty, i % 2 == 0});
    const LetterNumberScope scope{LetterNumberKind::Guarantee, QStringLiteral("sptre"), r.value("THP").toInt(), 0};
    const qint64 number = proposeLetterNumber(db, scope);
    const GuaranteeWrite write{.recordId = recordId,
                               .thp = r.value("THP").toInt(),
                               .number = number,
                               .amounts = g,
                               .difficulty = difficulty,
                               .guaranteeDate = today.addDays(-10),
                               .operatorName = kDemoClerk,
                               .auditText = QStringLiteral("Simpan Jabong NOPOK %1 THP %2 BLP %3 HRP %4 KE %5")
                                                .arg(r.value("NOPOK").toString(), r.value("THP").toString(),
                                                     r.value("BLP").toString(), r.value("HRP").toString(),
                                                     r.value("KE").toString()),
                               .loadedVersion = r.value("row_version")};
    if (saveGuarantee(db, write) != GuaranteeWriteResult::Saved)
        throw DbError(QStringLiteral("Jaminan demo %1 tidak tersimpan.").arg(number));

    // The record was written since r was read, so its version is fetched again; the counter step
    // needs the current one.
    const QVariant shown = demoRecord(db, QStringLiteral("sptre"), recordId).value(QStringLiteral("row_version"));
    if (takeGuaranteeAtCounter(db,
                               {recordId, today.addDays(-7), QStringLiteral("J-%1").arg(number), kDemoCashier, shown})
        != CounterResult::Saved)
        throw DbError(QStringLiteral("Jaminan demo %1 tidak tersimpan.").arg(number));
    // Only the first guarantee goes on to the bank, one day after the counter took it; the other
    // stays taken but not validated.
    if (i == 0) {
        const qlonglong slip = slipIdOf(guaranteeSlipOf(db, demoRecord(db, QStringLiteral("sptre"), recordId)));
        if (!validateGuaranteeSlip(db, slip, kDemoTeller, demoTime(today.addDays(-6), 9)))
            throw DbError(QStringLiteral("Validasi jaminan demo %1 gagal.").arg(number));
    }
}

// The rental of the municipal site under a permanent billboard, created from
// its advertising record as the rental window creates it, its rent paid at
// the counter and validated by the bank.
void addRental(const QSqlDatabase &db, qlonglong recordId, const QDate &today)
{
    const QSqlRecord r = demoRecord(db, QStringLiteral("sptre"), recordId);
    const RentalWrite write{.figures = {.basePrice = Decimal(kYearlyRentBasePrice),
                                        .indexS = *Decimal::parse(QStringLiteral("1.5")),
                                        .indexK = Decimal(2),
                                        .days = std::nullopt,
                                        .reductionPercent = Decimal(10)},
                            .operatorName = kDemoClerk,
                            .auditText = rentalAuditText(QStringLiteral("Entry"), r)};
    if (createRental(db, recordId, false, today.addDays(-4), write) != RentalWriteResult::Saved)
        throw DbError(QStringLiteral("Sewa demo %1 tidak tersimpan.").arg(recordId));
    // createRental reports only whether it saved, so the new rental is found again through its
    // advertising record to get its id and version.
    const std::optional<QSqlRecord> created = findRental(db, r);
    if (!created)
        throw DbError(QStringLiteral("Sewa demo %1 tidak tersimpan.").arg(recordId));
    const qlonglong rental = created->value(QStringLiteral("id")).toLongLong();
    if (takeRentAtCounter(db, {rental, today.addDays(-2), QStringLiteral("S-%1").arg(rental), kDemoCashier,
                               created->value(QStringLiteral("row_version"))})
        != CounterResult::Saved)
        throw DbError(QStringLiteral("Sewa demo %1 tidak tersimpan.").arg(rental));
    // Reads the rental again, since the slip exists only after the counter has taken the rent.
    const qlonglong slip = slipIdOf(rentalSlipOf(db, demoRecord(db, QStringLiteral("sptaset"), rental)));
    if (!validateRentalSlip(db, slip, kDemoTeller, demoTime(today.addDays(-2), 11)))
        throw DbError(QStringLiteral("Validasi sewa demo %1 gagal.").arg(rental));
}

} // namespace

void addLettersDemo(const QSqlDatabase &db, const QDate &now)
{
    // dated back from the end of the demo month, so its payments fall in it
    const QDate today = demoMonthEnd(now);
    Transaction tx(db);
    // The plan's terms mark this part as done. If no hotel qualifies, the table stays empty and a
    // later run tries again.
    if (isEmpty(db, QStringLiteral("angsur"))) {
        const QList<DemoTaxpayer> hotels = demoTaxpayersWithout(
            db, QStringLiteral("sptht"), QStringLiteral("w.GOL = ? AND w.BBU LIKE ? AND COALESCE(w.STA, '') <> 'N'"),
            {3, QStringLiteral("01%")}, 3);
        for (int i = 0; i < hotels.size(); ++i) {
            const qlonglong id = addUnderpayment(db, hotels[i], i, today);
            // Only the first assessment goes under instalments; payUnderpayment in the payments
            // demo looks for one without a plan.
            if (i == 0)
                addPlan(db, id, today);
        }
    }
    // Both tables must be empty, because guarantees and the rental are added together.
    if (isEmpty(db, QStringLiteral("jabpd")) && isEmpty(db, QStringLiteral("sptaset"))) {
        QSqlQuery q = runSql(db, QStringLiteral("SELECT id FROM sptre WHERE KDRE = 'T' AND COALESCE(BLP, 0) = 0 "
                                                "AND PANJANG > 0 AND LEBAR > 0 ORDER BY id LIMIT 2"));
        // The ids are gathered before the loop starts changing the same table.
        QList<qlonglong> billboards;
        while (q.next())
            billboards << q.value(0).toLongLong();
        for (int i = 0; i < billboards.size(); ++i)
            addGuarantee(db, billboards[i], i, today);
        if (!billboards.isEmpty())
            addRental(db, billboards.first(), today);
    }
    tx.commit();
}
