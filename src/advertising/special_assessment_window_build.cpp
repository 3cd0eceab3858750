// The controls the special assessment windows add to the advertising entry
// window: the already-paid amount, the result, the group "Penetapan Pajak
// Khusus" and the letter's print button.
#include "advertising/special_assessment_window.h"

#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Extends the controls the base window has already made, so it may run only once the size form,
// HITUNG, the dates group and the button row exist: each is dereferenced here without a check.
void SpecialAssessmentWindow::buildSpecialControls()
{
    sudahBayar_ = moneyBox("cxSudahBayar");
    int row = 0;
    QFormLayout::ItemRole role;
    // Inserting at HITUNG's own row pushes the button down by one, which puts the paid amount
    // directly above it.
    sizeForm_->getWidgetPosition(hitung_, &row, &role); // the column of HITUNG
    sizeForm_->insertRow(row, QStringLiteral("Sudah Pernah Membayar Sebesar"), sudahBayar_);
    // no contract-value floor here
    showObjectRow(kontrak_, false);
    sudahBayar_->bind(record_.query(), QStringLiteral("SUDAHBAYAR"));
    numbers_ << sudahBayar_;

    // Found by object name, so renaming that group box in the base window would leave a null
    // pointer for the next line to dereference.
    auto *computation = findChild<QGroupBox *>(QStringLiteral("cxGroupBox2"));
    auto *computationForm = qobject_cast<QFormLayout *>(computation->layout());
    shownPaid_ = shownMoneyBox("eSudahBayar");
    hasil_ = shownMoneyBox("eHasil");
    computationForm->addRow(QStringLiteral("Sudah Bayar"), shownPaid_);
    computationForm->addRow(QStringLiteral("Hasil Perhitungan"), hasil_);

    // Taking the index of the dates group puts the assessment group immediately above it. The cast
    // holds only while the parent of the dates group is laid out by a QVBoxLayout.
    auto *column = qobject_cast<QVBoxLayout *>(dates_.group->parentWidget()->layout());
    column->insertWidget(column->indexOf(dates_.group), buildAssessmentGroup());
    // the permanent window keeps its return dates as the record holds them
    dates_.group->setVisible(special_.incidental);

    for (QPushButton *print : {cetakIzin_, cetakJabong_, cetakPerintah_})
        print->hide();
    cetakSkpd_ = named(new QPushButton(QStringLiteral("&Cetak SKPD Khusus")), "cxButtonCetakSkpd");
    cetakSkpd_->setEnabled(false);
    frame_.buttons->insertWidget(0, cetakSkpd_);
    connect(cetakSkpd_, &QPushButton::clicked, this, guarded::slot(this, &SpecialAssessmentWindow::printLetter));
}

// Creates the entry fields and the four amount boxes and returns the finished group without
// placing it; buildSpecialControls puts it into the column.
QWidget *SpecialAssessmentWindow::buildAssessmentGroup()
{
    tanggal_ = named(new DateBox, "dateKetetapan");
    noReg_ = named(new QLineEdit, "noregketetapan");
    // Nine digits at most keeps the number within a 32-bit int, as 999999999 is below 2147483647.
    // The pattern also accepts an empty field, so the validator does not make the number
    // compulsory.
    noReg_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), noReg_));
    noSurat_ = named(new QLineEdit, "nosuratketetapan");
    limitTyping(noSurat_, 100); // longer: refused at the save
    jatuhTempo_ = named(new DateBox, "dateJatuhTempo");
    rpLama_ = shownMoneyBox("eKetetapanAwal");
    rpSudahBayar_ = shownMoneyBox("eTerbayar");
    rpBaru_ = shownMoneyBox("eKetetapanBaru");
    buBaru_ = shownMoneyBox("eBungaBaru");

    auto *amounts = new QFormLayout;
    amounts->addRow(QStringLiteral("Ketetapan Awal"), rpLama_);
    amounts->addRow(QStringLiteral("Terbayar"), rpSudahBayar_);
    amounts->addRow(QStringLiteral("Ketetapan Baru"), rpBaru_);
    amounts->addRow(QStringLiteral("Bunga"), buBaru_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tanggal Ketetapan"), tanggal_);
    form->addRow(QStringLiteral("No Reg. Ketetapan"), noReg_);
    form->addRow(QStringLiteral("No Surat Ketetapan"), noSurat_);
    form->addRow(QStringLiteral("Tanggal Batas Jatuh Tempo"), jatuhTempo_);
    form->addRow(group("cxGroupBoxKetetapanBaru", QStringLiteral("Ketetapan Baru"), amounts));
    return group("cxGroupBoxPenetapanKhusus", QStringLiteral("Penetapan Pajak Khusus"), form);
}
