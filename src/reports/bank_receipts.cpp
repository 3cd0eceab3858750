/*
 * Prepares the daily print of the bank tellers' receipts: the row statement, the header fields and
 * the window that offers them. On a print, queryFor reads the date and, while the teller box is
 * shown, the teller, and bankReceiptRows turns them into bound conditions. The chosen teller's
 * name travels along in those bound values, and the header takes it from there. Heading and rows
 * thus name the same teller without asking the window a second time.
 */
#include "reports/bank_receipts.h"

#include "common/header_dates.h"
#include "reports/account_names.h"
#include "reports/book_print_action.h"
#include "taxrecord/record_rows.h"
#include "ui/list_print_window.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QFormLayout>
#include <QLabel>

namespace {

using Kind = CriteriaField::Kind;

const QString kNothingFound = office_texts::searchFoundNothing();
const QString kNoTeller = QStringLiteral("Nama Petugas Harus di Tentukan   !!!");
const char *const kTellerBox = "DBLookupPetugas";
const char *const kDateBox = "DateTimePicker2";

// The closing blanks keep one name from matching a longer one: "ANI" gives "BPDB  ANI  ", which is
// not how "BPDB  ANITA  " begins.
QString tellerStamp(const QString &teller)
{
    return QStringLiteral("BPDB  ") + teller + QStringLiteral("  ");
}

// The teller is part of the print only while its field is shown.
bool perTeller(const QWidget *window)
{
    // isHidden asks about the box itself, not whether its parents are on screen. A window without
    // the box counts as a print for all tellers.
    const QWidget *box = window->findChild<QWidget *>(QString::fromLatin1(kTellerBox));
    return box && !box->isHidden();
}

QString tellerOf(const ReportJob &job)
{
    // bankReceiptRows binds "teller" for this read, while its own conditions compare the stamp. A
    // print for all tellers binds no such value, which gives an empty text here.
    return job.rows.params.value(QStringLiteral("teller")).toString();
}

} // namespace

ListQuery bankReceiptRows(const QDate &day, const std::optional<QString> &teller)
{
    QString where = QStringLiteral("s.THSET = :year AND s.BLSET = :month AND s.HRSET = :day AND ")
                    + tellerBookedRow(QStringLiteral("s"));
    // The ledger is matched on a two-digit year: 5 March 2025 binds 25, 3 and 5.
    QHash<QString, QVariant> params{{QStringLiteral("year"), day.year() % 100},
                                    {QStringLiteral("month"), day.month()},
                                    {QStringLiteral("day"), day.day()}};
    if (teller) {
        // compared as text: no character of the name acts as a wildcard
        where += QStringLiteral(" AND SUBSTR(s.KET, 1, :stamplength) = :stamp");
        // Text and length come from the same stamp, so the comparison covers exactly its
        // characters: 11 for "ANI".
        const QString stamp = tellerStamp(*teller);
        params.insert(QStringLiteral("stamp"), stamp);
        params.insert(QStringLiteral("stamplength"), static_cast<int>(stamp.size()));
        params.insert(QStringLiteral("teller"), *teller);
    }
    // The row id closes the sort keys, so that rows on the same account still come in a fixed
    // order.
    return ListQuery{.columns = QStringLiteral("s.*, s.PEND AS PEND_1, s.PAD AS PAD_1, s.PJK AS PJK_1, s.AYT AS AYT_1,"
                                               " s.JEN AS JEN_1,"
                                               " CASE WHEN s.JENSET = 'B' THEN 0 ELSE s.RPSET END AS RPSET_1, r.NMREK"),
                     .from = QStringLiteral("seto s") + accountNameJoin(QStringLiteral("s"), QStringLiteral("r")),
                     .where = where,
                     .params = params,
                     .keys = {QStringLiteral("s.PEND"), QStringLiteral("s.PAD"), QStringLiteral("s.PJK"),
                              QStringLiteral("s.AYT"), QStringLiteral("s.JEN"), QStringLiteral("s.id")},
                     .rowId = QStringLiteral("s.id")};
}

QList<ReportJob::Field> bankReceiptsHeader(const QDate &day, const QString &teller)
{
    return {{QStringLiteral("namaoperator"), teller},
            {QStringLiteral("tglset"), header_dates::longDate(day)},
            {QStringLiteral("bulan"), header_dates::monthName(day.month())}};
}

ListPrintSettings bankReceiptsSettings()
{
    // The criteria name no column; the conditions on day and teller come from bankReceiptRows
    // through queryFor.
    ListPrintSettings s{
        .objectName = "FormcetakrealisasiBPD",
        .title = QStringLiteral("Form Cetak Realisasasi BPD"),
        .criteria = {{.kind = Kind::Date,
                      .name = kDateBox,
                      .caption = QStringLiteral("Tahun"),
                      .column = {},
                      .format = QStringLiteral("dd/MMMM/yyyy")},
                     // the tellers: operators with a counter (never their passwords)
                     {.kind = Kind::Lookup,
                      .name = kTellerBox,
                      .caption = QStringLiteral("Petugas"),
                      .column = {},
                      .sql = QStringLiteral("SELECT tblpengguna_nama, tblpengguna_nama FROM tblpengguna"
                                            " WHERE tblloket_id IS NOT NULL AND tblloket_id <> ''"
                                            " ORDER BY tblpengguna_nama")}},
        .actions = {bookPrintAction("cxButton2", QStringLiteral("laporanharianpenerimaanbpd.fr3"), kNothingFound,
                                    [](const ReportJob &job, const Criteria &search) {
                                        return bankReceiptsHeader(search.value(kDateBox).toDate(), tellerOf(job));
                                    })},
    };
    s.queryFor = [](const Criteria &search, QWidget *window) -> std::optional<ListQuery> {
        std::optional<QString> teller;
        // A hidden box is not read, so a choice left in it cannot narrow a print meant for all
        // tellers.
        if (perTeller(window)) {
            teller = search.value(kTellerBox).toString();
            // A shown but empty box stops the print with a warning instead of falling back to all
            // tellers.
            if (teller->isEmpty()) {
                messages::warning(kNoTeller, window);
                return std::nullopt;
            }
        }
        return bankReceiptRows(search.value(kDateBox).toDate(), teller);
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Laporan Penerimaan BKP");
    return s;
}

QWidget *makeBankReceiptsWindow()
{
    auto *window = new ListPrintWindow(bankReceiptsSettings());
    QWidget *box = window->findChild<QWidget *>(QString::fromLatin1(kTellerBox));
    // The form layout holds the label as the partner of its field, so it is found through the box.
    // The box itself is expected to exist, as the settings list it under the same constant.
    if (auto *form = qobject_cast<QFormLayout *>(box->parentWidget()->layout())) {
        if (QWidget *label = form->labelForField(box))
            label->setObjectName(QStringLiteral("Lblpetugas"));
    }
    return window;
}
