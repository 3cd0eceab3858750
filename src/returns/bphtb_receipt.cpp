/*
 * Gathers what the printed receipt of a saved return shows. The record is read again from the
 * database by its row id into the main report rows, and the values that are not plain columns go
 * into the report header. The caller works out the due date first and starts the print afterwards.
 */
#include "returns/bphtb_receipt.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "db/district_text.h"
#include "returns/bphtb_nop.h"
#include "shell/main_reports.h"

namespace {

// The names of the owner's district and sub-district.
const QString kOwnerDistrict = QStringLiteral("(SELECT tabkec.NMKEC FROM tabkec WHERE tabkec.KEC = wpr.PKEC)");
// A sub-district is looked up by its district code as well as its own.
const QString kOwnerSubDistrict = QStringLiteral(
    "(SELECT tabkel.NMKEL FROM tabkel WHERE tabkel.KEC = wpr.PKEC AND tabkel.KEL = wpr.PKEL)");

// The record, its taxpayer and the names the receipt shows beside the codes.
const QString kReceiptSql =
    QStringLiteral("SELECT spttb.*, wpr.*, "
                   "(SELECT MIN(tblrek.NMREK) FROM tblrek WHERE tblrek.PEND = spttb.PEND AND tblrek.PAD = spttb.PAD "
                   "AND tblrek.PJK = spttb.PJK AND tblrek.AYT = spttb.AYT AND tblrek.JEN = spttb.JEN) AS NMREK, "
                   "(SELECT tabkec.NMKEC FROM tabkec WHERE tabkec.KEC = wpr.BKEC) AS bnmkec, "
                   "(SELECT tabkel.NMKEL FROM tabkel WHERE tabkel.KEC = wpr.BKEC AND tabkel.KEL = wpr.BKEL) AS bnmkel, "
                   "%1 AS pnmkec, %2 AS pnmkel, %3 AS pnmkelkec "
                   "FROM spttb INNER JOIN wpr ON spttb.NOPOK = wpr.NOPOK WHERE spttb.id = :id")
        .arg(kOwnerDistrict, kOwnerSubDistrict,
             district_text::sql(kOwnerSubDistrict, kOwnerDistrict, QStringLiteral(" / ")));

} // namespace

QDate bphtbDueDate(const QDate &entry)
{
    // An entry on 30 January 2025 falls due on 6 February 2025.
    return entry.isValid() ? entry.addDays(7) : QDate();
}

QString bphtbDueDateText(const QDate &due)
{
    // The locale supplies the Indonesian month name.
    return Decimal::indonesian().toString(due, QStringLiteral("dd MMMM yyyy"));
}

void prepareBphtbReceipt(const QVariant &recordId, const QDate &due, const QString &operatorName)
{
    // These rows belong to the main reports, so whatever query they held before is replaced here.
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(kReceiptSql);
    rows.setParam(QStringLiteral("id"), recordId);
    rows.open();
    // the number as the window shows it, each part filled to its width
    QVariantList nop;
    // Without a record each part is a null value, which joinNop() turns into blanks.
    for (const QString &column : nopColumns())
        nop << (rows.isEmpty() ? QVariant() : rows.field(column));
    mainReports().setHeader({{QStringLiteral("TGLjthtempo"), bphtbDueDateText(due)},
                             {QStringLiteral("namaoperator"), operatorName},
                             {QStringLiteral("NOP"), joinNop(nop)}});
}
