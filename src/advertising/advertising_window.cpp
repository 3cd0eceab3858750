#include "advertising/advertising_window.h"

#include "advertising/advertising_object.h"
#include "advertising/advertising_prints.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "register/account_list.h"
#include "register/formpilihrekening.h"
#include "returns/return_lookups.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString kNopokKosong = QStringLiteral(" Nopok Tidak Boleh Kosong...!!!");
const QString kLokasiKosong = QStringLiteral(" Lokasi Tidak Boleh Kosong...!!!");
const QString kBelumAdaWp = QStringLiteral("Referensi WP Belum Ada");
const QString kNonAktif = QStringLiteral("WP sudah non Aktif...!!!");
const QString kBukanReklame = QStringLiteral("WP Bukan Golongan Reklame...!!!");
const QString kRekeningBelum = QStringLiteral("Rekening Belum ditentukan....!!!");
const QString kSudutPandang = QStringLiteral("Index Sudut Pandang Tidak sesuai dengan Referensi,\n"
                                             " Kemungkinan Data Tidak valid Atau Peritungan yang digunakan Berbeda");

// The column a drop-down writes the chosen row's value into.
const char *const kKaw = "KAW";
const char *const kIdx = "IDX";
const char *const kSp = "SP";
const char *const kJalan = "KDJLN";
const char *const kTariffKind = "REFJENISREKLAMETARIF_ID";
const char *const kPositionKind = "REFJENISPOSISI_ID";

// The number boxes and what a refusal calls them.
QString numberName(const QString &field)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("JUMREK"), QStringLiteral("Jumlah Reklame")},
        {QStringLiteral("NAIK"), QStringLiteral("Tinggi Rek.")},
        {QStringLiteral("PANJANG"), QStringLiteral("Panjang")},
        {QStringLiteral("LEBAR"), QStringLiteral("Lebar")},
        {QStringLiteral("PCRINGAN"), QStringLiteral("Keringanan")},
        {QStringLiteral("SUDAHBAYAR"), QStringLiteral("Sudah Pernah Membayar Sebesar")},
    };
    return names.value(field, QStringLiteral("Nilai Kontrak"));
}

Decimal number(const Dataset &record, const char *field)
{
    return Decimal::fromVariant(record.field(QString::fromLatin1(field))).value_or(Decimal());
}

// Chooses the item whose value equals the stored one (as numbers), or the
// empty first item.
void choose(QComboBox *box, const QVariant &stored)
{
    const QSignalBlocker quiet(box);
    const std::optional<Decimal> wanted = Decimal::fromVariant(stored);
    for (int i = 1; i < box->count(); ++i) {
        if (wanted && Decimal::fromVariant(box->itemData(i)) == wanted) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(0);
}

AccountCode accountOf(const Dataset &record)
{
    AccountCode code{};
    const QStringList &parts = accountParts();
    for (qsizetype i = 0; i < parts.size(); ++i)
        code[static_cast<size_t>(i)] = record.field(parts[i]).toInt();
    return code;
}

QString joinedAccount(const Dataset &record)
{
    QStringList parts;
    for (const QString &part : accountParts())
        parts << record.fieldText(part);
    return parts.join(QLatin1Char('.'));
}

} // namespace

