#include "payments/slip_validation.h"

#include "db/audit.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/transaction.h"
#include "payments/payment_texts.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_rows.h"
#include "ui/office_texts.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// The conditions and values of one statement, grown in step.
struct Where {
    QStringList conditions;
    QVariantList values;

    void add(const QString &condition, const QVariantList &bound = {})
    {
        conditions << condition;
        values << bound;
    }
    QString sql() const { return conditions.join(QLatin1String(" AND ")); }
};

// The taxpayer, year and period of the search, on slips and ledger rows alike.
Where periodOf(const SlipSearchRules &rules, const SlipSearch &search)
{
    Where where;
    where.add(QStringLiteral("NOPOK = ?"), {search.nopok});
    where.add(QStringLiteral("THP = ?"), {search.year});
    const auto part = [&](const char *column, const std::optional<int> &typed) {
        if (typed && *typed > 0)
            where.add(QStringLiteral("COALESCE(%1, 0) = ?").arg(QLatin1String(column)), {*typed});
        else if (rules.emptyPeriodIsZero)
            where.add(QStringLiteral("COALESCE(%1, 0) = 0").arg(QLatin1String(column)));
    };
    part("HRP", search.day);
    part("BLP", search.month);
    if (search.location)
        where.add(QStringLiteral("COALESCE(KEP, 0) = ?"), {*search.location});
    return where;
}

void addKind(Where &where, const SlipSearchRules &rules, const QString &kind)
{
    if (rules.kindIsWholeWord) {
        where.add(QStringLiteral("TRIM(NMSU) = ?"), {kind.trimmed()});
    } else if (!kind.isEmpty()) {
        where.add(QStringLiteral("TRIM(NMSU) LIKE ?"), {kind + QLatin1Char('%')});
    } else {
        where.add(QStringLiteral("(TRIM(NMSU) LIKE ? OR TRIM(NMSU) LIKE ?)"),
                  {QStringLiteral("SPTPD%"), QStringLiteral("SKPD%")});
        // the bank station leaves underpayments and instalments, whose
        // letter is filled, to their own letters
        if (rules.how != SlipValidation::PenaltyOnly)
            where.add(QStringLiteral("COALESCE(NULLIF(TRIM(AYSU), ''), '0') = '0'"));
    }
}

void addAccount(Where &where, int ayt, int jen)
{
    where.add(QStringLiteral("PEND = 4 AND PAD = 1 AND PJK = 1 AND AYT = ? AND JEN = ?"), {ayt, jen});
}

// The ledger holds the payment of the slip: a tax row of the same payment
// by the owner's rule (the slip's key, location, kind letter and account)
// with its kind word: an earlier validation, or a transfer of the same
// record. Another tax of the taxpayer and period is another account, and
// another advertising record of the key, or a payment without assessment
// beside a record of its day, another letter: neither counts. A slip of
// interest and penalty alone follows the payment of its tax: its own
// validation is known by its stamp.
bool ledgerHolds(const QSqlDatabase &db, const QSqlRecord &slip)
{
    if (!slipCarriesTax(slip))
        return false;
    const RowCondition same = rowsOfSlip(slip);
    return !firstRow(db, QStringLiteral("SELECT id FROM seto WHERE %1 AND TRIM(NMSU) = ?").arg(same.sql),
                     same.values + QVariantList{slip.value(QStringLiteral("NMSU")).toString().trimmed()})
                .isEmpty();
}

QString auditText(const QSqlRecord &slip, const SlipBooking &booking)
{
    const auto v = [&](const char *column) { return slip.value(QLatin1String(column)).toString(); };
    return QStringLiteral("Validasi Setoran %1 No. SSPD:%2 TH:%3 BL:%4 HRP:%5 KE:%6 Jumlah:%7 Berhasil, Nopok :%8")
        .arg(booking.kindWord, v("NOSSP"), v("THP"), v("BLP"), v("HRP"), v("KEP"), booking.received().toString(),
             v("NOPOK"));
}

} // namespace

QString slipAccountName(const QSqlDatabase &db, int ayt, int jen)
{
    Where where;
    where.add(QStringLiteral("COALESCE(NMREK, '') <> ''"));
    addAccount(where, ayt, jen);
    return firstRow(db,
                    QStringLiteral("SELECT NMREK FROM tblrek WHERE ") + where.sql() + QStringLiteral(" ORDER BY id"),
                    where.values)
        .value(0)
        .toString();
}

