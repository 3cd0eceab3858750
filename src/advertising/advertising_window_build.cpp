// The controls of the advertising entry window, under the names the menu,
// the account picker and the tax-data search address them by.
#include "advertising/advertising_window.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// counts (units, days) show as whole numbers
NumberBox *count(const char *name)
{
    // NumberBox::Kind::Whole is what sets these boxes apart from the moneyBox() ones used for
    // sizes and amounts.
    return named(new NumberBox(NumberBox::Kind::Whole), name);
}

// The box is created without a parent. It gets one when the form it is added to is installed on a
// widget, so a box made here still has to be placed in a layout.
QComboBox *dropDown(const char *name)
{
    auto *box = named(new QComboBox, name);
    // as wide as a short name: the long street names show in the list
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy the width is worked out from 14 characters and not from the longest
    // item, so refilling the list later does not widen the form.
    box->setMinimumContentsLength(14);
    return box;
}

// Fills a drop-down with "name (value)" items carrying the value; an empty
// first item means nothing chosen.
void fill(QComboBox *box, const QString &sql, const QVariantList &values = {})
{
    // The value chosen before the refill is remembered so that it can be chosen again afterwards.
    // It has to be read before clear(), which drops the items together with their data.
    const QVariant chosen = box->currentData();
    // clear(), addItem() and setCurrentIndex() would each announce a change of choice while the
    // list is half built. With the signals blocked no handler runs, so a caller that depends on
    // the new choice has to act on it itself after fill() returns.
    box->blockSignals(true);
    box->clear();
    box->addItem(QString(), QVariant());
    QSqlQuery q = runSql(recordDb(), sql, values);
    // Column 0 becomes the text shown and column 1 the value carried, so a query passed to fill()
    // must select the name first and the value second.
    while (q.next())
        box->addItem(q.value(0).toString(), q.value(1));
    // findData() gives -1 when the old value is not in the new list, and qMax(0, -1) then selects
    // item 0, the blank one. A value found at position 3 selects 3. When several items carry the
    // same value, the first of them is selected.
    const int again = chosen.isValid() ? box->findData(chosen) : -1;
    box->setCurrentIndex(qMax(0, again));
    box->blockSignals(false);
}

} // namespace

// Creates the panels first and ties them to the record last. The reference drop-downs are still
// empty when this returns, because their rows come from loadLists(), which is not called here.
void AdvertisingEntryWindow::build()
{
    QWidget *searchGroup = buildSearchGroup();
    taxpayer_ = buildTaxpayerPanel({});
    lblsosial_ = named(new QLabel(QStringLiteral("Sosial")), "lblsosial");
    QFont bold = lblsosial_->font();
    bold.setBold(true);
    lblsosial_->setFont(bold);
    lblsosial_->hide();
    // The label gets its own row under the taxpayer's fields, so buildTaxpayerPanel() must have
    // run before this line: it supplies the form.
    taxpayer_.form->addRow(QString(), lblsosial_);
    QWidget *object = buildObjectGroup();
    QWidget *computation = buildComputationGroup();
    dates_ = buildDatesPanel({});
    // The search and the taxpayer beside the object, so that the whole
    // object and its HITUNG show on a small screen.
    auto *upper = new QWidget;
    auto *keyColumn = new QVBoxLayout;
    keyColumn->addWidget(searchGroup);
    keyColumn->addWidget(taxpayer_.group);
    keyColumn->addStretch();
    auto *row = new QHBoxLayout(upper);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(keyColumn);
    row->addWidget(object, 1);
    // The three widgets are passed in the order search with object, computation, dates. The print
    // buttons are then put in at position 0, ahead of the buttons already in the frame's bar.
    frame_ = buildEntryFrame(this, {upper, computation, dates_.group}, {.maxWidth = 1100});
    frame_.buttons->insertWidget(0, buildPrintButtons());
    // Has to stay after all the panels are built: it uses juhr_ from the computation group and
    // dates_.method from the dates panel as well as the editors of the object group.
    bindControls();
}

