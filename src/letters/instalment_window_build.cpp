// The controls of the instalment decision windows, under the names the menu
// and the tests address.
#include "letters/instalment_window.h"

#include "ui/date_box.h"
#include "ui/grid_numbers.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A disabled box takes no input but still accepts setValue(), which is how a load fills it.
DateBox *shownDate(const char *name)
{
    auto *box = named(new DateBox, name);
    box->setEnabled(false);
    return box;
}

} // namespace

// Creates every control the rest of the class uses, so it has to run once settings_ is set and
// before the constructor connects signals. The window without interest gets the same controls with
// some of them hidden, which lets the other methods use them without asking which window they
// serve.
void InstalmentDecisionWindow::build()
{
    // The text of this label is data, not a caption: table() reads it back as the table to load.
    tableMarker_ = named(new QLabel(settings_.openingTable), "namatabel");
    tableMarker_->hide();
    search_ = buildSearchPanel({.processCaption = QStringLiteral("&Enter >>"), .dailyCaption = QString()});
    search_.pickAccount->setVisible(false); // the account is the taxpayer's business type
    if (!settings_.withInterest) {
        search_.daily->hide();
        search_.day->hide();
    }
    // The cast gives null for another kind of layout, and the captions then stay as the search
    // panel made them.
    if (auto *form = qobject_cast<QFormLayout *>(search_.group->layout())) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(search_.year)))
            label->setText(QStringLiteral("Tanggal Pajak"));
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(search_.month)))
            label->clear();
        // labelForField() returns a plain QWidget, so the caption is set through the text property
        // by name.
        form->labelForField(search_.account)->setProperty("text", QStringLiteral("Rekening"));
    }
    frame_ = buildEntryFrame(this, {tableMarker_, search_.group, buildFigures(), buildPlanGrid()}, {});
    // An empty heading in the settings keeps the one the frame came with.
    if (!settings_.openingHeading.isEmpty())
        frame_.heading->setText(settings_.openingHeading);

    printDecree_ = named(new QPushButton(QStringLiteral("&Cetak Ketetapan Angsuran")), "btcetak");
    printAgreement_ = named(new QPushButton(QStringLiteral("&Cetak Perjanjian Angsuran")), "cxButton2");
    // These go in after the frame exists, since it supplies the button row. The button at index 0
    // keeps its place, the decree follows it, then the agreement, and whatever stood at index 1
    // moves behind both.
    frame_.buttons->insertWidget(1, printDecree_);
    frame_.buttons->insertWidget(2, printAgreement_);
}

