/*
 * Prints the groundwater returns that have no assessment number yet, for one period year and, if
 * given, one taxpayer. The window is a ListPrintWindow without a search grid: listSettings gives
 * it a print button whose action calls btcetakClick, which turns the two input fields into a
 * ReportJob over notIssuedQuery and runs it.
 */
#include "assessment/formdaftarblmcetak.h"

#include "db/npwpd_text.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/report_job.h"
#include "ui/taxpayer_number_box.h"
#include "ui/window_build.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>

namespace {

const QString kTemplate = QStringLiteral("daftar_skpdblmcetak.fr3");
const QString kTidakAda = office_texts::noneFound();

// Records with an entry day of 0 are the reminder placeholders: no return yet.
ListQuery notIssuedQuery()
{
    ListQuery q;
    q.columns =
        QStringLiteral(
            "t.HRESPT, t.BLESPT, t.THESPT, t.PAJAK, t.VOLUM, t.THP, t.BLP, "
            "wpr.GOL, wpr.NOPOK, wpr.PR, wpr.BNAMA, wpr.BAL, wpr.PNAMA, wpr.PAL, wpr.BKEC, wpr.BKEL, %1 AS NPWPD")
            .arg(npwpd_text::sql(QStringLiteral("wpr")));
    q.from = QStringLiteral("sptibt t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK");
    // Empty counts as 0 on both sides: a return is listed when its number is empty or 0 and its
    // entry day is neither.
    q.where = QStringLiteral("COALESCE(t.NOUSKP, 0) = 0 AND COALESCE(t.HRESPT, 0) <> 0");
    // The row id comes last so that two returns of the same taxpayer and month still have distinct
    // keys.
    q.keys = QStringList{QStringLiteral("t.NOPOK"), QStringLiteral("t.BLP"), QStringLiteral("t.id")};
    q.rowId = QStringLiteral("t.id");
    return q;
}

} // namespace

// "&Cetak" in the bar, with "&Keluar".
ListPrintSettings TFormdaftarblmcetak::listSettings()
{
    // Evaluated as the argument of the base class constructor, before this window's fields exist,
    // so the settings must not depend on them. The button action receives the window when it is
    // clicked; its cast holds because this class passes these settings for itself.
    ListPrintSettings s{.objectName = "Formdaftarblmcetak",
                        .title = QStringLiteral("Form SKPD belum Cetak"),
                        .criteria = {},
                        .actions = {{.button = "btcetak",
                                     .caption = QStringLiteral("&Cetak"),
                                     .print = [](const ReportJob &, const Criteria &, QWidget *window) {
                                         return static_cast<TFormdaftarblmcetak *>(window)->btcetakClick();
                                     }}}};
    s.searchGrid = false;
    s.ticks = false;
    s.tickAll = false;
    s.closeButton = "btkeluar";
    return s;
}

TFormdaftarblmcetak::TFormdaftarblmcetak(QWidget *parent)
    : ListPrintWindow(listSettings(), parent)
{
    // kept from one call to the next: closing only hides the window
    setWindowFlags(Qt::Dialog);
    setAttribute(Qt::WA_DeleteOnClose, false);
    taxpayer_ = named(new TaxpayerNumberBox, "Edit13");
    year_ = periodPicker("Datetahun", QStringLiteral("yyyy"));
    year_->setDate(QDate(2013, 1, 1));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nopok NPWP"), taxpayer_);
    form->addRow(QStringLiteral("Tahun pajak"), year_);
    addBelowCriteria(group("grpdaftar", QStringLiteral("Daftar ABT blm cetak DKPD"), form));
}

bool TFormdaftarblmcetak::btcetakClick()
{
    // A number the box does not accept ends the click before a job is built, so the conversion to
    // a number below works on accepted text.
    if (!taxpayer_->accepted(this))
        return false;
    const QString nopok = taxpayer_->text().trimmed();
    ReportJob job;
    job.templateName = kTemplate;
    job.rows = notIssuedQuery();
    // THP holds the year less 2000, so 2013 is looked up as 13.
    job.filter.equal(QStringLiteral("t.THP"), year_->date().year() - 2000);
    // An empty field adds no condition, and the list then covers the whole period year.
    if (!nopok.isEmpty())
        job.filter.equal(QStringLiteral("t.NOPOK"), nopok.toInt());
    job.header = {{QStringLiteral("bulanini"), QString()},
                  {QStringLiteral("judul"), QStringLiteral("judul")},
                  {QStringLiteral("sd_bulanini"), QString()}};
    job.emptyMessage = kTidakAda;
    return report_jobs::run(job, this);
}
