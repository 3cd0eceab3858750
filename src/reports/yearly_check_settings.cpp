/*
 * Holds the two setups the yearly check window runs on, each joining a list query, its grid
 * columns, a totals function and a print query. These belong together: columns and totals read the
 * rows by field name, so a field renamed in the query must be renamed here too. Both are function
 * statics, which outlive the windows that refer to them.
 */
#include "reports/yearly_check_window.h"

// The two per-taxpayer yearly checks: the payments booked against the
// taxpayer's records, and the older list of the records themselves.

const YearlyCheckSettings &yearlyPaymentsCheck()
{
    // A record with several payments gives several rows, so its own id cannot tell them apart; the
    // running number urut does. paymentsPrint makes the window pick the template from the rows and
    // refuse an empty print.
    static const YearlyCheckSettings settings{
        .objectName = "FormPembukuanPajakV2",
        .caption = QStringLiteral("Form Pembukuan Pajak V2"),
        .searchCaption = QStringLiteral("View"),
        .taxpayerSearch = true,
        .list = yearlyPaymentsList,
        .rowIdField = QStringLiteral("urut"),
        .columns = {{QStringLiteral("BLP"), QStringLiteral("Bulan Pajak")},
                    {QStringLiteral("TGLSKPD"), QStringLiteral("TGL SKPD")},
                    {QStringLiteral("NOSKP"), QStringLiteral("NO. SKP")},
                    {QStringLiteral("PAJAK"), QStringLiteral("SKPD(RP.)"), false, true},
                    {QStringLiteral("NOSSP"), QStringLiteral("NO SSPD")},
                    {QStringLiteral("TGLSETOR"), QStringLiteral("TGL SETOR")},
                    {QStringLiteral("NMSU"), QStringLiteral("JEN SETORAN")},
                    {QStringLiteral("RPSET"), QStringLiteral("JUMLAH SETOR (RP)"), false, true}},
        .totals = paymentTotals,
        .report = yearlyPaymentsReport,
        .paymentsPrint = true,
    };
    return settings;
}

const YearlyCheckSettings &yearlyRecordsCheck()
{
    // Two captions stand twice, so go by the field: TGLSSP and RPSSP are the payment of the
    // record's own tax, TGLKB the date of its SKPDKB, and jumlah what the ledger took on that
    // SKPDKB and on instalment terms.
    static const YearlyCheckSettings settings{
        .objectName = "FormPembukuanPajak",
        .caption = QStringLiteral("Form Pembukuan Pajak"),
        .searchCaption = QStringLiteral("Cari"),
        .taxpayerSearch = false,
        .list = yearlyRecordsList,
        .rowIdField = QStringLiteral("id"),
        .columns = {{QStringLiteral("BLP"), QStringLiteral("Bulan Pajak")},
                    {QStringLiteral("NOSKP"), QStringLiteral("NO. SKP")},
                    {QStringLiteral("PAJAK"), QStringLiteral("SKPD(RP.)"), false, true},
                    {QStringLiteral("TGLSSP"), QStringLiteral("Tgl. Setor")},
                    {QStringLiteral("RPSSP"), QStringLiteral("SSPD(Rp.)"), false, true},
                    {QStringLiteral("BULANKB"), QStringLiteral("Bulan KB")},
                    {QStringLiteral("NOKB"), QStringLiteral("No. KB")},
                    {QStringLiteral("RPKB"), QStringLiteral(" SSPDKB"), false, true},
                    {QStringLiteral("TGLKB"), QStringLiteral("Tgl. Setor")},
                    {QStringLiteral("jumlah"), QStringLiteral("SSPD(Rp.)"), false, true}},
        .totals = recordTotals,
        .report = yearlyRecordsReport,
        .paymentsPrint = false,
    };
    return settings;
}