AdvertisingEntryWindow::AdvertisingEntryWindow(const AdvertisingWindowSettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , record_(dm()->ZQpendataan, QStringLiteral("sptre"))
{
    build();
    wireSkeleton(record_.query());
    connect(search_.account, &QLineEdit::textChanged, this, guarded::slot(this, &AdvertisingEntryWindow::accountChanged));
    connect(lebar_, &QLineEdit::editingFinished, this, guarded::slot(this, &AdvertisingEntryWindow::rebuildSummary));
    connect(hitung_, &QPushButton::clicked, this, guarded::slot(this, &AdvertisingEntryWindow::compute));
    connect(cetakIzin_, &QPushButton::clicked, this, guarded::slot(this, &AdvertisingEntryWindow::printPermit));
    connect(cetakJabong_, &QPushButton::clicked, this, guarded::slot(this, &AdvertisingEntryWindow::printGuarantee));
    connect(cetakPerintah_, &QPushButton::clicked, this,
            guarded::slot(this, &AdvertisingEntryWindow::toggleLetterNumber));
    // a chosen reference row writes its value into the record
    QList<QPair<QComboBox *, const char *>> choices{{kaw_, kKaw}, {idx_, kIdx}, {sp_, kSp}, {kdjln_, kJalan}};
    if (settings_.rule2016)
        choices << QPair<QComboBox *, const char *>{tariffKind_, kTariffKind}
                << QPair<QComboBox *, const char *>{positionKind_, kPositionKind};
    for (const auto &[box, field] : choices) {
        connect(box, &QComboBox::currentIndexChanged, this, guarded::slot(this, [this, box, field] {
                    if (editing())
                        record_.query()->setField(QString::fromLatin1(field), box->currentData());
                }));
    }
    connect(kaw_, &QComboBox::currentIndexChanged, this,
            guarded::slot(this, &AdvertisingEntryWindow::loadViewAngleAndHeight));
    connect(kdjln_, &QComboBox::currentIndexChanged, this, [this] {
        streetName_->setText(kdjln_->currentIndex() > 0 ? kdjln_->currentText() : QString());
    });
    // installed after the Enter navigation, so it sees Enter in the letter
    // number and the account edit first
    qApp->installEventFilter(this);
    setObjectFieldsEnabled(false);
    setPrintsEnabled(false);
    stateChanged();
}

// ---- Processing ------------------------------------------------------------------

void AdvertisingEntryWindow::process()
{
    if (search_.number->text().trimmed().isEmpty()) {
        messages::info(kNopokKosong, this);
        return;
    }
    if (elokasi_->text().trimmed().isEmpty()) {
        messages::info(kLokasiKosong, this);
        return;
    }
    setPrintsEnabled(false);
    disarm();
    const Key key{search_.number->text().toInt(), search_.year->date().year() - 2000, elokasi_->text().toInt()};
    Dataset *record = record_.query();
    record->close(); // unsaved changes are given up
    // the yearly row of the window's kind letter: one row per key (sptre_kunci)
    record->setSql(QStringLiteral("SELECT * FROM sptre WHERE NOPOK = :nopok AND THP = :thp AND KE = :ke "
                                  "AND COALESCE(HRP, 0) = 0 AND COALESCE(KDRE, '') = :kdre ORDER BY id"));
    record->setUpdateTable(QStringLiteral("sptre"));
    record->setParam(QStringLiteral("nopok"), key.nopok);
    record->setParam(QStringLiteral("thp"), key.thp);
    record->setParam(QStringLiteral("ke"), key.ke);
    record->setParam(QStringLiteral("kdre"), settings_.kindLetter);
    record->open();
    if (!admitsRecord() || !passesChecks(key.nopok)) {
        stateChanged();
        return;
    }
    armed_ = key;
    if (record_.isEmpty())
        startNewRecord();
    else
        askToChange();
    stateChanged();
}

bool AdvertisingEntryWindow::passesChecks(int nopok)
{
    openTaxpayer(zqdataview_, nopok);
    const QString refusal = zqdataview_->isEmpty() ? kBelumAdaWp
                            : zqdataview_->fieldText(QStringLiteral("STA")) == QLatin1String("N") ? kNonAktif
                            : zqdataview_->fieldText(QStringLiteral("GOL")) != QLatin1String("2") ? kBukanReklame
                                                                                                   : QString();
    if (refusal == kBelumAdaWp)
        taxpayer_.clear();
    if (!refusal.isEmpty()) {
        messages::info(refusal, this);
        return false;
    }
    taxpayer_.name->setText(zqdataview_->fieldText(QStringLiteral("BNAMA")));
    taxpayer_.address->setText(zqdataview_->fieldText(QStringLiteral("BAL")));
    setObjectFieldsEnabled(true);
    return true;
}

void AdvertisingEntryWindow::startNewRecord()
{
    Dataset *record = record_.query();
    record->insert();
    record->setField(QStringLiteral("KDRE"), settings_.kindLetter);
    record->setField(QStringLiteral("JUMREK"), 1);
    record->setField(QStringLiteral("PCRINGAN"), 0);
    record->setField(QStringLiteral("CARA"), QStringLiteral("O"));
    const QDate today = WaktuServer().date();
    for (DateBox *box : {spt_, izin_, dates_.received, dates_.entered})
        box->setValue(today);
    dates_.due->setValue(advertisingDeadline(search_.year->date().year(), search_.month->date().month()));
    showSocial(false);
    refreshBoxes();
    for (QComboBox *box : findChildren<QComboBox *>())
        if (box != mohon_ && box != kdre_ && box != dates_.method)
            choose(box, QVariant());
    search_.account->setFocus();
}

void AdvertisingEntryWindow::askToChange()
{
    messages::info(office_texts::alreadyEntered(), this);
    if (!messages::ask(office_texts::askChange(), this)) {
        disarm();
        return;
    }
    locked_ = record_.isLocked();
    if (locked_) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        setObjectFieldsEnabled(false);
        checkViewAngle();
    }
    record_.query()->edit();
    loadRecord();
}

