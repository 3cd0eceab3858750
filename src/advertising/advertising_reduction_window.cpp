#include "advertising/advertising_reduction_window.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "returns/keringanan_save.h"
#include "returns/return_lookups.h"
#include "shell/login_state.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"
#include "ui/window_build.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kGunakan2016 = QStringLiteral("Gunakan Keringanan Perda Tahun 2016...!!!");
const QString kVersiSebelumnya =
    QStringLiteral("Perda Perhitungan Tidak Sesuai dengan Versi ini, gunakan versi sebelumnya...!!!");
const QString kVersiUpdate =
    QStringLiteral("Perda Perhitungan Tidak Sesuai dengan Versi ini, gunakan versi yang lebih update...!!!");
const QString kSukses = QStringLiteral("Pendataan Keringanan Sukses");
const QString kSudahDirekam = QStringLiteral(
    "Keringanan reklame ini baru saja direkam dari komputer lain. Silahkan proses ulang...!!!");

// Advertising accounts are of tax kind AYT 4.
constexpr int kAdvertisingTaxKind = 4;

QString historyColumn(const char *name)
{
    return QStringLiteral("REFHISTKERINGANAN_") + QString::fromLatin1(name);
}

NumberBox *shownAmount(const char *name)
{
    auto *box = named(new NumberBox(NumberBox::Kind::Money), name);
    box->setReadOnly(true);
    return box;
}

bool isPaid(const Dataset &record)
{
    return !record.fieldText(QStringLiteral("NOSSP")).trimmed().isEmpty();
}

} // namespace

AdvertisingReductionWindow::AdvertisingReductionWindow(const AdvertisingReductionSettings &settings, QWidget *parent)
    : AdvertisingEntryWindow(settings.window, parent)
    , reduction_(settings)
    , history_(dm()->ZQkeringananpajak, ReductionHistory::Match::Record, kAdvertisingTaxKind)
{
    auto *column = qobject_cast<QVBoxLayout *>(dates_.group->parentWidget()->layout());
    column->insertWidget(column->indexOf(dates_.group), buildReductionGroup());
    // the older windows keep their return dates as the record holds them
    dates_.group->setVisible(!reduction_.keepsHistory || reduction_.window.rule2016);
    reductionGroup_->setVisible(reduction_.keepsHistory && !reduction_.window.rule2016);
    // the contract value is the 2016 windows' own, never typed here
    kontrak_->setEnabled(false);
    if (!reduction_.window.rule.contractFloor)
        qobject_cast<QFormLayout *>(objectGroup_->layout())->setRowVisible(kontrak_, false);
}

QWidget *AdvertisingReductionWindow::buildReductionGroup()
{
    tanggal_ = named(new DateBox, "dateHistkeringanan");
    noReg_ = named(new QLineEdit, "noregkeringanan");
    noReg_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), noReg_));
    noSurat_ = named(new QLineEdit, "nosuratkeringanan");
    noSurat_->setMaxLength(100);
    rpLama_ = shownAmount("eRpLama");
    rpRing_ = shownAmount("eRpRing");
    buBaru_ = shownAmount("eBuBaru");
    rpBaru_ = shownAmount("eRpBaru");

    auto *amounts = new QFormLayout;
    amounts->addRow(QStringLiteral("Pajak Tanpa Keringanan"), rpLama_);
    amounts->addRow(QStringLiteral("Keringanan"), rpRing_);
    amounts->addRow(QStringLiteral("Bunga Baru"), buBaru_);
    amounts->addRow(QStringLiteral("Total Baru"), rpBaru_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tanggal Keringanan"), tanggal_);
    form->addRow(QStringLiteral("No Reg. Keringanan"), noReg_);
    form->addRow(QStringLiteral("No Surat Keringanan"), noSurat_);
    form->addRow(group("cxGroupBoxKetetapanBaru", QStringLiteral("Ketetapan Baru"), amounts));
    reductionGroup_ = group("cxGroupBoxKeringanan", QStringLiteral("Pendataan Keringanan Pajak"), form);
    return reductionGroup_;
}

// ---- Processing ------------------------------------------------------------------

void AdvertisingReductionWindow::process()
{
    refused_ = false;
    AdvertisingEntryWindow::process();
    if (objectsLocked_) {
        setObjectFieldsEnabled(false);
        pcringan_->setEnabled(!refused_ && isArmed());
    }
    stateChanged();
}

bool AdvertisingReductionWindow::admitsRecord()
{
    const QString stamp = record_.isEmpty() ? QString()
                                            : record_.query()->fieldText(QStringLiteral("TAHUN_PERDA")).trimmed();
    QString refusal;
    switch (reduction_.stamp) {
    case AdvertisingReductionSettings::Stamp::Not2016:
        if (stamp == QLatin1String("2016"))
            refusal = kGunakan2016;
        break;
    case AdvertisingReductionSettings::Stamp::Only2016:
        if (stamp.isEmpty())
            refusal = kVersiSebelumnya;
        else if (stamp != QLatin1String("2016"))
            refusal = kVersiUpdate;
        break;
    case AdvertisingReductionSettings::Stamp::Any: break;
    }
    if (refusal.isEmpty())
        return true;
    refuse(refusal);
    return false;
}

