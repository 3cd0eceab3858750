#include "app/demo_letters.h"

#include "app/demo_tax_objects.h"
#include "common/date_triple.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "guarantees/guarantee_amounts.h"
#include "guarantees/guarantee_bank.h"
#include "guarantees/guarantee_counter.h"
#include "guarantees/rental_bank.h"
#include "guarantees/rental_counter.h"
#include "guarantees/rental_rent.h"
#include "letters/instalment_decision.h"
#include "letters/instalment_payment.h"
#include "letters/instalment_plan.h"
#include "letters/letter_amounts.h"
#include "letters/letter_numbers.h"
#include "payments/slip_validation.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

bool isEmpty(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return q.next() && q.value(0).toInt() == 0;
}

QSqlRecord rowById(const QSqlDatabase &db, const QString &table, qlonglong id)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
    if (!q.next())
        throw DbError(QStringLiteral("Baris demo %1 tidak ditemukan.").arg(table));
    return q.record();
}

const QString kCashier = QStringLiteral("Kasir Demo");
const QString kTeller = QStringLiteral("Teller Demo");

QDateTime at(const QDate &day, int hour)
{
    return QDateTime(day, QTime(hour, 0));
}

qlonglong slipIdOf(const std::optional<QSqlRecord> &slip)
{
    if (!slip)
        throw DbError(QStringLiteral("Slip demo tidak tersimpan."));
    return slip->value(QStringLiteral("id")).toLongLong();
}

// A hotel return of last year with an audit that found more tax: an
// underpayment assessment, numbered as the letter window numbers it.
qlonglong addUnderpayment(const QSqlDatabase &db, const DemoTaxpayer &t, int i, const QDate &today)
{
    const QDate period(today.year() - 1, 1 + i % 12, 1);
    const Decimal pajak(1500000 + 250000 * i);
    DemoRow row{{QStringLiteral("NOPOK"), t.nopok},
                {QStringLiteral("THP"), period.year() - 2000},
                {QStringLiteral("BLP"), period.month()},
                {QStringLiteral("HRP"), 0},
                {QStringLiteral("KE"), 0},
                {QStringLiteral("PR"), t.pr},
                {QStringLiteral("GOL"), t.gol},
                {QStringLiteral("KEC"), t.kec},
                {QStringLiteral("KEL"), t.kel},
                {QStringLiteral("CARA"), QStringLiteral("S")},
                {QStringLiteral("RPOMZ"), (pajak * Decimal(10)).toVariant()},
                {QStringLiteral("PAJAK"), pajak.toVariant()}};
    addDemoAccount(db, row, 1, 1 + i % 4);
    addDemoDate(row, QStringLiteral("SPT"), period.addMonths(1).addDays(9));

    const UnderpaymentParts parts{pajak + Decimal(800000), Decimal(), Decimal(46000 * (1 + i)), Decimal(200000)};
    row.append({QStringLiteral("NOPER"), QStringLiteral("LHP/%1/%2").arg(i + 1).arg(today.year())});
    addDemoDate(row, QStringLiteral("PER"), today.addDays(-40));
    row.append({QStringLiteral("PAJAKP"), parts.pajakp.toVariant()});
    row.append({QStringLiteral("BUKB"), parts.bukb.toVariant()});
    row.append({QStringLiteral("NAKB"), parts.nakb.toVariant()});
    row.append({QStringLiteral("RPKB"), underpaymentTotal(parts).toVariant()});
    addDemoDate(row, QStringLiteral("KB"), today.addDays(-30));
    addDemoDate(row, QStringLiteral("BKB"), today.addDays(-1));
    row.append({QStringLiteral("SPT_BULANKBAWAL"), 1});
    row.append({QStringLiteral("SPT_BULANKBAKHIR"), period.month()});
    const qlonglong id = insertDemoRow(db, QStringLiteral("sptht"), row);

    const LetterNumberScope scope{LetterNumberKind::Underpayment, QStringLiteral("sptht"), period.year() - 2000, 0};
    const qint64 number = proposeLetterNumber(db, scope);
    takeLetterNumber(db, scope, number, id);
    runSql(db, QStringLiteral("UPDATE sptht SET NOKB = ? WHERE id = ?"), {number, id});
    return id;
}

