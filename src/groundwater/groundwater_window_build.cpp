// The controls of the groundwater window, under the names the menu, the
// account picker and the tax-data search address them by.
#include "groundwater/groundwater_window.h"

#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/reduction_panels.h"
#include "ui/window_build.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <tuple>

namespace {

// The table takes its column count from the size of this list, so one more heading adds a column.
// Cells are addressed by index, which makes the order here the order of the figures too.
const QStringList kBandColumns{"Volume x HDA", "Volume",    "B SDA", "SDA", "B Komp", "Komp",
                               "B Pemulih",    "Pemulihan", "HAB",   "FNA", "Rupiah"};

} // namespace

// Works in three steps: the panels are made, the entry frame lays them out, and the boxes are tied
// to the record. The binding comes last because it uses boxes that buildComputation() and
// buildDatesPanel() create.
void GroundwaterEntryWindow::build()
{
    search_ = buildSearchPanel(
        {.processCaption = settings_.taxpayerChecks.processCaption, .period = SearchPanelSettings::Period::OneLine});
    search_.year->setDisplayFormat(QStringLiteral("yyyy"));
    search_.month->setDisplayFormat(QStringLiteral("MMMM"));
    taxpayer_ = buildTaxpayerPanel({.nameCaption = QStringLiteral("Nama"), .addressCaption = QStringLiteral("Alamat")});
    noSpt_ = named(new QLineEdit, "cxDBTextEdit2");
    cxDateSPT_ = named(new DateBox, "cxDateSPT");
    taxpayer_.form->addRow(QStringLiteral("No SPT"), noSpt_);
    taxpayer_.form->addRow(QStringLiteral("Tanggal SPT"), cxDateSPT_);
    // Besides returning the group, this call sets volume_, npa_, rate_, tax_, reduction_ and
    // interest_, which are bound further down, and puts the links of the three mark boxes into
    // links_.
    computation_ = buildComputation();
    dates_ = buildDatesPanel({});
    QList<QWidget *> panels{search_.group, taxpayer_.group, computation_, dates_.group};
    // The extra panels must join the list before buildEntryFrame() receives it. They work on the
    // history query, while the other boxes of this window work on the record query.
    if (settings_.reducesRecords) {
        const ReductionPanels reduction = buildReductionPanels(history_.query());
        panels << reduction.entry << reduction.newAssessment;
        addReductionPanels(reduction);
    }
    frame_ = buildEntryFrame(this, panels, {.maxWidth = 980});

    Dataset *record = record_.query();
    links_ << new FieldLink(noSpt_, record, QStringLiteral("NOSPT"))
           << new FieldLink(dates_.method, record, QStringLiteral("CARA"));
    // npa_ is bound to NPNA1, the first of the six numbered NPNA columns of a record. price_ and
    // total_ are left out of this list, so nothing here ties them to a column.
    const QList<QPair<NumberBox *, const char *>> boxes{{volume_, "VOLUM"},     {npa_, "NPNA1"},
                                                        {rate_, "TARIFPC"},     {tax_, "PAJAK"},
                                                        {reduction_, "PCRING"}, {interest_, "BUSPT"}};
    // Each box is both bound and collected in numbers_. When the reduction panels exist, their
    // boxes are already in that list and come before these.
    for (const auto &[box, field] : boxes) {
        box->bind(record, QString::fromLatin1(field));
        numbers_ << box;
    }
    limitToColumnWidth(noSpt_, settings_.taxpayerChecks.table, QStringLiteral("NOSPT"));
}

