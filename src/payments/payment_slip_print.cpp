/*
 * Loads the shared main report with what a payment slip prints and chooses its template. The
 * record joined with its taxpayer goes into the report dataset, then the header and the words of
 * the total are set, and the caller receives the template name. Since these report objects are
 * shared, each call replaces what the previous one loaded.
 */
#include "payments/payment_slip_print.h"

#include "common/terbilang.h"
#include "db/dataset.h"
#include "db/npwpd_text.h"
#include "db/triple_date_sql.h"
#include "payments/late_penalty.h"
#include "shell/main_reports.h"
#include "taxrecord/tax_table_check.h"

namespace {

// Rounding to 0 decimals comes before the text is made, so header and words can both be built from
// the same whole figure: 1250.50 becomes "1251".
QString plainRupiah(const Decimal &amount)
{
    return BulatkanRupiah(amount, 0).toString();
}

} // namespace

QList<QPair<QString, QVariant>> slipHeader(const QString &accountName, const PaymentAmounts &amounts,
                                           const QString &kindText, const std::optional<TransferStamp> &transfer)
{
    QList<QPair<QString, QVariant>> header{{QStringLiteral("TGLSKP"), QStringLiteral("zevo")},
                                           {QStringLiteral("NMREK"), accountName}};
    if (transfer)
        header.append({QStringLiteral("BULAN"), transfer->month});
    header << qMakePair(QStringLiteral("BUNGA"), QVariant(plainRupiah(amounts.bunga)))
           << qMakePair(QStringLiteral("DENDA"), QVariant(plainRupiah(amounts.denda)))
           << qMakePair(QStringLiteral("TOTPJK"), QVariant(plainRupiah(amounts.total)));
    if (transfer)
        header.append(
            {QStringLiteral("Datetimecetak"), transfer->printedAt.toString(QStringLiteral("dd/MM/yy hh:mm"))});
    header.append({QStringLiteral("berdasar"), kindText});
    return header;
}

QString prepareSlipPrint(const QString &table, qint64 recordId, const QString &accountName,
                         const PaymentAmounts &amounts, const QString &kindText,
                         const std::optional<TransferStamp> &transfer)
{
    // The table name is placed into the SQL as text, since a name cannot be bound, so it must pass
    // this check first. The row id is bound.
    requireTaxTable(table);
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    // The inner join yields no row when the record's NOPOK has no taxpayer in wpr. All three texts
    // go into one arg call, which fills the places in a single pass and leaves any percent sign
    // within an inserted text alone.
    rows.setSql(
        QStringLiteral(
            "SELECT t.*, wpr.*, %1 AS MASAPAJAK, %2 AS NPWPD FROM %3 t INNER JOIN wpr ON t.NOPOK = wpr.NOPOK "
            "WHERE t.id = :id")
            .arg(triple_date_sql::period(QStringLiteral("t.THP"), QStringLiteral("t.BLP"), QStringLiteral("t.HRP")),
                 npwpd_text::sql(QStringLiteral("wpr")), table));
    rows.setParam(QStringLiteral("id"), recordId);
    rows.open();
    mainReports().setHeader(slipHeader(accountName, amounts, kindText, transfer));
    // the words of the total printed beside it: a fraction would read as
    // further digits, so the words follow the rounded total
    mainReports().setTerbilang(Terbilang(plainRupiah(amounts.total)));
    // The field is read only when a row was found; an empty result falls back to the ordinary
    // template of the pair.
    const bool bphtb = !rows.isEmpty() && rows.field(QStringLiteral("AYT")).toInt() == 11;
    if (transfer)
        return bphtb ? kBphtbTransferSlipTemplate : kTransferSlipTemplate;
    return bphtb ? kBphtbSlipTemplate : kSlipTemplate;
}