// Creates the boxes for the record and the decision and lays them out. The layouts are built after
// all the boxes, and the rows that only matter with interest are hidden at the end.
QWidget *InstalmentDecisionWindow::buildFigures()
{
    npwpd_ = named(new QLabel, "lblnpwpd");
    taxpayer_.name = named(new QLabel, "LblSptnama");
    taxpayer_.address = named(new QLabel, "LblSptalamat");
    assessmentNumber_ = named(new QLineEdit, "esurat");
    assessmentNumber_->setEnabled(false);
    assessmentDue_ = shownDate("datebatasskpdkb");
    // Only the month name is displayed, but the box holds a full date, the first of the month;
    // print() takes the month number from it.
    firstMonth_ = periodPicker("datekbawal", QStringLiteral("MMMM"));
    firstMonth_->setEnabled(false);
    lastMonth_ = periodPicker("datekbakhir", QStringLiteral("MMMM"));
    lastMonth_->setEnabled(false);
    decidedOn_ = named(new DateBox, "cxDateEdit1");
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "edtnoang");
    appliedOn_ = named(new DateBox, "cxDatepengajuanPermohonan");
    firstDue_ = named(new DateBox, "cxDatetglbtsskpd");
    withoutInterest_ = named(new QCheckBox(QStringLiteral("Tanpa Bunga")), "cbtanpabunga");
    terms_ = named(new NumberBox(NumberBox::Kind::Whole), "cxCurrencyEdit1");
    letterDate_ = shownDate("dateentryskpdkb");
    assessmentTotal_ = shownMoneyBox("cxDBCurrencyEdit1", ShownMoney::Greyed);
    extraInterestButton_ = named(new QPushButton(QStringLiteral("&Hitung")), "cxButton4");
    // Filled by computeExtraInterest() or from the record. save() reads this box and the next one
    // in both windows and counts an empty one as 0, so they must exist even where they are hidden.
    extraInterest_ = shownMoneyBox("cxCurrencyEdit3", ShownMoney::Greyed);
    principalTotal_ = shownMoneyBox("cxCurrencyEdit2", ShownMoney::Greyed);
    planButton_ = named(new QPushButton(QStringLiteral("<<  &Hitung Angsuran")), "btcari");

    // Two columns, so both compute buttons show on a small screen: what the
    // record holds, with the extra interest, and the decision with its plan.
    auto *record = new QFormLayout;
    record->addRow(QStringLiteral("NPWPD"), npwpd_);
    record->addRow(QStringLiteral("Nama Wajib Pajak"), taxpayer_.name);
    record->addRow(QStringLiteral("Alamat Wajib Pajak"), taxpayer_.address);
    record->addRow(QStringLiteral("No. SKPDKB"), assessmentNumber_);
    record->addRow(QStringLiteral("Tgl Batas SKPDKB"), assessmentDue_);
    record->addRow(QStringLiteral("Masa Pajak Awal"), firstMonth_);
    record->addRow(QStringLiteral("Masa Pajak Akhir"), lastMonth_);
    record->addRow(QStringLiteral("Tanggal SKPDKB"), letterDate_);
    record->addRow(QStringLiteral("Total SKPDKB"), line({assessmentTotal_, extraInterestButton_}));
    record->addRow(QStringLiteral("Bunga Tambahan"), extraInterest_);
    record->addRow(QStringLiteral("Total Pokok Angsur"), principalTotal_);
    auto *decision = new QFormLayout;
    decision->addRow(QStringLiteral("Tanggal Entry "), decidedOn_);
    decision->addRow(QStringLiteral("Nomor Angsuran"), number_);
    decision->addRow(QStringLiteral("Tanggal Surat Pengajuan Permohonan "), appliedOn_);
    decision->addRow(QStringLiteral("Tanggal Batas "), firstDue_);
    decision->addRow(QString(), withoutInterest_);
    decision->addRow(QStringLiteral("Diangsur  "), terms_);
    decision->addRow(QString(), planButton_);
    if (!settings_.withInterest) {
        // Hiding the row takes its caption away too, which hiding the box alone would not do.
        for (QWidget *w : {static_cast<QWidget *>(assessmentDue_), static_cast<QWidget *>(extraInterest_),
                           static_cast<QWidget *>(principalTotal_)})
            record->setRowVisible(w, false);
        decision->setRowVisible(withoutInterest_, false);
        // The button shares its row with the assessment total, which stays visible, so it is
        // hidden by itself.
        extraInterestButton_->hide();
    }
    auto *columns = new QHBoxLayout;
    columns->addLayout(record, 1);
    columns->addSpacing(16);
    columns->addLayout(decision, 1);
    return group("grpPerhitungan", QStringLiteral("Data Perhitungan"), columns);
}

QWidget *InstalmentDecisionWindow::buildPlanGrid()
{
    // Seven columns in the order in which showTerms() appends its cells; a change here needs the
    // same change there.
    plan_ = new QStandardItemModel(0, 7, this);
    plan_->setHorizontalHeaderLabels({QStringLiteral("Angs. ke"), QStringLiteral("Thn Batas SKP"),
                                      QStringLiteral("BLBSKP"), QStringLiteral("HRBSKP"), QStringLiteral("RPSKP"),
                                      QStringLiteral("BUNGA"), QStringLiteral("Angsuran")});
    grid_ = named(new QTableView, "grid2");
    grid_->setModel(plan_);
    // Typing into the grid would have no effect on what is saved, since save() uses computed_.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->setMinimumHeight(220);
    // A view does not own its delegates, so grid_ is given as the parent that deletes them.
    for (int column : {0, 1, 2, 3})
        grid_->setItemDelegateForColumn(column, new NumberDelegate(grid_numbers::Kind::Count, grid_));
    for (int column : {4, 5, 6})
        grid_->setItemDelegateForColumn(column, new NumberDelegate(grid_numbers::Kind::Money, grid_));
    // Hidden rather than left out, so the instalment amount stays at index 6 in both windows.
    grid_->setColumnHidden(5, !settings_.withInterest);
    principalSum_ = named(new QLabel, "lbltotalangsuran");
    // Created in both windows because showTerms() writes the sum each time; without interest it is
    // kept out of the layout.
    interestSum_ = named(new QLabel, "lbltotalbunga");
    interestSum_->setVisible(settings_.withInterest);
    auto *sums = new QHBoxLayout;
    sums->addStretch();
    if (settings_.withInterest) {
        sums->addWidget(new QLabel(QStringLiteral("BUNGA")));
        sums->addWidget(interestSum_);
    }
    sums->addWidget(new QLabel(QStringLiteral("Angsuran")));
    sums->addWidget(principalSum_);
    auto *layout = new QVBoxLayout;
    layout->addWidget(grid_);
    layout->addLayout(sums);
    return group("grpAngsuran", QStringLiteral("Angsuran"), layout);
}