// The first term paid at the counter as the instalment payment window pays
// it, and its slip validated by the bank.
void payFirstTerm(const QSqlDatabase &db, qlonglong termId, const QDate &day)
{
    const QSqlRecord term = rowById(db, QStringLiteral("angsur"), termId);
    const TermLookup found = lookUpTerm(db, term.value("NOPOK").toInt(), term.value("THP").toInt(),
                                        term.value("BLP").toInt(), term.value("KE").toInt());
    TermPaymentEntry entry;
    entry.termId = termId;
    entry.noset = QStringLiteral("A-%1").arg(termId);
    entry.paidOn = day;
    entry.enteredOn = day;
    entry.penalty = unpaidTermAmounts(term, at(day, 9)).penalty;
    entry.accountName = found.accountName;
    entry.operatorName = kCashier;
    entry.serverTime = at(day, 9);
    if (saveCounterTermPayment(db, entry) != TermSaveResult::Saved)
        throw DbError(QStringLiteral("Angsuran demo %1 tidak tersimpan.").arg(entry.noset));
    QSqlQuery slip = runSql(db, QStringLiteral("SELECT id FROM setbpd WHERE NOSSP = ? AND AYSU = 'A' ORDER BY id"),
                            {entry.noset});
    if (!slip.next() || !validateSlip(db, slip.value(0).toLongLong(), SlipValidation::Bank, kTeller, at(day, 10)))
        throw DbError(QStringLiteral("Validasi angsuran demo %1 gagal.").arg(entry.noset));
}

// A decided plan of three terms on the underpayment assessment, the first
// paid at the counter and validated by the bank.
void addPlan(const QSqlDatabase &db, qlonglong recordId, const QDate &today)
{
    const QSqlRecord r = rowById(db, QStringLiteral("sptht"), recordId);
    const Decimal rpkb = *Decimal::fromVariant(r.value(QStringLiteral("RPKB")));
    const QDate assessmentDue = GabungTanggal(r.value("THBKB"), r.value("BLBKB"), r.value("HRBKB"));
    const ExtraInterest extra = extraInterest(rpkb, assessmentDue, QDateTime(today, QTime(9, 0)));
    PlanInput input;
    input.terms = 3;
    input.principalTotal = extra.principalTotal;
    input.firstDue = today.addDays(-5);
    input.appliedOn = today.addDays(-3);
    input.assessmentDue = assessmentDue;
    const InstalmentPlan plan = instalmentPlan(input);
    if (!plan.ok())
        throw DbError(plan.error);

    const LetterNumberScope scope{LetterNumberKind::InstalmentDecision, QStringLiteral("sptht"), r.value("THP").toInt(),
                                  0};
    const DecisionValues decision = decisionValues({input.terms, extra.extra, extra.principalTotal, today.addDays(-2),
                                                    proposeLetterNumber(db, scope), input.appliedOn});
    if (!decision.ok())
        throw DbError(decision.error);
    takeLetterNumber(db, scope, decision.number, recordId);
    runSql(db,
           QStringLiteral("UPDATE sptht SET SPT_JMLANGSUR = ?, SPTANG_BNGTMBHN = ?, SPTANG_TOTTMBHN = ?, THANG = ?, "
                          "BLANG = ?, HRANG = ?, NOANG = ?, THSANG1 = ?, BLSANG1 = ?, HRSANG1 = ? WHERE id = ?"),
           {decision.terms, decision.extraInterest.toVariant(), decision.principalTotal.toVariant(),
            decision.decidedOn.year2, decision.decidedOn.month, decision.decidedOn.day, decision.number,
            decision.appliedOn->year2, decision.appliedOn->month, decision.appliedOn->day, recordId});

    for (const PlanTerm &term : plan.terms) {
        DemoRow row{{QStringLiteral("TABEL"), QStringLiteral("sptht")},
                    {QStringLiteral("KE"), term.term},
                    {QStringLiteral("KDSU"), QStringLiteral("A")},
                    {QStringLiteral("RPANG"), term.principal.toVariant()},
                    {QStringLiteral("RPBUNGA"), term.interest.toVariant()},
                    {QStringLiteral("RPSKP"), rpkb.toVariant()}};
        for (const char *column : {"NOPOK", "THP", "BLP", "HRP", "PR", "GOL", "KEC", "KEL", "CARA", "NOSKP", "PEND",
                                   "PAD", "PJK", "AYT", "JEN"})
            row.append({QString::fromLatin1(column), r.value(QString::fromLatin1(column))});
        addDemoDate(row, QStringLiteral("SKP"), today.addDays(-2));
        addDemoDate(row, QStringLiteral("ESKP"), today.addDays(-2));
        addDemoDate(row, QStringLiteral("BSKP"), term.due);
        const qlonglong termId = insertDemoRow(db, QStringLiteral("angsur"), row);
        if (term.term == 1)
            payFirstTerm(db, termId, today.addDays(-1));
    }
}

