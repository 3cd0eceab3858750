#include "assessment/formdaftarblmcetak.h"

#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/report_job.h"
#include "ui/taxpayer_number_box.h"
#include "ui/window_build.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTemplate = QStringLiteral("daftar_skpdblmcetak.fr3");
const QString kTidakAda = office_texts::noneFound();

// Records with an entry day of 0 are the reminder placeholders: no return yet.
ListQuery notIssuedQuery()
{
    ListQuery q;
    q.columns = QStringLiteral(
        "t.HRESPT, t.BLESPT, t.THESPT, t.PAJAK, t.VOLUM, t.THP, t.BLP, "
        "wpr.GOL, wpr.NOPOK, wpr.PR, wpr.BNAMA, wpr.BAL, wpr.PNAMA, wpr.PAL, wpr.BKEC, wpr.BKEL");
    q.from = QStringLiteral("sptibt t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK");
    q.where = QStringLiteral("COALESCE(t.NOUSKP, 0) = 0 AND COALESCE(t.HRESPT, 0) <> 0");
    q.keys = QStringList{QStringLiteral("t.NOPOK"), QStringLiteral("t.BLP"), QStringLiteral("t.id")};
    q.rowId = QStringLiteral("t.id");
    return q;
}

} // namespace

TFormdaftarblmcetak::TFormdaftarblmcetak(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("Formdaftarblmcetak"));
    setWindowTitle(QStringLiteral("Form SKPD belum Cetak"));

    taxpayer_ = named(new TaxpayerNumberBox, "Edit13");
    year_ = periodPicker("Datetahun", QStringLiteral("yyyy"));
    year_->setDate(QDate(2013, 1, 1)); // kept from one call to the next
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nopok NPWP"), taxpayer_);
    form->addRow(QStringLiteral("Tahun pajak"), year_);

    auto *cetak = named(new QPushButton(QStringLiteral("&Cetak")), "btcetak");
    auto *keluar = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    connect(cetak, &QPushButton::clicked, this, guarded::slot(this, &TFormdaftarblmcetak::btcetakClick));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cetak);
    buttons->addStretch();
    buttons->addWidget(keluar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group("grpdaftar", QStringLiteral("Daftar ABT blm cetak DKPD"), form));
    layout->addLayout(buttons);
}

void TFormdaftarblmcetak::btcetakClick()
{
    if (!taxpayer_->accepted(this))
        return;
    const QString nopok = taxpayer_->text().trimmed();
    ReportJob job;
    job.templateName = kTemplate;
    job.rows = notIssuedQuery();
    job.filter.equal(QStringLiteral("t.THP"), year_->date().year() - 2000);
    if (!nopok.isEmpty())
        job.filter.equal(QStringLiteral("t.NOPOK"), nopok.toInt());
    job.header = {{QStringLiteral("bulanini"), QString()},
                  {QStringLiteral("judul"), QStringLiteral("judul")},
                  {QStringLiteral("sd_bulanini"), QString()}};
    job.emptyMessage = kTidakAda;
    report_jobs::run(job, this);
}