void AdvertisingEntryWindow::checkViewAngle()
{
    const bool known = runSql(recordDb(),
                              QStringLiteral("SELECT id FROM refsudutpandang WHERE refsudutpandang_skor = ?"),
                              {record_.query()->field(QStringLiteral("IDX"))})
                           .next();
    if (!known) {
        messages::info(kSudutPandang, this);
        hitung_->setEnabled(false);
    }
}

void AdvertisingEntryWindow::openRecord()
{
    guarded::run(this, [this] {
        Dataset *record = record_.query();
        record->setUpdateTable(QStringLiteral("sptre"));
        if (record->state() == Dataset::State::Browse)
            record->edit();
        const Key key{record->field(QStringLiteral("NOPOK")).toInt(), record->field(QStringLiteral("THP")).toInt(),
                      record->field(QStringLiteral("KE")).toInt()};
        openTaxpayer(zqdataview_, key.nopok);
        taxpayer_.name->setText(zqdataview_->fieldText(QStringLiteral("BNAMA")));
        taxpayer_.address->setText(zqdataview_->fieldText(QStringLiteral("BAL")));
        search_.number->setText(QString::number(key.nopok));
        armed_ = key;
        locked_ = record_.isLocked();
        setObjectFieldsEnabled(!locked_);
        loadRecord();
    });
    stateChanged();
}

void AdvertisingEntryWindow::loadRecord()
{
    const Dataset &record = *record_.query();
    setPrintsEnabled(true);
    elokasi_->setText(record.fieldText(QStringLiteral("KE")));
    const int year = 2000 + record.field(QStringLiteral("THP")).toInt();
    search_.year->setDate(QDate(year, 1, 1));
    const int month = record.field(QStringLiteral("BLP")).toInt();
    if (month >= 1 && month <= 12)
        search_.month->setDate(QDate(year, month, 1));
    {
        // the record keeps the account it was saved with; the rate row is read below
        const QSignalBlocker keep(search_.account);
        search_.account->setText(joinedAccount(record));
    }
    rate_ = loadRate(record_.query()->database(), settings_.rateTable, accountOf(record),
                     settings_.rule2016 && !record.field(kTariffKind).isNull()
                         ? std::optional<int>(record.field(kTariffKind).toInt())
                         : std::nullopt);
    search_.accountName->setText(!rate_.accountName.isEmpty() ? rate_.accountName
                                                              : accountOfRecord(record).nmrek);
    choose(kaw_, record.field(kKaw));
    loadViewAngleAndHeight();
    choose(idx_, record.field(kIdx));
    choose(sp_, record.field(kSp));
    choose(kdjln_, record.field(kJalan));
    streetName_->setText(kdjln_->currentIndex() > 0 ? kdjln_->currentText() : QString());
    if (settings_.rule2016) {
        choose(tariffKind_, record.field(kTariffKind));
        choose(positionKind_, record.field(kPositionKind));
    }
    kontrak_->setValue(Decimal::fromVariant(record.field(QStringLiteral("nilaikontrak"))).value_or(Decimal()));
    const Decimal strategicPrice = number(record, "NITI") * number(record, "TARIFRP");
    nsl_->setValue(strategicPrice);
    nsl2_->setValue(strategicPrice);
    showDates(record_, recordDates());
    showSocial(record.field(QStringLiteral("REKLAME_SOSIAL")).toInt() == 1);
    refreshBoxes();
    search_.account->setFocus();
}