// A permanent billboard's dismantling guarantee taken at the counter; the
// first one validated by the bank into the guarantee ledger.
void addGuarantee(const QSqlDatabase &db, qlonglong recordId, int i, const QDate &today)
{
    QSqlQuery work = runSql(db, QStringLiteral("SELECT refjabongreklame_harga, refjabongreklame_idxkesulitan "
                                               "FROM refjabongreklame ORDER BY id"));
    QList<QPair<Decimal, Decimal>> works;
    while (work.next())
        works.append({*Decimal::fromVariant(work.value(0)), *Decimal::fromVariant(work.value(1))});
    if (works.isEmpty())
        return;
    const QSqlRecord r = rowById(db, QStringLiteral("sptre"), recordId);
    const auto value = [&](const char *c) {
        return Decimal::fromVariant(r.value(QString::fromLatin1(c))).value_or(Decimal());
    };
    const auto &[price, difficulty] = works[i % works.size()];
    const GuaranteeAmounts g = permanentGuarantee(
        {value("PANJANG"), value("LEBAR"), value("JUMREK"), price, difficulty, i % 2 == 0});
    const LetterNumberScope scope{LetterNumberKind::Guarantee, QStringLiteral("sptre"), r.value("THP").toInt(), 0};
    const qint64 number = proposeLetterNumber(db, scope);
    takeLetterNumber(db, scope, number, recordId);
    const DateTriple entered = *PecahTanggal(today.addDays(-10));
    runSql(db,
           QStringLiteral("UPDATE sptre SET NOJABONG = ?, RPANG1 = ?, RPANG2 = ?, RPANG4 = ?, RPANG5 = ?, TLPC = ?, "
                          "KDTAGIH = ?, THANG1 = ?, BLANG1 = ?, HRANG1 = ? WHERE id = ?"),
           {number, g.removal.toVariant(), g.cutOff.toVariant(), g.total.toVariant(), g.unitPrice.toVariant(),
            difficulty.toVariant(), QStringLiteral("J"), entered.year2, entered.month, entered.day, recordId});

    if (takeGuaranteeAtCounter(db, {recordId, today.addDays(-7), QStringLiteral("J-%1").arg(number), kCashier})
        != CounterResult::Saved)
        throw DbError(QStringLiteral("Jaminan demo %1 tidak tersimpan.").arg(number));
    if (i == 0) {
        const qlonglong slip = slipIdOf(guaranteeSlipOf(db, rowById(db, QStringLiteral("sptre"), recordId)));
        if (!validateGuaranteeSlip(db, slip, kTeller, at(today.addDays(-6), 9)))
            throw DbError(QStringLiteral("Validasi jaminan demo %1 gagal.").arg(number));
    }
}