void AdvertisingReductionWindow::askToChange()
{
    messages::info(office_texts::alreadyEntered(), this);
    if (!messages::ask(office_texts::askChange(), this)) {
        disarm();
        return;
    }
    Dataset *record = record_.query();
    objectsLocked_ = true;
    setObjectFieldsEnabled(false);
    if (isPaid(*record)) {
        // shown and printable, never saved
        refuse(office_texts::lockedFurtherProcess());
        checkViewAngle();
        loadRecord();
        return;
    }
    record->edit();
    pcringan_->setEnabled(true);
    if (reduction_.keepsHistory) {
        const Key &key = *armed_;
        history_.open({key.nopok, key.thp, 0, 0}, key.ke);
        history_.setBefore(std::nullopt, Decimal::fromVariant(record->field(QStringLiteral("PAJAK"))).value_or(Decimal()));
        noReg_->setText(history_.query()->fieldText(historyColumn("NORING")));
        noSurat_->setText(history_.query()->fieldText(historyColumn("NOSURAT")));
    }
    loadRecord();
    showHistory();
}

void AdvertisingReductionWindow::refuse(const QString &message)
{
    messages::info(message, this);
    refused_ = true;
    disarm();
}

// ---- the computation -----------------------------------------------------------------

bool AdvertisingReductionWindow::inputsAccepted()
{
    return reductionPercentAccepted(*pcringan_, this);
}

void AdvertisingReductionWindow::taxComputed(const AdvertisingTax &tax)
{
    if (!history_.isOpen())
        return;
    // the history keeps the reduction as the percent gives it, before a floor
    history_.setAfter(tax.reductionBeforeFloor, std::nullopt, tax.tax);
    showHistory();
}

void AdvertisingReductionWindow::showHistory()
{
    const bool open = history_.isOpen();
    const auto amount = [&](const char *name) {
        return open ? Decimal::fromVariant(history_.query()->field(historyColumn(name))) : std::nullopt;
    };
    rpLama_->setValue(amount("RPLAMA"));
    rpRing_->setValue(amount("RPRING"));
    buBaru_->setValue(amount("BUBARU"));
    rpBaru_->setValue(amount("RPBARU"));
}

// ---- saving ------------------------------------------------------------------------

void AdvertisingReductionWindow::save()
{
    Dataset *record = record_.query();
    if (refused_ || !armed_) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    // a record started new is entered as the entry window enters it
    if (record->state() == Dataset::State::Insert) {
        AdvertisingEntryWindow::save();
        return;
    }
    if (record->state() != Dataset::State::Edit) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    if (!messages::ask(office_texts::askSave(), this))
        return;
    // the stored tax always follows the percent saved with it
    if (!recompute())
        return;
    fillRecordForSave();
    if (history_.isOpen()) {
        history_.setDate(tanggal_->value());
        history_.query()->setField(historyColumn("NORING"),
                                   noReg_->text().isEmpty() ? QVariant() : QVariant(noReg_->text().toLongLong()));
        history_.query()->setField(historyColumn("NOSURAT"),
                                   noSurat_->text().isEmpty() ? QVariant() : QVariant(noSurat_->text()));
    }
    saveReduction();
}

void AdvertisingReductionWindow::saveReduction()
{
    ReductionSaveResult result;
    try {
        result = ::saveReduction(record_, history_.isOpen() ? &history_ : nullptr,
                                 entryAuditText(*record_.query(), search_.accountName->text()),
                                 loginState().NamaPengguna);
    } catch (const DbError &e) {
        // both rows are back in editing with what was typed
        refreshBoxes();
        showHistory();
        messages::error(e.message(), this);
        return;
    }
    switch (result) {
    case ReductionSaveResult::Saved:
        history_.query()->close();
        afterSaved();
        status_line::showSaved();
        if (reduction_.window.rule2016)
            messages::info(kSukses, this);
        break;
    case ReductionSaveResult::Paid:
        // another workstation took the payment meanwhile
        record_.query()->cancel();
        record_.query()->refresh();
        refuse(office_texts::lockedFurtherProcess());
        break;
    case ReductionSaveResult::HistoryTaken:
        record_.query()->cancel();
        refuse(kSudahDirekam);
        break;
    }
    stateChanged();
}

// ---- state -------------------------------------------------------------------------

void AdvertisingReductionWindow::disarm()
{
    AdvertisingEntryWindow::disarm();
    if (history_.isOpen())
        history_.close();
    if (reductionGroup_)
        showHistory();
}

void AdvertisingReductionWindow::stateChanged()
{
    AdvertisingEntryWindow::stateChanged();
    frame_.save->setEnabled(!refused_);
}

void AdvertisingReductionWindow::closeEvent(QCloseEvent *event)
{
    guarded::run(this, [this] {
        if (history_.isOpen())
            history_.close();
    });
    AdvertisingEntryWindow::closeEvent(event);
}