// ---- account, summary and the tax ---------------------------------------------------

void AdvertisingEntryWindow::pickAccount()
{
    AccountFilter filter;
    filter.pattern = QStringLiteral("4.1.1.4.%");
    filter.equal = {{QStringLiteral("NOPD"), 11}, {QStringLiteral("SATUAN"), settings_.accountUnit}};
    BukaPilihRekening(filter);
}

void AdvertisingEntryWindow::accountChanged()
{
    if (!record_.query()->isOpen() || !editing())
        return;
    const Dataset &record = *record_.query();
    rate_ = loadRate(record.database(), settings_.rateTable, accountOf(record),
                     settings_.rule2016 && tariffKind_->currentData().isValid()
                         ? std::optional<int>(tariffKind_->currentData().toInt())
                         : std::nullopt);
}

void AdvertisingEntryWindow::rebuildSummary()
{
    if (!editing() || locked_)
        return;
    // the numbers as the workstation writes them: "2,5", no trailing zeros
    const Dataset &record = *record_.query();
    const auto shown = [&](const char *field) { return number(record, field).toString().replace('.', ','); };
    isire_->setText(objectSummary(shown("JUMREK"), shown("PANJANG"), shown("LEBAR"), number(record, kIdx)));
    record_.query()->setField(QStringLiteral("ISIRE"), isire_->text());
}

void AdvertisingEntryWindow::compute()
{
    if (!editing())
        return;
    recompute();
}

// Computes the tax from the inputs shown and writes it into the record;
// false (nothing written) when the account, a weight or a number is missing.
bool AdvertisingEntryWindow::recompute()
{
    const std::optional<AdvertisingTaxInput> in = taxInput();
    if (!in)
        return false;
    const AdvertisingTax tax = advertisingTax(*in, settings_.rule);
    writeTax(tax, in->contractValue);
    taxComputed(tax);
    return true;
}

std::optional<AdvertisingTaxInput> AdvertisingEntryWindow::taxInput()
{
    if (search_.account->text().trimmed().isEmpty()) {
        messages::info(kRekeningBelum, this);
        return std::nullopt;
    }
    if (!numbersValid(numberName) || !inputsAccepted())
        return std::nullopt;
    Dataset *record = record_.query();
    const WeightsLookup weights = loadScoreWeights(record->database());
    rate_ = loadRate(record->database(), settings_.rateTable, accountOf(*record),
                     settings_.rule2016 && tariffKind_->currentData().isValid()
                         ? std::optional<int>(tariffKind_->currentData().toInt())
                         : std::nullopt);
    const QString missing = !weights.error.isEmpty() ? weights.error : rate_.error;
    if (!missing.isEmpty()) {
        messages::warning(missing, this);
        return std::nullopt;
    }
    AdvertisingTaxInput in;
    in.object.scores = {number(*record, kKaw), number(*record, kIdx), number(*record, kSp)};
    in.object.length = number(*record, "PANJANG");
    in.object.width = number(*record, "LEBAR");
    in.object.units = number(*record, "JUMREK");
    in.object.days = number(*record, "JUHR");
    in.weights = weights.weights;
    in.pricing = rate_.pricing;
    in.reductionPercent = pcringan_->value();
    in.contractValue = kontrak_->value().value_or(Decimal());
    in.social = social();
    return in;
}

void AdvertisingEntryWindow::writeTax(const AdvertisingTax &tax, const Decimal &contractValue)
{
    Dataset *record = record_.query();
    const QList<QPair<const char *, Decimal>> outputs{
        {"KAWPC", tax.roadWeight}, {"SPPC", tax.heightWeight}, {"LUAS", tax.area},
        {"TARIFRP", tax.basePrice}, {"NITI", tax.strategic.total}, {"NISEWA", tax.rentalValue},
        {"PAJAK", tax.tax}, {"RPRINGAN", tax.reduction}, {"nilaikontrak", contractValue}};
    for (const auto &[field, value] : outputs)
        record->setField(QString::fromLatin1(field), value.toVariant());
    rate_pct_->setValue(rate_.pricing.ratePercent);
    showTax(tax);
}