// Takes the common search panel and adapts it through its own form layout, adding the location
// number and, for other advertising, the kind letter. The row numbers used below therefore depend
// on the row order buildSearchPanel() produces.
QWidget *AdvertisingEntryWindow::buildSearchGroup()
{
    search_ = buildSearchPanel({.processCaption = settings_.processCaption, .showsDay = settings_.daily});
    search_.process->setObjectName(QStringLiteral("cxButton4"));
    search_.daily->hide(); // a daily record always has its day
    connect(search_.pickAccount, &QAction::triggered, this, guarded::slot(this, &AdvertisingEntryWindow::pickAccount));
    elokasi_ = named(new QLineEdit, "elokasi");
    // The pattern accepts zero to four digits, so "12" and an empty box both pass. It keeps other
    // characters out but does not make the location number compulsory.
    elokasi_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), elokasi_));
    limitTyping(elokasi_, 4); // a longer paste the pattern refuses whole
    auto *form = qobject_cast<QFormLayout *>(search_.group->layout());
    form->setRowVisible(search_.month, settings_.daily); // a yearly record's period is the year
    // Hiding a row does not remove it from a QFormLayout, so row numbers count the hidden month
    // row too. The location goes in at row 4 with the day and month pickers in use, and at row 2
    // for a yearly record.
    form->insertRow(settings_.daily ? 4 : 2, QStringLiteral("Lokasi Ke"), elokasi_);
    if (settings_.otherKinds) {
        kindSearch_ = dropDown("cxkdre");
        kindSearch_->setEditable(true);
        // The blank first item means that no kind is chosen. As the box is editable, the list only
        // offers letters: a single character outside it can still be typed, so the text has to be
        // checked when it is used.
        kindSearch_->addItems({QString(), QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("B"),
                               QStringLiteral("U"), QStringLiteral("R"), QStringLiteral("P")});
        limitTyping(kindSearch_->lineEdit(), 1); // a longer paste is no kind: refused at the search
        // Row 5 is directly below the location number only when that went in at row 4, that is,
        // when the settings have daily set together with otherKinds.
        form->insertRow(5, QStringLiteral("Jenis Reklame"), kindSearch_);
    }
    return search_.group;
}

