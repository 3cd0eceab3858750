#include "returns/teguran.h"

#include "common/number_list.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "register/account_list.h"
#include "register/formpilihrekening.h"
#include "ui/date_box.h"
#include "ui/number_box.h"
#include "returns/return_calc.h"
#include "returns/return_lookups.h"
#include "returns/teguran_record.h"
#include "returns/teguran_rules.h"
#include "shell/login_state.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString kBelumTerdaftar = QStringLiteral("WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!");
const QString kSudahDiinput = QStringLiteral("SPT Sudah pernah Diinputkan....");
const QString kTerkunci = QStringLiteral("Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!");
const QString kTanyaHapus = QStringLiteral("APAKAH DATA AKAN DIHAPUS?");
const QString kTanyaUbah = QStringLiteral("APAKAH DATA AKAN DIUBAH?");
const QString kTabelTidakDikenal = QStringLiteral("Jenis pajak teguran belum dipilih dari menu...!!!");

} // namespace

TFormPendataanTeguranSPTPD::TFormPendataanTeguranSPTPD(QWidget *parent)
    : QWidget(parent),
      zqdataview_(new Dataset(QStringLiteral("zqdataview"), kConnRecord, this)),
      zqtabbdu_(new Dataset(QStringLiteral("Zqtabbdu"), kConnRecord, this))
{
    setObjectName(QStringLiteral("FormPendataanTeguranSPTPD"));
    setWindowTitle(QStringLiteral("Pendataan Teguran SPTPD"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();

    connect(cxButton1_, &QPushButton::clicked, this, &TFormPendataanTeguranSPTPD::process);
    connect(btsimpan_, &QPushButton::clicked, this, &TFormPendataanTeguranSPTPD::saveOrNew);
    connect(btkeluar_, &QPushButton::clicked, this, &QWidget::close);
    connect(tglTerima_, &DateBox::closedUp, this, &TFormPendataanTeguranSPTPD::receivedDateClosedUp);
    // the days run from the first turnover day to the last: either one recounts them
    for (DateBox *day : {tglOmzAwal_, tglOmzAkhir_})
        connect(day, &DateBox::closedUp, this, &TFormPendataanTeguranSPTPD::lastTurnoverDayClosedUp);
    connect(dm()->ZQpendataan, &Dataset::stateChanged, this, &TFormPendataanTeguranSPTPD::stateChanged);

    EnterNavigation::install(this);
    showGroups(false);
    stateChanged();
}

// ---- opening and Processing ------------------------------------------------

void TFormPendataanTeguranSPTPD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !armed_)
        setOpeningDefaults();
}

