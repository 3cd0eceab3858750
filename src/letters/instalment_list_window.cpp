/*
 * Lets the operator choose a tax kind, a period year and a decision date, and prints the matching
 * list of instalment decisions. The constructor lays out the controls, while the data they start
 * with is fetched when the window is first shown. Pressing the print button leads through the
 * action in listSettings() to print(), which gathers the entries into a request, lets
 * instalmentListJob() check them and runs the resulting job.
 */
#include "letters/instalment_list_window.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "letters/instalment_prints.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

namespace {

// The pattern takes nothing, one digit or two digits, so a part may be left empty. Whether the
// number is a real month or day is not checked here.
QLineEdit *datePart(const char *name)
{
    auto *box = named(new QLineEdit, name);
    limitTyping(box, 2); // a longer paste the pattern refuses whole
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), box));
    box->setMaximumWidth(40);
    return box;
}

} // namespace

// "&Cetak" in the bar, with "&Keluar".
ListPrintSettings TFormcetakdaftarAngsuran::listSettings()
{
    ListPrintSettings s{.objectName = "FormcetakdaftarAngsuran",
                        .title = QStringLiteral("Form Cetak Daftar Angsuran"),
                        .criteria = {},
                        .actions = {{.button = "cxButton2",
                                     .caption = QStringLiteral("&Cetak"),
                                     .print = [](const ReportJob &, const Criteria &, QWidget *window) {
                                         // The cast holds because these settings go to this
                                         // class's own constructor alone, so the window that runs
                                         // the action is a TFormcetakdaftarAngsuran.
                                         return static_cast<TFormcetakdaftarAngsuran *>(window)->print();
                                     }}}};
    s.searchGrid = false;
    s.ticks = false;
    s.tickAll = false;
    s.closeButton = "btkeluar";
    return s;
}

// listSettings() is static because it runs as an argument to the base constructor, before any
// member of this object exists.
TFormcetakdaftarAngsuran::TFormcetakdaftarAngsuran(QWidget *parent)
    : ListPrintWindow(listSettings(), parent)
{
    taxKind_ = named(new QComboBox, "DBLookupComboBox1");
    periodYear_ = periodPicker("DateTimePicker2", QStringLiteral("yyyy"));
    printedOn_ = named(new DateBox, "DateTimePicker1");
    year_ = datePart("thetahun");
    month_ = datePart("bletahun");
    day_ = datePart("hretahun");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Rekening"), taxKind_);
    form->addRow(QStringLiteral("Masa Pajak"), periodYear_);
    form->addRow(QStringLiteral("Tanggal Cetak"), printedOn_);
    form->addRow(QString(), line({year_, month_, day_,
                                  new QLabel(QStringLiteral("THN:99            BLN:12        TGL:30      "))}));
    addBelowCriteria(group("GroupBox1", QStringLiteral("Buku kas Umum"), form));
    // Waiting for the first show keeps the account query and the server clock out of construction.
    onFirstShow(this, [this] {
        loadTaxKinds();
        periodYear_->setDate(WaktuServer().date());
    });
}

void TFormcetakdaftarAngsuran::loadTaxKinds()
{
    // the tax-kind headings of the chart of accounts
    QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT AYT, NMREK FROM tblrek WHERE JEN = 0 AND AYT <> 0 "
                                                    "AND PJK <> 4 AND PAD <> 2 ORDER BY AYT, id"));
    // The name is what the operator sees, and AYT travels as the item's data; print() reads that
    // data back.
    while (q.next())
        taxKind_->addItem(q.value(1).toString(), q.value(0).toInt());
}

bool TFormcetakdaftarAngsuran::print()
{
    InstalmentListRequest request;
    // With nothing selected, as when the account query found no rows, currentData() is invalid and
    // ayt becomes 0.
    request.ayt = taxKind_->currentData().toInt();
    request.periodYear = periodYear_->date().year();
    // Text still being typed in the date box has to be accepted before value() is read below; if
    // it is not, printing stops.
    if (!printedOn_->acceptTyped())
        return false;
    request.printedOn = printedOn_->value();
    // The typed parts go on as raw text, so an empty box stays distinct from a typed 0.
    request.typedYear = year_->text();
    request.typedMonth = month_->text();
    request.typedDay = day_->text();
    const InstalmentListJob list = instalmentListJob(request);
    if (!list.error.isEmpty()) {
        messages::warning(list.error, this);
        return false;
    }
    return report_jobs::run(list.job, this);
}