// Creates the editors first, then lays them out in two forms, and finally hides or adds rows
// according to the settings. A hidden editor still exists and bindControls() may still tie it to
// the record, so hiding a row does not detach its field.
QWidget *AdvertisingEntryWindow::buildObjectGroup()
{
    noizin_ = named(new QLineEdit, "cxDBTextEdit13");
    izin_ = named(new DateBox, "cxDateIzin");
    mohon_ = dropDown("cxDBComboBox1");
    mohon_->setEditable(true);
    mohon_->addItems({QString(), QStringLiteral("BARU"), QStringLiteral("PERPANJANGAN")});
    spt_ = named(new DateBox, "cxDatespt");
    ktre1_ = named(new QLineEdit, "cxDBTextEdit4");
    ktre2_ = named(new QLineEdit, "cxDBTextEdit5");
    jumrek_ = count("cxDBMaskEdit3");
    kdre_ = dropDown("cxDBComboBox2");
    // Unlike mohon_, this list has no blank item and cannot be typed into, so the box stands on
    // "T" until something else sets it.
    kdre_->addItems({QStringLiteral("T"), QStringLiteral("I")});
    kaw_ = dropDown("cxDBLookupComboBox1");
    kdjln_ = dropDown("cxDBLookupComboBox4");
    streetName_ = named(new QLabel, "lbljalan");
    idx_ = dropDown("cxDBLookupComboBox2");
    naik_ = moneyBox("cxDBMaskEdit5");
    sp_ = dropDown("cxDBLookupComboBox3");
    panjang_ = moneyBox("cxDBMaskEdit7");
    lebar_ = moneyBox("cxDBMaskEdit8");
    isire_ = named(new QLineEdit, "cxDBTextEdit8");
    pcringan_ = moneyBox("cxDBMaskEdit9");
    nospt_ = named(new QLineEdit, "cxDBTextEdit9");
    kontrak_ = moneyBox("cxrpnilaikontrak");
    pasangAwal_ = named(new DateBox, "datepasangawal");
    pasangAkhir_ = named(new DateBox, "datepasangakhir");
    hitung_ = named(new QPushButton(QStringLiteral("HITUNG")), "cxButton5");
    daysShown_ = named(new QLabel, "lbljuhr");

    // two columns: the object and where it stands; its size, time and HITUNG
    objectForm_ = new QFormLayout;
    QFormLayout *form = objectForm_;
    form->addRow(QStringLiteral("Penempatan"), noizin_);
    form->addRow(QStringLiteral("Tgl Izin"), izin_);
    form->addRow(QStringLiteral("Permohonan"), mohon_);
    form->addRow(QStringLiteral("Tgl SPT"), spt_);
    form->addRow(QStringLiteral("Keterangan"), ktre1_);
    form->addRow(QString(), ktre2_);
    form->addRow(QStringLiteral("Jumlah Reklame"), jumrek_);
    // Collects the kind editors this window really has, one or three of them, so that the
    // other-advertising branch below can hide them without testing the rule again.
    QList<QWidget *> kinds{kdre_};
    form->addRow(QStringLiteral("Jenis Reklame"), kdre_);
    // Only here do tariffKind_ and positionKind_ get a widget. Under the other settings they stay
    // null, so code that uses them must test the pointer or rule2016 first.
    if (settings_.rule2016) {
        tariffKind_ = dropDown("cxDBLookupComboBox5");
        positionKind_ = dropDown("cxDBLookupComboBox6");
        form->addRow(QStringLiteral("Jenis Tarif Reklame"), tariffKind_);
        form->addRow(QStringLiteral("Jenis Posisi Reklame"), positionKind_);
        kinds << tariffKind_ << positionKind_;
    }
    form->addRow(QStringLiteral("Kels. Jalan"), kaw_);
    form->addRow(QStringLiteral("Kd Jalan"), kdjln_);
    form->addRow(QString(), streetName_);
    sizeForm_ = new QFormLayout;
    // From here on form means the right-hand column, so every later form->addRow() in this method,
    // HITUNG included, goes into sizeForm_.
    form = sizeForm_;
    form->addRow(QStringLiteral("SD pandang"), idx_);
    form->addRow(QStringLiteral("Tinggi Rek."), naik_);
    form->addRow(QStringLiteral("Ketinggian"), sp_);
    form->addRow(QStringLiteral("Panjang"), panjang_);
    form->addRow(QStringLiteral("Lebar"), lebar_);
    form->addRow(QStringLiteral("Isi Rek."), isire_);
    // The box sits inside line() with its percent sign and is not itself an item of the form, so
    // showObjectRow(pcringan_, ...) would find no row to hide.
    form->addRow(QStringLiteral("Keringanan"), line({pcringan_, new QLabel(QStringLiteral("%"))}));
    form->addRow(QStringLiteral("Perpanjangan Ke"), nospt_);
    form->addRow(QStringLiteral("Nilai Kontrak"), kontrak_);
    form->addRow(QStringLiteral("Tanggal Awal"), pasangAwal_);
    form->addRow(QStringLiteral("Tanggal Berakhir"), pasangAkhir_);
    // The row is added and then hidden, so the rows below keep the same numbers in every window.
    // bindControls() leaves NAIK unbound under the same setting.
    showObjectRow(naik_, settings_.showsHeight);
    if (settings_.daily)
        form->addRow(QStringLiteral("Lama Pemasangan ="), daysShown_);
    if (settings_.otherKinds) {
        // no scores: the strategic value is typed (the account type proposes it)
        for (QWidget *scored : QList<QWidget *>{kaw_, idx_, sp_})
            showObjectRow(scored, false);
        for (QWidget *kind : kinds)
            showObjectRow(kind, false);
        nitiTyped_ = moneyBox("cxDBMaskEdit10");
        // The row is looked up, not written as a number, so that added rows above do not misplace
        // the new one. With the rows as they stand, "Jumlah Reklame" is row 6 (the second,
        // unlabelled remark line counts as a row), and the strategic value goes in at row 7.
        int units = 0;
        objectForm_->getWidgetPosition(jumrek_, &units, nullptr);
        objectForm_->insertRow(units + 1, QStringLiteral("Nilai Strategis  ="), nitiTyped_);
    }
    // Added last so that the button stays at the foot of the size column, below the days of
    // display when these are shown.
    form->addRow(QString(), hitung_);
    auto *columns = new QHBoxLayout;
    columns->addLayout(objectForm_, 1);
    columns->addSpacing(12);
    columns->addLayout(sizeForm_, 1);
    objectGroup_ = group("cxGroupBox1", settings_.objectTitle, columns);
    return objectGroup_;
}

// Looks in both columns, so the caller need not know which one holds the field. The field's label
// is shown or hidden with it. A field that is not a direct item of either form is passed over
// without effect.
void AdvertisingEntryWindow::showObjectRow(QWidget *field, bool shown)
{
    for (QFormLayout *form : {objectForm_, sizeForm_})
        if (form && form->indexOf(field) >= 0)
            form->setRowVisible(field, shown);
}

