// The controls of the letter windows, under the names the menu and the tests
// address.
#include "letters/letter_window.h"

#include "ui/date_box.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

NumberBox *money(const char *name)
{
    return named(new NumberBox(NumberBox::Kind::Money), name);
}

} // namespace

void LetterWindow::build()
{
    tableMarker_ = named(new QLabel, settings_.tableMarker);
    tableMarker_->hide();
    search_ = buildSearchPanel({.processCaption = QStringLiteral("&Enter >>")});
    search_.pickAccount->setVisible(false); // the account is the record's
    location_ = named(new QLineEdit(QStringLiteral("0")), "edlokasi");
    location_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), location_));
    if (auto *form = qobject_cast<QFormLayout *>(search_.group->layout()))
        form->insertRow(1, QStringLiteral("Lokasi Ke"), location_);
    taxpayer_ = buildTaxpayerPanel({});

    QWidget *letter = nullptr;
    switch (settings_.kind) {
    case LetterKind::Underpayment: letter = buildUnderpayment(); break;
    }
    frame_ = buildEntryFrame(this, {tableMarker_, search_.group, taxpayer_.group, letter}, {});
    for (QPushButton *button : {print_, cancel_})
        if (button)
            frame_.buttons->insertWidget(1, button);
    if (dueDate_) {
        // the entry order: the last month of the span before the first
        setTabOrder(dueDate_, lastMonth_);
        setTabOrder(lastMonth_, firstMonth_);
    }
}

QWidget *LetterWindow::buildUnderpayment()
{
    auditNumber_ = named(new QLineEdit, "cxDBMaskEdit3");
    auditNumber_->setMaxLength(50);
    auditDate_ = named(new DateBox, "dateentryperiksa");
    auditTax_ = money("cxDBCurrencyEdit1");
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "cxDBMaskEdit4");
    letterDate_ = named(new DateBox, "dateentryskpdkb");
    interest_ = money("cxDBCurrencyEdit4");
    increase_ = money("cxDBCurrencyEdit5");
    fine_ = money("cxDBCurrencyEdit7");
    total_ = money("cxDBCurrencyEdit6");
    dueDate_ = named(new DateBox, "datebataskb");
    lastMonth_ = periodPicker("datekbakhir", QStringLiteral("MMMM"));
    firstMonth_ = periodPicker("datekbawal", QStringLiteral("MMMM"));
    assessedTax_ = named(new QLabel, "lblpajakskpd");
    paidTax_ = named(new QLabel, "lblpajaksspd");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Jumlah Pajak (Ketetapan Pajak  (SKPD))"), assessedTax_);
    form->addRow(QStringLiteral("Pajak Terhutang (Setoran Pajak (SSPD))"), paidTax_);
    form->addRow(QStringLiteral("Nomor Pemeriksaan"), auditNumber_);
    form->addRow(QStringLiteral("Tanggal  Periksa"), auditDate_);
    form->addRow(QStringLiteral("Jumlah Pajak"), auditTax_);
    form->addRow(QStringLiteral("NomorSKPDKB"), number_);
    form->addRow(QStringLiteral("Tanggal SKPDKB"), letterDate_);
    form->addRow(QStringLiteral("Jumlah Bunga"),
                 line({interest_, new QLabel(QStringLiteral("Jumlah Bungan max 24 Bulan"))}));
    form->addRow(QStringLiteral("Jumlah Kenaikan"), increase_);
    form->addRow(QStringLiteral("Jumlah Denda"), fine_);
    form->addRow(QStringLiteral("Jumlah kekurangan"), total_);
    form->addRow(QStringLiteral("Tanggal Batas Pembayaran STPD :"), dueDate_);
    form->addRow(QStringLiteral("Masa Pajak Akhir"), lastMonth_);
    form->addRow(QStringLiteral("Masa Pajak Awal"), firstMonth_);
    QGroupBox *box = group("grpSKPDKB", settings_.groupTitle, form);

    print_ = named(new QPushButton(QStringLiteral("&Cetak SKPDKB New")), "cxButton3");
    cancel_ = named(new QPushButton(QStringLiteral("&Pembatalan SKPDKB")), "cxButton4");
    cancel_->hide();
    return box;
}