void TFormPendataanTeguranSPTPD::setOpeningDefaults()
{
    try {
        // the month now running: its placeholders are made before it ends
        const QDate today = WaktuServer().date();
        const QDate month(today.year(), today.month(), 1);
        datetahun_->setDate(month);
        datebulan_->setDate(month);
        for (DateBox *box : findChildren<DateBox *>())
            box->setEmptyPage(today);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

QDate TFormPendataanTeguranSPTPD::period() const
{
    if (armed_)
        return QDate(2000 + armed_->key.thp, armed_->key.blp, 1);
    return QDate(datetahun_->date().year(), datebulan_->date().month(), 1);
}

void TFormPendataanTeguranSPTPD::process()
{
    total_->setValue(Decimal());
    disarm();
    showGroups(false); // they show a record again once Processing has one
    const std::optional<ReturnWindowSettings> settings = teguranSettings(lblnamatabel_->text());
    if (!settings) {
        messages::warning(kTabelTidakDikenal, this);
        return;
    }
    const int nopok = static_cast<int>(parseWholeNumber(enopok_->text()).value_or(0));
    const TaxRecordKey key = TaxRecordKey::of(nopok, period());
    try {
        TaxRecord record(dm()->ZQpendataan, settings->table);
        findPeriodRecords(record, key);
        // the taxpayer is checked before a placeholder of its period is touched
        if (!passesChecks(*settings, nopok))
            return;
        handlePlaceholder(record, key);
        if (record.isEmpty())
            startPlaceholder(*settings, key);
        else
            askToChange(record, *settings, key);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

bool TFormPendataanTeguranSPTPD::passesChecks(const ReturnWindowSettings &settings, int nopok)
{
    openTaxpayer(zqdataview_, nopok);
    if (zqdataview_->isEmpty()) {
        messages::info(kBelumTerdaftar, this);
        return false;
    }
    openBusinessAccounts(zqtabbdu_, *zqdataview_, settings);
    lblrekening_->setText(zqtabbdu_->fieldText(QStringLiteral("NMREK")));
    cxButtonEdit1_->setText(zqtabbdu_->fieldText(QStringLiteral("rekening")));
    const QString refusal = taxpayerRefusal(*zqdataview_, *zqtabbdu_, settings);
    if (!refusal.isEmpty()) {
        messages::info(refusal, this);
        return false;
    }
    return true;
}

void TFormPendataanTeguranSPTPD::handlePlaceholder(TaxRecord &record, const TaxRecordKey &key)
{
    if (record.isEmpty() || !record.isPlaceholder(PlaceholderRule{}))
        return;
    // the removal takes the placeholder row only, by its row id
    if (messages::ask(kTanyaHapus, this))
        record.removePlaceholder(loginState().NamaPengguna);
    findPeriodRecords(record, key);
}

void TFormPendataanTeguranSPTPD::startPlaceholder(const ReturnWindowSettings &settings, const TaxRecordKey &key)
{
    const QDate today = WaktuServer().date();
    const QDate first = period();
    const QDate last = first.addMonths(1).addDays(-1);
    Dataset *record = dm()->ZQpendataan;
    record->insert();
    showGroups(true);

    tglOmzAwal_->setValue(first);
    tglOmzAkhir_->setValue(last);
    cxDateSPT_->setValue(today);
    tglTerima_->setValue(today);
    tglEntry_->setValue(first.addMonths(1));
    tglBatas_->setValue(placeholderDueDate(settings.table, first.year(), first.month()));
    lblSptnama_->setText(zqdataview_->fieldText(QStringLiteral("BNAMA")));
    lblSptalamat_->setText(zqdataview_->fieldText(QStringLiteral("BAL")));

    for (const QString &part : accountParts())
        record->setField(part, zqtabbdu_->field(part));
    record->setField(QStringLiteral("TARIFPC"),
                     Decimal::fromVariant(zqtabbdu_->field(QStringLiteral("PCT"))).value_or(Decimal()).toVariant());
    // nothing is declared yet: no turnover, no tax, no late interest
    for (const char *zero : {"RPOMZ", "PAJAK", "BUSPT"})
        record->setField(QString::fromLatin1(zero), Decimal().toVariant());
    record->setField(QStringLiteral("JUMHR"), inclusiveDays(first, last));
    record->setField(QStringLiteral("CARA"), QStringLiteral("S"));
    refreshBoxes();
    arm(key, settings);
}

void TFormPendataanTeguranSPTPD::askToChange(TaxRecord &record, const ReturnWindowSettings &settings,
                                             const TaxRecordKey &key)
{
    messages::info(kSudahDiinput, this);
    if (!messages::ask(kTanyaUbah, this)) {
        cxDateSPT_->setFocus();
        return;
    }
    if (record.isLocked()) {
        messages::info(kTerkunci, this);
        showGroups(false);
        return;
    }
    record.query()->edit();
    loadRecord(record);
    arm(key, settings);
    cxDateSPT_->setFocus();
}

void TFormPendataanTeguranSPTPD::loadRecord(TaxRecord &record)
{
    Dataset *query = record.query();
    showGroups(true);
    lblSptnama_->setText(zqdataview_->fieldText(QStringLiteral("BNAMA")));
    lblSptalamat_->setText(zqdataview_->fieldText(QStringLiteral("BAL")));
    const auto amount = [&](const char *field) {
        return Decimal::fromVariant(query->field(QString::fromLatin1(field))).value_or(Decimal());
    };
    total_->setValue(amount("PAJAK") + amount("BUSPT"));
    refreshBoxes();

    const QList<QPair<DateBox *, const char *>> dates{
        {tglOmzAwal_, "MUJ"}, {tglOmzAkhir_, "AKJ"}, {tglTerima_, "TSPT"}, {tglBatas_, "BSPT"}};
    for (const auto &[box, suffix] : dates)
        box->setValue(record.date(QString::fromLatin1(suffix)));
    // the return date is a placeholder's day 1 whatever day it holds; a
    // placeholder's entry day 0 is shown as the 1st of its entry month
    cxDateSPT_->setValue(firstOfTripleMonth(record, QStringLiteral("SPT")));
    const QDate entry = record.date(QStringLiteral("ESPT"));
    tglEntry_->setValue(entry.isValid() ? entry : firstOfTripleMonth(record, QStringLiteral("ESPT")));
    raise();
}

void TFormPendataanTeguranSPTPD::pickAccount()
{
    // the picker writes into the record: only into one that Processing prepared
    if (armed_)
        BukaPilihRekening(AccountFilter::forTaxKind(armed_->settings.taxKind));
}

// ---- what the dates change -----------------------------------------------------

void TFormPendataanTeguranSPTPD::receivedDateClosedUp()
{
    if (!editing() || !armed_)
        return;
    const QDate first = period();
    TaxBasis basis;
    basis.ratePercent = Decimal::fromVariant(dm()->ZQpendataan->field(QStringLiteral("TARIFPC"))).value_or(Decimal());
    basis.reductionPercent = keringanan_->value();
    basis.lateMonths = lateMonths(first.year(), first.month(), tglTerima_->value(), armed_->settings.dueDay);
    const Decimal tax = Decimal::fromVariant(dm()->ZQpendataan->field(QStringLiteral("PAJAK"))).value_or(Decimal());
    const ReturnAmounts amounts = receivedDateRecount(
        returnBase(omsetBulanan_->value(), omsetHarian_->value(), jumlahHari_->value()), tax, basis);
    if (amounts.reduction)
        dm()->ZQpendataan->setField(QStringLiteral("RPRING"), amounts.reduction->toVariant());
    dm()->ZQpendataan->setField(QStringLiteral("BUSPT"), amounts.interest.toVariant());
    total_->setValue(amounts.total);
    refreshBoxes();
}

void TFormPendataanTeguranSPTPD::lastTurnoverDayClosedUp()
{
    if (!editing() || tglOmzAwal_->isEmpty() || tglOmzAkhir_->isEmpty())
        return;
    dm()->ZQpendataan->setField(QStringLiteral("JUMHR"), inclusiveDays(tglOmzAwal_->value(), tglOmzAkhir_->value()));
    refreshBoxes();
}

// ---- state -----------------------------------------------------------------------

bool TFormPendataanTeguranSPTPD::editing() const
{
    const Dataset::State state = dm()->ZQpendataan->state();
    return state == Dataset::State::Insert || state == Dataset::State::Edit;
}

void TFormPendataanTeguranSPTPD::stateChanged()
{
    // a record dropped elsewhere (the menu closes it) frees the key fields
    if (!editing() && armed_)
        disarm();
    btsimpan_->setText(editing() ? QStringLiteral("&Simpan") : QStringLiteral("&Baru"));
    btkeluar_->setText(QStringLiteral("&Keluar"));
}

void TFormPendataanTeguranSPTPD::refreshBoxes()
{
    for (FieldLink *link : links_)
        link->refresh();
    for (NumberBox *box : numbers_)
        box->refresh();
}

void TFormPendataanTeguranSPTPD::showGroups(bool shown)
{
    cxGroupBox1_->setVisible(shown);
    cxGroupBox4_->setVisible(shown);
}

void TFormPendataanTeguranSPTPD::arm(const TaxRecordKey &key, const ReturnWindowSettings &settings)
{
    armed_ = Armed{key, settings};
    // the key stays as Processing found it until the record is saved
    for (QWidget *w : {static_cast<QWidget *>(enopok_), static_cast<QWidget *>(datetahun_),
                       static_cast<QWidget *>(datebulan_)})
        w->setEnabled(false);
}

void TFormPendataanTeguranSPTPD::disarm()
{
    armed_.reset();
    for (QWidget *w : {static_cast<QWidget *>(enopok_), static_cast<QWidget *>(datetahun_),
                       static_cast<QWidget *>(datebulan_)})
        w->setEnabled(true);
}