// Apart from juhr_, bindControls() ties none of these boxes to a column, so moving to another
// record does not by itself refresh the figures shown here.
QWidget *AdvertisingEntryWindow::buildComputationGroup()
{
    niti_ = shownMoneyBox("eNS");
    hdpp_ = shownMoneyBox("eHDPP");
    // The product NS × HDPP appears in part A and again in part B, in two separate boxes. Whoever
    // fills one must fill the other, or the two parts disagree.
    nsl_ = shownMoneyBox("eNSL");
    nsl2_ = shownMoneyBox("cxCurrencyEdit1");
    luas_ = shownMoneyBox("eLuas");
    nisewa_ = shownMoneyBox("eNSR");
    rate_pct_ = shownMoneyBox("eTarif");
    rpringan_ = shownMoneyBox("eRpKeringanan");
    pajak_ = shownMoneyBox("ePajak");
    byIndex_ = shownMoneyBox("eIndex");
    byContract_ = shownMoneyBox("eKontrak");
    larger_ = shownMoneyBox("ePajakReklame");
    juhr_ = count("cxDBMaskEdit11");

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("A. Perhitungan Nilai Strategis (NS) = Perkalian antara bobot dan skor "
                                           "dari semua faktor nilai strategis (NS) dengan HDPP")));
    form->addRow(QStringLiteral("NS"),
                 line({niti_, new QLabel(QStringLiteral("x HDPP")), hdpp_, new QLabel(QStringLiteral("=")), nsl_}));
    form->addRow(new QLabel(QStringLiteral("B. Perhitungan Nilai Sewa Reklame (NSR) = HDPP x NS x Luas x Jumlah x "
                                           "Periode Pasang")));
    form->addRow(QStringLiteral("NS x HDPP"), nsl2_);
    form->addRow(QStringLiteral("Luas"), luas_);
    if (settings_.daily)
        form->addRow(QStringLiteral("Lama Pemasangan"), juhr_);
    form->addRow(QStringLiteral("NSR"), nisewa_);
    form->addRow(QStringLiteral("Tarif %"), rate_pct_);
    form->addRow(new QLabel(QStringLiteral("C. Perbandingan Perhitungan Pajak ")));
    form->addRow(QStringLiteral("Perhitungan Berdasarkan Index"), byIndex_);
    form->addRow(QStringLiteral("Perhitungan Berdasar Nilai Kontrak"), byContract_);
    form->addRow(QStringLiteral("Pajak Reklame"), larger_);
    form->addRow(new QLabel(QStringLiteral("D. Keringanan Pajak dan Denda ")));
    form->addRow(QStringLiteral("Keringanan"), rpringan_);
    form->addRow(QStringLiteral("Pajak"), pajak_);
    return group("cxGroupBox2",
                 settings_.otherKinds ? QStringLiteral("Perhitungan Pajak II") : QStringLiteral(" Perhitungan Pajak I"),
                 form);
}

QWidget *AdvertisingEntryWindow::buildPrintButtons()
{
    cetakIzin_ = named(new QPushButton(QStringLiteral("&Cetak Izin Reklame")), "cxButton2");
    cetakJabong_ = named(new QPushButton(QStringLiteral("&Cetak Jabong")), "cxButton6");
    cetakPerintah_ = named(new QPushButton(QStringLiteral("&Cetak Perintah Pengambilan")), "cxButton7");
    nosurat_ = named(new QLineEdit, "nosurat");
    auto *letter = new QFormLayout;
    letter->addRow(QStringLiteral("Nomor Surat"), nosurat_);
    letterGroup_ = group("grpPerintahPengambilan", QStringLiteral("Cetak Perintah Pengambilan"), letter);
    // The letter number stays out of sight until it is asked for, while its box already exists and
    // can be read at any time.
    letterGroup_->hide();
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : QList<QWidget *>{cetakIzin_, cetakJabong_, cetakPerintah_, letterGroup_})
        row->addWidget(w);
    return bar;
}