void AdvertisingEntryWindow::showTax(const AdvertisingTax &tax)
{
    niti_->setValue(tax.strategic.total);
    hdpp_->setValue(tax.basePrice);
    nsl_->setValue(tax.strategicPrice);
    nsl2_->setValue(tax.strategicPrice);
    luas_->setValue(tax.area);
    nisewa_->setValue(tax.rentalValue);
    rpringan_->setValue(tax.reduction);
    pajak_->setValue(tax.tax);
    byIndex_->setValue(tax.byIndex);
    byContract_->setValue(tax.byContract);
    larger_->setValue(tax.larger);
}

// ---- saving ------------------------------------------------------------------------

void AdvertisingEntryWindow::save()
{
    if (!armed_) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    if (locked_) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        return;
    }
    if (!confirmedAndFilled())
        return;
    finishSave(record_.save(entryAuditText(*record_.query(), search_.accountName->text()), loginState().NamaPengguna));
    stateChanged();
}

bool AdvertisingEntryWindow::confirmedAndFilled()
{
    if (!messages::ask(office_texts::askSave(), this))
        return false;
    // the stored tax always follows the figures saved with it
    if (!recompute())
        return false;
    fillRecordForSave();
    return true;
}

void AdvertisingEntryWindow::fillRecordForSave()
{
    Dataset *record = record_.query();
    record->setField(QStringLiteral("LOKASI"), kdjln_->currentIndex() > 0 ? QVariant(kdjln_->currentText()) : QVariant());
    writeDates(record_, recordDates());
    record->setField(QStringLiteral("NOPOK"), armed_->nopok);
    record->setField(QStringLiteral("KE"), armed_->ke);
    record->setField(QStringLiteral("THP"), armed_->thp);
    record->setField(QStringLiteral("BLP"), 0);
    record->setField(QStringLiteral("HRP"), 0);
    const QList<QPair<const char *, const char *>> identity{
        {"PR", "PR"}, {"GOL", "GOL"}, {"KEC", "BKEC"}, {"KEL", "BKEL"}};
    for (const auto &[column, taxpayerColumn] : identity)
        record->setField(QString::fromLatin1(column), zqdataview_->field(QString::fromLatin1(taxpayerColumn)));
    if (settings_.rule2016)
        record->setField(QStringLiteral("TAHUN_PERDA"), QStringLiteral("2016"));
    record->setField(QStringLiteral("REKLAME_SOSIAL"), social() ? QVariant(1) : QVariant());
}

DateColumns AdvertisingEntryWindow::recordDates() const
{
    return {{pasangAwal_, "MRE"}, {pasangAkhir_, "ARE"},        {izin_, "IZIN"},         {spt_, "SPT"},
            {dates_.received, "TSPT"}, {dates_.due, "BSPT"}, {dates_.entered, "ESPT"}};
}

void AdvertisingEntryWindow::afterSaved()
{
    // the saved record stays, ready for its prints
    setPrintsEnabled(true);
}

void AdvertisingEntryWindow::newRecord()
{
    disarm();
    emptyDateBoxes();
    search_.account->clear();
    search_.accountName->clear();
    taxpayer_.clear();
    clearFigures();
    zqdataview_->close();
    setPrintsEnabled(false);
    setObjectFieldsEnabled(false);
    showSocial(false);
    Dataset *record = record_.query();
    if (record->isOpen()) {
        record->cancel();
        record->close();
    }
    frame_.scrollToTop();
    status_line::clear();
    stateChanged();
}

void AdvertisingEntryWindow::clearFigures()
{
    for (NumberBox *box : {niti_, hdpp_, nsl_, nsl2_, luas_, nisewa_, rate_pct_, rpringan_, pajak_, byIndex_,
                           byContract_, larger_})
        box->setValue(std::nullopt);
    kontrak_->setValue(Decimal());
}

