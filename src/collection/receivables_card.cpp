// The receivables card: one taxpayer's underpayment assessments with an
// open instalment plan, the plan of the focused one under the list, and the
// card printed with each assessment followed by its terms.
#include "collection/open_plans.h"
#include "collection/warning_letter_frame.h"
#include "collection/warning_letters.h"

#include "db/server_clock.h"
#include "report/report_dataset.h"
#include "taxrecord/record_rows.h"
#include "ui/office_texts.h"

using namespace warning_frame;

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "lookpajak";

// Every term of the table's plans, each under the record that counts its
// plan; the print binds the ticked taxpayers.
ListQuery planTerms(const Criteria &search)
{
    const QString table = chosenTable(search);
    ListQuery q;
    q.columns =
        QStringLiteral(
            "a.id, %1 AS RECORDID, a.THP, COALESCE(a.BLP, 0) AS BLP, COALESCE(a.HRP, 0) AS HRP, a.NOPOK AS nopok1,"
            " a.NOPOK, a.KE,"
            " a.GOL, a.KEL, a.KEC, a.BNAMA, a.BAL, a.THSKP, a.BLSKP, a.HRSKP, a.NOSKP, a.THESKP, a.BLESKP, a.HRESKP,"
            " a.RPSKP, a.RPANG, a.RPSET, a.RPDENDA, a.RPBUNGA, a.THSET, a.BLSET, a.HRSET, a.PEND, a.PAD, a.PJK,"
            " a.AYT, a.JEN, a.OPER, a.NOSET, a.THESET, a.BLESET, a.HRESET, a.THBSKP, a.BLBSKP, a.HRBSKP,"
            " %2 AS TGLBSKP, %3 AS TGLSET")
            .arg(planRecordOf(QStringLiteral("a"), table), dateText(QStringLiteral("a"), QStringLiteral("BSKP")),
                 dateText(QStringLiteral("a"), QStringLiteral("SET")));
    q.from = QStringLiteral("angsur a");
    q.where = QStringLiteral("a.TABEL = :tabel");
    q.params = {{QStringLiteral("tabel"), table}};
    q.keys = {QStringLiteral("a.NOPOK"),
              QStringLiteral("a.THP"),
              QStringLiteral("COALESCE(a.BLP, 0)"),
              QStringLiteral("COALESCE(a.HRP, 0)"),
              QStringLiteral("a.KE"),
              QStringLiteral("a.id")};
    q.rowId = QStringLiteral("a.id");
    return q;
}

QList<ReportJob::Field> cardHeader(const Criteria &, const QWidget *window)
{
    return {{QStringLiteral("tahun"), WaktuServer().date().year()},
            {QStringLiteral("bulan"), currentMonthName()},
            {QStringLiteral("nomorteguran"), letterBox(window, "cxMaskEdit1").toString()}};
}

} // namespace

ListPrintSettings receivablesCard()
{
    return ListPrintSettings{
        .objectName = "FormCetakKartuPiutang",
        .title = QStringLiteral("Form Cetak Kartu Piutang"),
        .criteria = {taxKind(kKindBox, {QStringLiteral("4")}),
                     taxpayers(QStringLiteral("t.NOPOK"), office_texts::nopokRequired()),
                     letterKind(QStringLiteral("SKPD-A"))},
        .letterFields = {{"cxMaskEdit1", QStringLiteral("Nomor Surat"), LetterField::Kind::Digits}},
        .query = {},
        .queryFor = [](const Criteria &search, QWidget *) { return open_plans::records(chosenTable(search)); },
        .table = QStringLiteral("sptht"), // the tax tables share their common columns
        .columns = open_plans::columns(),
        .actions = {{.button = "cxButton3",
                     .caption = QStringLiteral("Cetak Kartu Piutang"),
                     .templateName = QStringLiteral("kartu_piutang"),
                     // the whole card of each ticked taxpayer
                     .rowsFor = [](const Criteria &search) { return open_plans::records(chosenTable(search)); },
                     .idColumn = QStringLiteral("t.NOPOK"),
                     .header = cardHeader,
                     .byKey = true,
                     // each term once: under the record of its period that counts the plan
                     .detail = ListDetail{reportnames::kDetail,
                                          planTerms,
                                          QStringLiteral("a.NOPOK"),
                                          {{QStringLiteral("RECORDID"), QStringLiteral("id")}}}}},
        .focusedRowGrid = open_plans::planGrid(),
    };
}