// Text editors are tied through a FieldLink and number boxes through their own bind(), all to the
// one dataset of record_. The drop-downs that carry a score or an id (kaw_, kdjln_, idx_, sp_,
// tariffKind_, positionKind_) and the date boxes are not tied here.
void AdvertisingEntryWindow::bindControls()
{
    Dataset *record = record_.query();
    const QList<QPair<QWidget *, const char *>> texts{{noizin_, "NOIZIN"}, {mohon_, "MOHON"},      {ktre1_, "KTRE1"},
                                                      {ktre2_, "KTRE2"},   {kdre_, "KDRE"},        {isire_, "ISIRE"},
                                                      {nospt_, "NOSPT"},   {dates_.method, "CARA"}};
    for (const auto &[editor, field] : texts) {
        links_ << new FieldLink(editor, record, QString::fromLatin1(field));
        // Typing is limited to the width of the sptre column the editor is linked to, so the field
        // name has to be the one given to the FieldLink above.
        limitToColumnWidth(editor, QStringLiteral("sptre"), QString::fromLatin1(field));
    }
    QList<QPair<NumberBox *, const char *>> numbers{
        {jumrek_, "JUMREK"}, {panjang_, "PANJANG"}, {lebar_, "LEBAR"}, {pcringan_, "PCRINGAN"}};
    if (settings_.showsHeight)
        numbers << qMakePair(naik_, "NAIK");
    // The same setting decides whether juhr_ has a row in the computation group, so the box is
    // bound exactly where it is laid out.
    if (settings_.daily)
        numbers << qMakePair(juhr_, "JUHR");
    // The pointer is set only for other advertising, so it serves as the test. This is the typed
    // strategic value, not niti_, the box of the computation group.
    if (nitiTyped_)
        numbers << qMakePair(nitiTyped_, "NITI");
    for (const auto &[box, field] : numbers) {
        box->bind(record, QString::fromLatin1(field));
        // numbers_ gathers the number boxes this window really uses, so code that goes through the
        // list meets no null pointer and no box left out by the settings.
        numbers_ << box;
    }
    // The contract value joins the list of number boxes but is bound to no column, so its amount
    // has to be read from the box.
    numbers_ << kontrak_;
}

// ---- the reference lists ----------------------------------------------------------

void AdvertisingEntryWindow::loadLists()
{
    // Each item carries the score of the road class, not its id, so currentData() can be used
    // directly as a score. Without everyRoadClass only the classes with ids 1 to 3 are offered.
    fill(kaw_, settings_.everyRoadClass
                   ? QStringLiteral("SELECT refkawasan_nama, refkawasan_skor FROM refkawasan ORDER BY refkawasan_id")
                   : QStringLiteral("SELECT refkawasan_nama, refkawasan_skor FROM refkawasan "
                                    "WHERE refkawasan_id IN (1, 2, 3) ORDER BY refkawasan_id"));
    // incidental advertising stands at a venue, the others at a street
    fill(kdjln_, settings_.venues ? QStringLiteral("SELECT REFPANGGUNG_NAMA, REFPANGGUNG_ID FROM refpanggung "
                                                   "ORDER BY REFPANGGUNG_ID")
                                  : QStringLiteral("SELECT NMJLN, KODE FROM tabjalan ORDER BY KODE"));
    // Must be the same condition as in buildObjectGroup(): without rule2016 both pointers are null
    // and fill() would dereference them.
    if (settings_.rule2016) {
        fill(tariffKind_, QStringLiteral("SELECT REFJENISREKLAMETARIF_NAMA, REFJENISREKLAMETARIF_ID "
                                         "FROM refjenisreklametarif ORDER BY REFJENISREKLAMETARIF_ID"));
        fill(positionKind_, QStringLiteral("SELECT REFJENISPOSISI_NAMA, REFJENISPOSISI_ID "
                                           "FROM refjenisposisi ORDER BY REFJENISPOSISI_ID"));
    }
    // Comes after kaw_ has been filled, because it reads the road class chosen there to decide
    // which rows to offer.
    loadViewAngleAndHeight();
}

// The view angles and heights of the chosen road class's kind of object.
void AdvertisingEntryWindow::loadViewAngleAndHeight()
{
    // the first road-class row of the chosen score names the kind; permanent (1) until one is chosen
    QVariant kind = 1;
    // The blank item carries an invalid QVariant, so with no road class chosen the query is
    // skipped and the kind stays 1. It also stays 1 when the query finds no row.
    if (kaw_->currentData().isValid()) {
        // by name too: the incidental list holds classes of both kinds with equal scores
        QSqlQuery q = runSql(recordDb(),
                             QStringLiteral("SELECT refjenis_reklame FROM refkawasan WHERE refkawasan_nama = ? "
                                            "AND refkawasan_skor = ? ORDER BY refkawasan_id"),
                             {kaw_->currentText(), kaw_->currentData()});
        if (q.next())
            kind = q.value(0);
    }
    // Both lists are filtered by the same kind. A score chosen earlier survives only if the new
    // list has it too: if the old choice was 5 and no row of the new kind has 5, the box falls
    // back to blank. As fill() blocks the signals, no change is announced.
    fill(idx_,
         QStringLiteral("SELECT refsudutpandang_nama, refsudutpandang_skor FROM refsudutpandang "
                        "WHERE refjenis_reklame = ? ORDER BY id"),
         {kind});
    fill(sp_,
         QStringLiteral("SELECT refketinggian_nama, refketinggian_skor FROM refketinggian "
                        "WHERE refjenis_reklame = ? ORDER BY id"),
         {kind});
}
