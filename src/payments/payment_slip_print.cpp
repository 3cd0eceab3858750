#include "payments/payment_slip_print.h"

#include "assessment/tax_table_check.h"
#include "common/terbilang.h"
#include "db/dataset.h"
#include "payments/late_penalty.h"
#include "shell/main_reports.h"

namespace {

QString plainRupiah(const Decimal &amount)
{
    return BulatkanRupiah(amount, 0).toString();
}

} // namespace

QList<QPair<QString, QVariant>> slipHeader(const QString &accountName, const PaymentAmounts &amounts,
                                           const QString &kindText)
{
    return {
        {QStringLiteral("TGLSKP"), QStringLiteral("zevo")},     {QStringLiteral("NMREK"), accountName},
        {QStringLiteral("BUNGA"), plainRupiah(amounts.bunga)},  {QStringLiteral("DENDA"), plainRupiah(amounts.denda)},
        {QStringLiteral("TOTPJK"), plainRupiah(amounts.total)}, {QStringLiteral("berdasar"), kindText}};
}

QString prepareSlipPrint(const QString &table, qint64 recordId, const QString &accountName,
                         const PaymentAmounts &amounts, const QString &kindText, bool transfer)
{
    requireTaxTable(table);
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(QStringLiteral("SELECT t.*, wpr.* FROM %1 t INNER JOIN wpr ON t.NOPOK = wpr.NOPOK WHERE t.id = :id")
                    .arg(table));
    rows.setParam(QStringLiteral("id"), recordId);
    rows.open();
    mainReports().setHeader(slipHeader(accountName, amounts, kindText));
    // the words of the total printed beside it: a fraction would read as
    // further digits, so the words follow the rounded total
    mainReports().setTerbilang(Terbilang(plainRupiah(amounts.total)));
    const bool bphtb = !rows.isEmpty() && rows.field(QStringLiteral("AYT")).toInt() == 11;
    if (transfer)
        return bphtb ? kBphtbTransferSlipTemplate : kTransferSlipTemplate;
    return bphtb ? kBphtbSlipTemplate : kSlipTemplate;
}
