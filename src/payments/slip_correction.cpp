/*
 * Finds a payment slip in setbpd and rewrites that same row with corrected values, leaving an
 * audit text of before and after. The record returned by findSlipToCorrect comes back to
 * saveSlipCorrection as the loaded slip, supplying the id, the row version and the old values. The
 * save first applies the rules for new slips, then prepares the columns and audit text, and only
 * then opens the transaction that checks, updates and audits.
 */
#include "payments/slip_correction.h"

#include "db/audit.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "payments/cash_entries.h"
#include "payments/deposit_day.h"
#include "taxrecord/record_rows.h"

#include <QSqlQuery>

namespace {

// Old and new values go through this one format so the two halves of the audit text compare field
// by field. The single arg() call fills all the places at once, so a % inside a value is not taken
// for a place.
QString slipText(const QVariant &th, const QVariant &bl, const QVariant &hr, const QVariant &ke, const QVariant &nopok,
                 const QVariant &ayt, const QVariant &jen, const QString &amount)
{
    return QStringLiteral("TH:%1 BL:%2 HRP:%3 KE:%4 Nopok:%5 Rek:%6.%7 Jumlah:%8")
        .arg(th.toString(), bl.toString(), hr.toString(), ke.toString(), nopok.toString(), ayt.toString(),
             jen.toString(), amount);
}

// An amount that cannot be read becomes a default Decimal, so it does not stop the audit text.
QString moneyText(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal()).toString();
}

} // namespace

std::optional<QSqlRecord> findSlipToCorrect(qint64 payer, const QDate &day, int sequence)
{
    const DepositDay d = depositDayOf(day);
    // a record's own slip of the day is not corrected here
    QString sql = QStringLiteral("SELECT * FROM setbpd WHERE NOPOK = ? AND THP = ? AND BLP = ? AND HRP = ? AND ")
                  + withoutAssessmentRow();
    QVariantList values{payer, d.year2, d.month, d.day};
    // With sequence 0 slips of every KEP qualify and the lowest id wins. The value is appended
    // last because its placeholder comes last.
    if (sequence > 0) {
        sql += QStringLiteral(" AND KEP = ?");
        values << sequence;
    }
    QSqlQuery q = runSql(recordDb(), sql + QStringLiteral(" ORDER BY id"), values);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

// Only a capital Y counts, blanks around it ignored; a NULL BPD reads as empty text and so as not
// validated.
bool isValidatedSlip(const QSqlRecord &slip)
{
    return slip.value(QStringLiteral("BPD")).toString().trimmed() == QLatin1String("Y");
}

void saveSlipCorrection(const SlipCorrection &c, const QString &operatorName)
{
    // the new day, sequence, amount and number are refused as a new slip's would be
    CashEntry corrected;
    corrected.kind = CashEntryKind::WithoutAssessment;
    corrected.day = c.day;
    corrected.sequence = c.sequence;
    corrected.slipNumber = c.slipNumber;
    corrected.amount = c.amount;
    if (const QString refused = cashEntryRefusal(corrected); !refused.isEmpty())
        throw DbError(refused);
    const QVariant id = c.slip.value(QStringLiteral("id"));
    const DepositDay d = depositDayOf(c.day);
    const QVariant amount = c.amount.toVariant();
    const QVariant nopok = c.taxpayer.value(QStringLiteral("NOPOK"));
    const auto account = [&c](const char *column) { return c.account.value(QLatin1String(column)); };

    QStringList assignments;
    QVariantList values;
    // Adds column and value together, since the placeholders are bound by position. A column not
    // set here, such as BPD, keeps its stored value.
    const auto set = [&](const char *column, const QVariant &value) {
        assignments << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        values << value;
    };
    set("THP", d.year2);
    set("THSET", d.year2);
    set("BLP", d.month);
    set("BLSET", d.month);
    set("HRP", d.day);
    set("HRSET", d.day);
    set("KEP", c.sequence);
    set("NOPOK", nopok);
    set("PR", c.taxpayer.value(QStringLiteral("PR")));
    set("GOL", c.taxpayer.value(QStringLiteral("GOL")));
    set("KEC", c.taxpayer.value(QStringLiteral("BKEC")));
    set("KEL", c.taxpayer.value(QStringLiteral("BKEL")));
    // The account parts bear the same names in tblrek and setbpd and are all replaced, so no part
    // of the old account stays behind.
    for (const char *column :
         {"URS", "PEM", "ORG", "PRG", "KGT", "DIN", "BID", "PEND", "PAD", "PJK", "AYT", "JEN", "SUB"})
        set(column, account(column));
    set("NMSU", QStringLiteral("SKPD"));
    set("KDRE", kWithoutAssessmentKind);
    set("KDSET", 1);
    set("KDBANK", 10);
    set("TPSET", QStringLiteral("B"));
    for (const char *column : {"PAJAK", "RPSET", "RPSKP", "RPSSKP"})
        set(column, amount);
    set("KET", c.remark);
    set("NOSSP", c.slipNumber);
    set("TGCGT", 0);

    const QSqlRecord &old = c.slip;
    const auto was = [&old](const char *column) { return old.value(QLatin1String(column)); };
    // Moving a slip from sequence 1 to 2 on 5 March 2024 reads "TH:24 BL:3 HRP:5 KE:1 ... menjadi
    // TH:24 BL:3 HRP:5 KE:2 ...".
    const QString audit = QStringLiteral("Edit data Penyetoran Tanpa Ketetapan ")
                          + slipText(was("THP"), was("BLP"), was("HRP"), was("KEP"), was("NOPOK"), was("AYT"),
                                     was("JEN"), moneyText(was("RPSET")))
                          + QStringLiteral(" menjadi ")
                          + slipText(d.year2, d.month, d.day, c.sequence, nopok, account("AYT"), account("JEN"),
                                     c.amount.toString());

    Transaction tx(recordDb());
    // BPD is read again because the loaded slip may be stale by now. Checking before the update
    // gives the clerk the message about the bank instead of a general conflict. A row that is gone
    // passes here and is left to updateLoadedRow.
    QSqlQuery now = runSql(recordDb(), QStringLiteral("SELECT BPD FROM setbpd WHERE id = ?"), {id});
    if (now.next() && now.value(0).toString().trimmed() == QLatin1String("Y"))
        throw DbError(kSlipValidated);
    // The version must be the one loaded with the slip; one read afresh here would hide a change
    // made by another workstation in between.
    updateLoadedRow(recordDb(), QStringLiteral("setbpd"), assignments, values, id, old.value(kRowVersion));
    SimpanHistoriProses(audit, operatorName, QStringLiteral("Update Penyetoran Tanpa Ketetapan"));
    tx.commit();
}
