#include "assessment/formdaftarblmcetak.h"

#include "db/dataset.h"
#include "shell/main_reports.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTemplate = QStringLiteral("daftar_skpdblmcetak.fr3");
const QString kTidakAda = QStringLiteral("Tidak ada data ditemukan...!!!");

// Records with an entry day of 0 are the reminder placeholders: no return yet.
const QString kNotIssued = QStringLiteral(
    "SELECT t.HRESPT, t.BLESPT, t.THESPT, t.PAJAK, t.VOLUM, t.THP, t.BLP, "
    "wpr.GOL, wpr.NOPOK, wpr.PR, wpr.BNAMA, wpr.BAL, wpr.PNAMA, wpr.PAL, wpr.BKEC, wpr.BKEL "
    "FROM sptibt t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK "
    "WHERE COALESCE(t.NOUSKP, 0) = 0 AND COALESCE(t.HRESPT, 0) <> 0 AND t.THP = :thp");
const QString kOfTaxpayer = QStringLiteral(" AND t.NOPOK = :nopok");
const QString kOrder = QStringLiteral(" ORDER BY wpr.NOPOK, t.BLP");

} // namespace

TFormdaftarblmcetak::TFormdaftarblmcetak(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("Formdaftarblmcetak"));
    setWindowTitle(QStringLiteral("Form SKPD belum Cetak"));

    taxpayer_ = named(new NumberBox(NumberBox::Kind::Whole), "Edit13");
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
    const QString nopok = taxpayer_->text().trimmed();
    Dataset &report = *mainReports().ZQreport;
    report.close();
    report.setSql(kNotIssued + (nopok.isEmpty() ? QString() : kOfTaxpayer) + kOrder);
    report.setParam(QStringLiteral("thp"), year_->date().year() - 2000);
    if (!nopok.isEmpty())
        report.setParam(QStringLiteral("nopok"), nopok.toInt());
    report.open();
    if (report.isEmpty()) {
        messages::info(kTidakAda, this);
        return;
    }
    mainReports().setHeader({{QStringLiteral("bulanini"), QString()},
                             {QStringLiteral("judul"), QStringLiteral("judul")},
                             {QStringLiteral("sd_bulanini"), QString()}});
    CetakLaporan(kTemplate, this);
}
