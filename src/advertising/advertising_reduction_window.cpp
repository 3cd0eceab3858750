/*
 * Changes the reduction of a saved advertising record and keeps the amounts from before and after
 * it in a history row. The inherited processing asks admitsRecord about the regulation stamp, then
 * openForChange opens the history and loads the record. Each computation reports to taxComputed,
 * which puts the new amounts into the open history, and save hands record and history to the
 * shared reduction save. Whether history_ is open is the switch throughout: closed, its boxes are
 * blank and the save goes without it.
 */
#include "advertising/advertising_reduction_window.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "shell/login_state.h"
#include "taxrecord/keringanan_save.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"
#include "ui/window_build.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kGunakan2016 = QStringLiteral("Gunakan Keringanan Perda Tahun 2016...!!!");
const QString kVersiSebelumnya = QStringLiteral(
    "Perda Perhitungan Tidak Sesuai dengan Versi ini, gunakan versi sebelumnya...!!!");
const QString kVersiUpdate = QStringLiteral(
    "Perda Perhitungan Tidak Sesuai dengan Versi ini, gunakan versi yang lebih update...!!!");
const QString kSukses = QStringLiteral("Pendataan Keringanan Sukses");
const QString kSudahDirekam = QStringLiteral(
    "Keringanan reklame ini baru saja direkam dari komputer lain. Silahkan proses ulang...!!!");

// Advertising accounts are of tax kind AYT 4.
constexpr int kAdvertisingTaxKind = 4;

// Builds the full column name, so "NORING" gives "REFHISTKERINGANAN_NORING".
QString historyColumn(const char *name)
{
    return QStringLiteral("REFHISTKERINGANAN_") + QString::fromLatin1(name);
}

} // namespace

AdvertisingReductionWindow::AdvertisingReductionWindow(const AdvertisingReductionSettings &settings, QWidget *parent)
    : AdvertisingChangeWindow(settings.window, parent)
    , reduction_(settings)
    , history_(dm()->ZQkeringananpajak, ReductionHistory::Match::Record, kAdvertisingTaxKind)
{
    // The group goes in at the index of the dates group and so lands directly above it. This
    // relies on the dates group sitting in a QVBoxLayout.
    auto *column = qobject_cast<QVBoxLayout *>(dates_.group->parentWidget()->layout());
    column->insertWidget(column->indexOf(dates_.group), buildReductionGroup());
    // the older windows keep their return dates as the record holds them
    dates_.group->setVisible(!reduction_.keepsHistory || reduction_.window.rule2016);
    // This condition is the exact opposite of the one for the dates group, so one of the two
    // groups is shown and the other hidden.
    reductionGroup_->setVisible(reduction_.keepsHistory && !reduction_.window.rule2016);
    // the contract value is the 2016 windows' own, never typed here
    kontrak_->setEnabled(false);
    if (!reduction_.window.rule.contractFloor)
        showObjectRow(kontrak_, false);
}

// The boxes are built for every variant, even where the group stays hidden, so showHistory and
// save can use them without testing for null.
QWidget *AdvertisingReductionWindow::buildReductionGroup()
{
    tanggal_ = named(new DateBox, "dateHistkeringanan");
    noReg_ = named(new QLineEdit, "noregkeringanan");
    // At most nine digits can be typed, so the number always fits the conversion to a whole number
    // at the save.
    noReg_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), noReg_));
    noSurat_ = named(new QLineEdit, "nosuratkeringanan");
    limitTyping(noSurat_, 100); // longer: refused at the save
    rpLama_ = shownMoneyBox("eRpLama");
    rpRing_ = shownMoneyBox("eRpRing");
    buBaru_ = shownMoneyBox("eBuBaru");
    rpBaru_ = shownMoneyBox("eRpBaru");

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