SlipLookup lookUpSlip(const QSqlDatabase &db, const SlipSearchRules &rules, const SlipSearch &search)
{
    Where where = periodOf(rules, search);
    addAccount(where, search.ayt, search.jen);
    if (rules.todayOnly) {
        where.add(QStringLiteral("THSET = ? AND BLSET = ? AND HRSET = ?"),
                  {search.today.year() % 100, search.today.month(), search.today.day()});
    }
    addKind(where, rules, search.kind);

    SlipLookup found;
    found.slip = firstRow(db,
                          QStringLiteral("SELECT * FROM setbpd WHERE ") + where.sql()
                              + QStringLiteral(" ORDER BY CASE WHEN COALESCE(BPD, '') = ? THEN 1 ELSE 0 END, id"),
                          where.values + QVariantList{QStringLiteral("Y")});
    if (found.slip.isEmpty())
        return found;
    const QSqlRecord taxpayer = firstRow(db, QStringLiteral("SELECT BNAMA, BAL FROM wpr WHERE NOPOK = ?"),
                                         {found.slip.value("NOPOK")});
    found.taxpayerName = taxpayer.value(0).toString();
    found.taxpayerAddress = taxpayer.value(1).toString();
    found.booking = bookingOfSlip(found.slip, rules.how).value_or(SlipBooking());

    const bool validated = found.slip.value("BPD").toString().trimmed() == QLatin1String("Y");
    found.outcome = validated || ledgerHolds(db, found.slip) ? SlipLookup::Outcome::AlreadyBooked
                                                             : SlipLookup::Outcome::Found;
    return found;
}

void requireSlipStands(const QSqlDatabase &db, qint64 slipId)
{
    if (firstRow(db, QStringLiteral("SELECT id FROM setbpd WHERE id = ?"), {slipId}).isEmpty())
        throw DbError(office_texts::changedElsewhere());
}

std::optional<SlipBooking> validateSlip(const QSqlDatabase &db, qint64 slipId, SlipValidation how,
                                        const QString &operatorName, const QDateTime &serverTime)
{
    Transaction tx(db);
    // the bank books money of the record's document only while it stands
    requireSlipStands(db, slipId);
    const std::optional<money_gate::TablePassage> gate = money_gate::enterForSlip(
        db, firstRow(db, QStringLiteral("SELECT * FROM setbpd WHERE id = ?"), {slipId}));
    if (gate && !gate->passage.open())
        throw DbError(office_texts::changedElsewhere());
    PaymentStore store(db);
    if (!store.stampValidation(slipId, bankStamp(operatorName, serverTime), serverTime.date())) {
        requireSlipStands(db, slipId); // the stamp waited on its removal
        return std::nullopt;
    }
    // the rows follow the slip as stored, read inside the transaction, where
    // a transfer of the same record booked meanwhile is seen as the lookup sees it
    const QSqlRecord slip = firstRow(db, QStringLiteral("SELECT * FROM setbpd WHERE id = ?"), {slipId});
    if (ledgerHolds(db, slip))
        return std::nullopt;
    const QSqlRecord taxpayer = firstRow(db, QStringLiteral("SELECT BKEC, BKEL FROM wpr WHERE NOPOK = ?"),
                                         {slip.value("NOPOK")});
    const std::optional<SlipBooking> booked = bookingOfSlip(slip, how);
    if (!booked)
        throw DbError(QStringLiteral("Jenis setoran \"%1\" tidak dikenal, setoran tidak divalidasi.")
                          .arg(slip.value("NMSU").toString().trimmed()));
    const SlipBooking &booking = *booked;
    for (const RowValues &row : ledgerRowsOfSlip(slip, booking, taxpayer.value(0), taxpayer.value(1),
                                                 bankStamp(operatorName, serverTime), how))
        store.appendLedgerRow(row);
    SimpanHistoriProses(db, auditText(slip, booking), operatorName, payment_texts::auditValidation());
    if (gate)
        money_gate::passed(db, gate->table, gate->passage);
    tx.commit();
    return booking;
}