// Makes the controls, places them in one form and trims the form to the variant before wrapping it
// in a group. The record query must already exist, since the mark boxes are linked to it here.
QGroupBox *GroundwaterEntryWindow::buildComputation()
{
    turnoverFrom_ = named(new DateBox, "cxDatetglomzawal");
    turnoverTo_ = named(new DateBox, "cxDatetglomzberakhir");
    QComboBox *books = marks("cxDBComboBox3", {QStringLiteral("B")});
    QComboBox *cash = marks("cxDBComboBox4", {QStringLiteral("K"), QStringLiteral("R")});
    QComboBox *note = marks("cxDBComboBox5", {QStringLiteral("N")});
    // The three mark boxes are local variables and no member keeps them, so their links have to be
    // made in this method and not in build().
    const QList<QPair<QComboBox *, const char *>> markFields{{books, "BUKU"}, {cash, "KAS"}, {note, "NOTA"}};
    for (const auto &[box, field] : markFields)
        links_ << new FieldLink(box, record_.query(), QString::fromLatin1(field));

    price_ = moneyBox("cxHarga");
    volume_ = moneyBox("evolume");
    npa_ = moneyBox("eNPA");
    npaLabel_ = named(new QLabel(QStringLiteral("%    x    NPA ")), "lblnpa");
    rate_ = shownMoneyBox("cxDBCurrencyEdit2");
    tax_ = shownMoneyBox("cxDBCurrencyEdit1");
    reduction_ = moneyBox("cxDBTextEdit1");
    interest_ = shownMoneyBox("edbbungaspt");
    total_ = shownMoneyBox("cxedtpajak");

    // the three components: weight, chosen class and its factor
    source_ = named(new QComboBox, "cxsda");
    user_ = named(new QComboBox, "cxkompensasi");
    recovery_ = named(new QComboBox, "cxpemulihan");
    sourceWeight_ = new QLabel;
    userWeight_ = new QLabel;
    recoveryWeight_ = new QLabel;
    sourceValue_ = named(new QLabel, "lblnilaisda");
    userValue_ = named(new QLabel, "lblnilaikompensasi");
    recoveryValue_ = named(new QLabel, "lblnilaipemulihan");
    auto *components = new QGridLayout;
    const QStringList heads{"Komponen", "Bobot", "Pilihan", "Nilai"};
    for (int c = 0; c < heads.size(); ++c)
        components->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(heads[c])), 0, c);
    const QList<std::tuple<QString, QLabel *, QComboBox *, QLabel *>> rows{
        {QStringLiteral("A. SDA"), sourceWeight_, source_, sourceValue_},
        {QStringLiteral("B. KOMPENSASI"), userWeight_, user_, userValue_},
        {QStringLiteral("C. PEMULIHAN"), recoveryWeight_, recovery_, recoveryValue_}};
    // Row 0 of the grid holds the headings, so entry r goes into row r + 1: B. KOMPENSASI has r =
    // 1 and lands in grid row 2.
    for (int r = 0; r < rows.size(); ++r) {
        const auto &[caption, weight, box, value] = rows[r];
        components->addWidget(new QLabel(caption), r + 1, 0);
        components->addWidget(weight, r + 1, 1);
        components->addWidget(box, r + 1, 2);
        components->addWidget(value, r + 1, 3);
    }
    // Column 2 holds the choice boxes. It takes the spare width, so long class names get room
    // while the weights and values stay narrow.
    components->setColumnStretch(2, 1);

    compute_ = named(new QPushButton(QStringLiteral("&Hitung")), "btnHitung");
    editReference_ = named(new QPushButton(QStringLiteral("&Edit Referensi Perhitungan Air Tanah")),
                           "btnEditReferensi");

    // The table starts without rows. The cast is needed because the list reports its size in a
    // wider type than the int the table takes.
    bands_ = named(new QTableWidget(0, static_cast<int>(kBandColumns.size())), "cxGrid1");
    bands_->setHorizontalHeaderLabels(kBandColumns);
    bands_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bands_->verticalHeader()->hide();
    // In this mode the widths follow the contents, and the user cannot drag them.
    bands_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    bands_->setMinimumHeight(150);
    bandsTotal_ = named(new QLabel, "lbljumlahrupiah");
    bandsTotal_->setAlignment(Qt::AlignRight);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tanggal Awal"), turnoverFrom_);
    form->addRow(QStringLiteral("Tanggal Akhir"), turnoverTo_);
    form->addRow(QStringLiteral("Buku"),
                 line({books, new QLabel(QStringLiteral("Kas")), cash, new QLabel(QStringLiteral("Nota")), note}));
    form->addRow(QStringLiteral("Harga Air Baku"), price_);
    form->addRow(QStringLiteral("Volume "), volume_);
    form->addRow(QStringLiteral("NPA "), npa_);
    form->addRow(components);
    // The row reads as a formula from left to right: the rate, "% x NPA", "=", and the tax.
    form->addRow(QStringLiteral("Pajak Air Tanah = "), line({rate_, npaLabel_, new QLabel(QStringLiteral("=")), tax_}));
    form->addRow(QStringLiteral("Keringanan         = "), line({reduction_, new QLabel(QStringLiteral("%"))}));
    form->addRow(QStringLiteral("Denda                 = "), interest_);
    form->addRow(QStringLiteral("Total Setor        RP  :"), total_);
    form->addRow(line({compute_, editReference_}));
    form->addRow(bands_);
    form->addRow(bandsTotal_);
    // Must follow the last addRow(), because rows are hidden by looking up the widget or layout
    // they hold, and a row not yet added would not be found.
    limitToVariant(form, components);
    return group("cxGroupBox1", QStringLiteral("PAJAK AIR TANAH"), form);
}

// What the variants of the window hide, show or leave read-only.
void GroundwaterEntryWindow::limitToVariant(QFormLayout *form, QLayout *components)
{
    const bool byValue = settings_.typedAcquisitionValue;
    // The typed value and the raw water price exclude each other: exactly one of these two rows is
    // visible.
    form->setRowVisible(npa_, byValue);
    form->setRowVisible(price_, !byValue);
    // Interest and reduction keep their rows in this variant; they are only disabled.
    if (byValue) {
        interest_->setEnabled(false);
        reduction_->setEnabled(false);
    }
    if (settings_.reducesRecords) {
        // only the percent is typed: the rest is the record as entered
        form->setRowVisible(components, false);
        // These are hidden one by one instead of by row, since editReference_ shares its row with
        // compute_, which has to stay visible. The casts give the list a single element type.
        for (QWidget *w : {static_cast<QWidget *>(editReference_), static_cast<QWidget *>(bands_),
                           static_cast<QWidget *>(bandsTotal_)})
            w->hide();
        volume_->setReadOnly(true);
    }
    // This test stands apart from the ones above, so a variant with several flags set gets the
    // limits of each.
    if (settings_.entersReminders) {
        // a placeholder has no figures: they are read-only, nothing is computed
        volume_->setReadOnly(true);
        reduction_->setReadOnly(true);
        compute_->setEnabled(false);
    }
}

// Called from build() between making the reduction panels and laying them out. The letter link and
// the number boxes join the window's own lists, so code that walks links_ or numbers_ meets them
// too.
void GroundwaterEntryWindow::addReductionPanels(const ReductionPanels &panels)
{
    reductionEntry_ = panels.entry;
    // The entry group starts disabled, so no reduction can be typed until other code enables it.
    reductionEntry_->setEnabled(false);
    reductionDate_ = panels.date;
    links_ << panels.letterLink;
    numbers_ << panels.numbers;
}
