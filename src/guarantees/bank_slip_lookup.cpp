/*
 * Finds the slip a bank teller is to validate, stamps it and records the validation.
 * lookUpSlipsOf() walks the caller's query, settles on one slip and adds booking, taxpayer and
 * account. The caller supplies the tests for waiting and booking, which lets different slip tables
 * share this code. Stamping is a separate step that checks the slip again in the database, because
 * it may have changed since the lookup.
 */
#include "guarantees/bank_slip_lookup.h"

#include "db/audit.h"
#include "db/db_error.h"

#include <QSqlQuery>

bool slipStamped(const QSqlRecord &slip)
{
    // Null, empty and blank all count as unstamped, which matches the condition in the UPDATE of
    // stampSlip(). The two must stay in step.
    return !slip.value(QStringLiteral("KETBPD")).toString().trimmed().isEmpty();
}

namespace {

void addTaxpayerAndAccount(const QSqlDatabase &db, SlipLookup &found)
{
    // An unknown taxpayer is no error: name and address stay empty and the lookup still gives its
    // slip.
    QSqlQuery owner = runSql(db, QStringLiteral("SELECT BNAMA, BAL FROM wpr WHERE NOPOK = ?"),
                             {found.slip.value(QStringLiteral("NOPOK"))});
    if (owner.next()) {
        found.taxpayerName = owner.value(0).toString();
        found.taxpayerAddress = owner.value(1).toString();
    }
    // An account is identified by all five code parts together. Rows without a name are left out,
    // so they cannot hide one that has a name.
    QSqlQuery account = runSql(db,
                               QStringLiteral("SELECT NMREK FROM tblrek WHERE NMREK IS NOT NULL AND PEND = ? AND "
                                              "PAD = ? AND PJK = ? AND AYT = ? AND JEN = ?"),
                               {found.slip.value(QStringLiteral("PEND")), found.slip.value(QStringLiteral("PAD")),
                                found.slip.value(QStringLiteral("PJK")), found.slip.value(QStringLiteral("AYT")),
                                found.slip.value(QStringLiteral("JEN"))});
    if (account.next())
        found.accountName = account.value(0).toString();
}

} // namespace

SlipLookup lookUpSlipsOf(const QSqlDatabase &db, QSqlQuery &slips, const std::function<bool(const QSqlRecord &)> &waits,
                         const std::function<SlipBooking(const QSqlRecord &)> &bookingOf)
{
    QList<QSqlRecord> waiting;
    std::optional<QSqlRecord> first;
    // The query is read to its end, since a second waiting slip changes the answer. The first slip
    // is remembered in case none waits.
    while (slips.next()) {
        const QSqlRecord slip = slips.record();
        if (!first)
            first = slip;
        if (waits(slip))
            waiting << slip;
    }
    SlipLookup found;
    if (!first)
        return found;
    // With three slips, two waiting gives Several and no slip is filled in; one waiting gives that
    // slip as Found; none waiting gives the first as AlreadyBooked.
    if (waiting.size() > 1) {
        found.outcome = SlipLookup::Outcome::Several;
        return found;
    }
    found.slip = waiting.isEmpty() ? *first : waiting.first();
    found.booking = bookingOf(found.slip);
    found.outcome = waiting.isEmpty() ? SlipLookup::Outcome::AlreadyBooked : SlipLookup::Outcome::Found;
    addTaxpayerAndAccount(db, found);
    return found;
}

std::optional<ValidationStamp> stampSlip(const QSqlDatabase &db, const QString &table, qint64 slipId,
                                         const QString &operatorName, const QDateTime &serverTime)
{
    const ValidationStamp stamp = validationStamp(operatorName, serverTime);
    // The table is one of the fixed slip tables of this folder, never typed.
    QSqlQuery update = runSql(db,
                              QStringLiteral("UPDATE %1 SET BPD = ?, KETBPD = ?, TGBPD = ? WHERE id = ? AND "
                                             "(KETBPD IS NULL OR TRIM(KETBPD) = '')")
                                  .arg(table),
                              {stamp.bpd, stamp.ketbpd, stamp.tgbpd, slipId});
    // No row is changed when the slip was stamped in the meantime or its id no longer exists; the
    // caller gets the same empty answer for both.
    if (update.numRowsAffected() != 1)
        return std::nullopt;
    return stamp;
}

std::pair<QVariant, QVariant> slipTaxpayerPlace(const QSqlDatabase &db, const QSqlRecord &slip)
{
    QSqlQuery owner = runSql(db, QStringLiteral("SELECT BKEC, BKEL FROM wpr WHERE NOPOK = ?"),
                             {slip.value(QStringLiteral("NOPOK"))});
    if (!owner.next())
        return {};
    return {owner.value(0), owner.value(1)};
}

void recordSlipValidation(const QSqlDatabase &db, const QSqlRecord &slip, const QString &what,
                          const QString &operatorName)
{
    // The number after KE comes from the column KEP. All values go into one arg() call, which
    // replaces the markers in a single pass, so a percent sign inside a value is not taken for a
    // marker.
    SimpanHistoriProses(
        db,
        QStringLiteral("%1 NOPOK %2 THP %3 BLP %4 HRP %5 KE %6 Nomor %7")
            .arg(what, slip.value(QStringLiteral("NOPOK")).toString(), slip.value(QStringLiteral("THP")).toString(),
                 slip.value(QStringLiteral("BLP")).toString(), slip.value(QStringLiteral("HRP")).toString(),
                 slip.value(QStringLiteral("KEP")).toString(), slip.value(QStringLiteral("NOSSP")).toString()),
        operatorName, what);
}