// ---- prints ------------------------------------------------------------------------

QString AdvertisingEntryWindow::accountName() const
{
    return search_.accountName->text();
}

void AdvertisingEntryWindow::printPermit()
{
    PermitHeader header;
    header.viewScore = number(*record_.query(), kIdx);
    header.accountName = accountName();
    if (settings_.rule2016)
        header.kinds2016 = AdvertisingKindNames{tariffKind_->currentIndex() > 0 ? tariffKind_->currentText() : QString(),
                                                positionKind_->currentIndex() > 0 ? positionKind_->currentText()
                                                                                  : QString()};
    prepareAdvertisingRows(record_.query()->field(QStringLiteral("id")));
    preparePermitHeader(header);
    CetakLaporan(kPermitTemplate, this);
}

void AdvertisingEntryWindow::printGuarantee()
{
    prepareAdvertisingRows(record_.query()->field(QStringLiteral("id")));
    mainReports().setHeader({{QStringLiteral("nmrek"), accountName()}});
    CetakLaporan(kGuaranteeTemplate, this);
}

void AdvertisingEntryWindow::toggleLetterNumber()
{
    letterGroup_->setVisible(letterGroup_->isHidden());
    if (letterGroup_->isVisible())
        nosurat_->setFocus();
}

void AdvertisingEntryWindow::printRemovalOrder()
{
    letterGroup_->hide();
    prepareAdvertisingRows(record_.query()->field(QStringLiteral("id")));
    mainReports().setHeader({{QStringLiteral("nomorsurat"), nosurat_->text()}, {QStringLiteral("nmrek"), accountName()}});
    CetakLaporan(kRemovalOrderTemplate, this);
}

// ---- state -------------------------------------------------------------------------

void AdvertisingEntryWindow::stateChanged()
{
    TaxEntryWindow::stateChanged();
    // the key of a loaded record stays as Processing found it
    setKeyFieldsEnabled(!armed_, false);
    elokasi_->setEnabled(!armed_);
}

void AdvertisingEntryWindow::disarm()
{
    armed_.reset();
    locked_ = false;
    hitung_->setEnabled(true);
}

void AdvertisingEntryWindow::setObjectFieldsEnabled(bool enabled)
{
    for (QWidget *w : QList<QWidget *>{noizin_, ktre1_, ktre2_, jumrek_, kaw_, idx_, naik_, sp_, panjang_, lebar_,
                                       isire_, pcringan_, nospt_, kdjln_, kdre_, pasangAwal_, pasangAkhir_, izin_,
                                       spt_})
        w->setEnabled(enabled);
}

void AdvertisingEntryWindow::setPrintsEnabled(bool enabled)
{
    for (QPushButton *b : {cetakIzin_, cetakJabong_, cetakPerintah_})
        b->setEnabled(enabled);
    if (!enabled)
        letterGroup_->hide();
}

// ---- social mode --------------------------------------------------------------------

bool AdvertisingEntryWindow::social() const
{
    return !lblsosial_->isHidden();
}

// A social record stays social whichever menu entry opened the window; any
// other record takes the mode the menu set.
void AdvertisingEntryWindow::showSocial(bool recordSocial)
{
    settingSocial_ = true;
    lblsosial_->setVisible(menuSocial_ || recordSocial);
    settingSocial_ = false;
}

bool AdvertisingEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // the menu shows or hides the label: that is the window's mode
    if (watched == lblsosial_ && !settingSocial_
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        menuSocial_ = event->type() == QEvent::ShowToParent;
    // Enter in the letter number prints the removal order; in the account
    // edit it opens the account picker
    if ((watched == nosurat_ || watched == search_.account) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == nosurat_)
                guarded::run(this, [this] { printRemovalOrder(); });
            else
                guarded::run(this, [this] { pickAccount(); });
            return true;
        }
    }
    return TaxEntryWindow::eventFilter(watched, event);
}

void AdvertisingEntryWindow::closeEvent(QCloseEvent *event)
{
    guarded::run(this, [this] {
        if (editing())
            record_.query()->cancel();
    });
    event->accept();
}