// The rental of the municipal site under a permanent billboard, copied from
// its advertising record, its rent paid at the counter and validated by the
// bank.
void addRental(const QSqlDatabase &db, qlonglong recordId, const QDate &today)
{
    const QSqlRecord r = rowById(db, QStringLiteral("sptre"), recordId);
    DemoRow row;
    for (int c = 0; c < r.count(); ++c) {
        const QString name = r.fieldName(c);
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String("row_version"), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String("nilaikontrak"), Qt::CaseInsensitive) != 0)
            row.append({name, r.value(c)});
    }
    const auto replace = [&row](const QString &name, const QVariant &v) {
        for (auto &[column, value] : row)
            if (column.compare(name, Qt::CaseInsensitive) == 0)
                value = v;
    };
    replace(QStringLiteral("PJK"), 4);
    replace(QStringLiteral("AYT"), 23);
    replace(QStringLiteral("JEN"), 0);
    const auto value = [&](const char *c) {
        return Decimal::fromVariant(r.value(QString::fromLatin1(c))).value_or(Decimal());
    };
    const RentInput in{value("JUMREK"),  Decimal(2),     *Decimal::parse(QStringLiteral("1.5")),
                       value("PANJANG"), value("LEBAR"), Decimal(kYearlyRentBasePrice),
                       std::nullopt,     Decimal(10)};
    const Rent rent = rentalRent(in);
    if (!rent.ok())
        throw DbError(rent.error);
    addDemoDate(row, QStringLiteral("ASET"), today.addDays(-4));
    row.append({QStringLiteral("HDASET"), in.basePrice.toVariant()});
    row.append({QStringLiteral("IDASETK"), in.indexK.toVariant()});
    row.append({QStringLiteral("IDASETS"), in.indexS.toVariant()});
    row.append({QStringLiteral("PCRINGANASET"), in.reductionPercent->toVariant()});
    row.append({QStringLiteral("RPRINGANASET"), rent.reduction.toVariant()});
    row.append({QStringLiteral("RPASET"), rent.rent.toVariant()});
    const qlonglong rental = insertDemoRow(db, QStringLiteral("sptaset"), row);
    if (takeRentAtCounter(db, {rental, today.addDays(-2), QStringLiteral("S-%1").arg(rental), kCashier})
        != CounterResult::Saved)
        throw DbError(QStringLiteral("Sewa demo %1 tidak tersimpan.").arg(rental));
    const qlonglong slip = slipIdOf(rentalSlipOf(db, rowById(db, QStringLiteral("sptaset"), rental)));
    if (!validateRentalSlip(db, slip, kTeller, at(today.addDays(-2), 11)))
        throw DbError(QStringLiteral("Validasi sewa demo %1 gagal.").arg(rental));
}

} // namespace

void addLettersDemo(const QSqlDatabase &db, const QDate &now)
{
    // dated back from the end of the demo month, so its payments fall in it
    const QDate today = demoMonthEnd(now);
    Transaction tx(db);
    if (isEmpty(db, QStringLiteral("angsur"))) {
        const QList<DemoTaxpayer> hotels = demoTaxpayersWithout(
            db, QStringLiteral("sptht"), QStringLiteral("w.GOL = ? AND w.BBU LIKE ?"), {3, QStringLiteral("01%")}, 3);
        for (int i = 0; i < hotels.size(); ++i) {
            const qlonglong id = addUnderpayment(db, hotels[i], i, today);
            if (i == 0)
                addPlan(db, id, today);
        }
    }
    if (isEmpty(db, QStringLiteral("jabpd")) && isEmpty(db, QStringLiteral("sptaset"))) {
        QSqlQuery q = runSql(db, QStringLiteral("SELECT id FROM sptre WHERE KDRE = 'T' AND COALESCE(BLP, 0) = 0 "
                                                "AND PANJANG > 0 AND LEBAR > 0 ORDER BY id LIMIT 2"));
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