bool AdvertisingReductionWindow::admitsRecord()
{
    // A key without a record counts as an empty stamp. The Not2016 and Any windows let it through
    // to start a new record, and the Only2016 windows refuse it.
    const QString stamp = record_.isEmpty() ? QString()
                                            : record_.query()->fieldText(QStringLiteral("TAHUN_PERDA")).trimmed();
    QString refusal;
    switch (reduction_.stamp) {
    case AdvertisingReductionSettings::Stamp::Not2016:
        if (stamp == QLatin1String("2016"))
            refusal = kGunakan2016;
        break;
    case AdvertisingReductionSettings::Stamp::Only2016:
        // An empty stamp and a foreign one get different texts: a record without a stamp is sent
        // to the earlier version, one stamped "2011" to a more recent one.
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

void AdvertisingReductionWindow::openForChange()
{
    // The history is opened with the key and takes the stored tax as the amount before the
    // reduction, an empty PAJAK counting as 0. This has to happen before any new computation
    // overwrites PAJAK in the record.
    if (reduction_.keepsHistory) {
        const Dataset &record = *record_.query();
        const Key &key = *armed_;
        history_.open({key.nopok, key.thp, key.blp, key.hrp}, key.ke); // a yearly record has month and day 0
        history_.setBefore(std::nullopt,
                           Decimal::fromVariant(record.field(QStringLiteral("PAJAK"))).value_or(Decimal()));
        noReg_->setText(history_.query()->fieldText(historyColumn("NORING")));
        noSurat_->setText(history_.query()->fieldText(historyColumn("NOSURAT")));
    }
    loadRecord();
    showHistory();
}

// ---- the computation -----------------------------------------------------------------

void AdvertisingReductionWindow::taxComputed(const AdvertisingTax &tax)
{
    // Every computation ends here, also the one the save repeats, so the history row always
    // matches the tax written into the record.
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
        // A closed history gives no value at all, so the boxes go blank instead of showing 0.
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
    // a record started new is entered as the entry window enters it
    if (isArmed() && record_.query()->state() == Dataset::State::Insert) {
        // A new record has no earlier tax to reduce, so it takes the entry window's checks,
        // question and save, and no reduction history is written.
        AdvertisingEntryWindow::save();
        return;
    }
    // The confirmation comes last because it asks the user, recomputes the tax and fills the
    // record, which should only happen once the cheaper checks have passed.
    if (!readyToSave() || !textsFitTheirBoxes({noSurat_}, this) || !confirmedAndFilled())
        return;
    if (history_.isOpen()) {
        history_.setDate(tanggal_->value());
        // An empty number or letter is stored as null, not as 0 or an empty text.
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
    const bool written = writes([&] {
        // The leading :: picks the shared save function; without it the name would mean this
        // method. A null pointer tells it that there is no history row to write.
        result = ::saveReduction(record_, history_.isOpen() ? &history_ : nullptr,
                                 entryAuditText(*record_.query(), accountName()), loginState().NamaPengguna);
    });
    // The result means something only when the write went through; after a failed write the window
    // stays as it was.
    if (!written)
        return;
    switch (result) {
    case ReductionSaveResult::Saved:
        // The history row is finished with the save, while the record stays open for its prints.
        history_.query()->close();
        afterSaved();
        status_line::showSaved();
        if (reduction_.window.rule2016)
            messages::info(kSukses, this);
        break;
    case ReductionSaveResult::Paid:
        // another workstation took the payment meanwhile
        refuseMeanwhile(office_texts::lockedFurtherProcess());
        break;
    case ReductionSaveResult::HistoryTaken: refuseMeanwhile(kSudahDirekam); break;
    }
    stateChanged();
}

QList<QWidget *> AdvertisingReductionWindow::changeInputs() const
{
    // Only the percent is listed here; the account is opened separately in stateChanged.
    return {pcringan_};
}

// ---- state -------------------------------------------------------------------------

void AdvertisingReductionWindow::dropHistory()
{
    if (history_.isOpen())
        history_.close();
    // The boxes are refreshed after the close, which blanks them.
    showHistory();
}
