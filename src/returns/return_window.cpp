#include "returns/return_window.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "register/account_list.h"
#include "register/formpilihrekening.h"
#include "ui/date_box.h"
#include "ui/number_box.h"
#include "returns/return_lookups.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <initializer_list>

namespace {

const QString kBelumTerdaftar = QStringLiteral("WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!");
const QString kSudahDiinput = QStringLiteral("SPT Sudah pernah Diinputkan....");
const QString kTerkunci = QStringLiteral("Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!");
const QString kBelumDiproses = QStringLiteral("Data Wajib Pajak belum diproses. Tekan tombol Proses terlebih dahulu...!!!");
const QString kTanyaHapus = QStringLiteral("APAKAH DATA AKAN DIHAPUS?");
const QString kTanyaUbah = QStringLiteral("APAKAH DATA AKAN DIUBAH?");
const QString kTanyaSimpan = QStringLiteral("APAKAH DATA AKAN Di SAVE?");

// The boxes of numbers and what they are called in a refusal.
QString numberName(const QString &field)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("RPOMT"), QStringLiteral("Omset Harian")},
        {QStringLiteral("JUMHR"), QStringLiteral("Jumlah Hari")},
        {QStringLiteral("RPOMZ"), QStringLiteral("Omset Bulanan")},
        {QStringLiteral("PCRING"), QStringLiteral("Keringanan")},
        {QStringLiteral("PAJAK"), QStringLiteral("Pajak")},
        {QStringLiteral("BUSPT"), QStringLiteral("Bunga")},
    };
    return names.value(field, field);
}

QString notANumber(const QString &field)
{
    return QStringLiteral("%1 harus diisi angka...!!!").arg(numberName(field));
}

} // namespace

ReturnEntryWindow::ReturnEntryWindow(const ReturnWindowSettings &settings, QWidget *parent)
    : QWidget(parent),
      settings_(settings),
      record_(dm()->ZQpendataan, settings.table),
      zqdataview_(new Dataset(QStringLiteral("zqdataview"), kConnRecord, this)),
      zqtabbdu_(new Dataset(QStringLiteral("Zqtabbdu"), kConnRecord, this))
{
    setObjectName(settings.windowName);
    setWindowTitle(settings.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    build();

    connect(cxButton1_, &QPushButton::clicked, this, &ReturnEntryWindow::process);
    connect(btsimpan_, &QPushButton::clicked, this, &ReturnEntryWindow::saveOrNew);
    connect(btkeluar_, &QPushButton::clicked, this, &QWidget::close);
    connect(tglTerima_, &DateBox::closedUp, this, &ReturnEntryWindow::receivedDateClosedUp);
    // the days run from the first turnover day to the last: either one recounts them
    for (DateBox *day : {tglOmzAwal_, tglOmzAkhir_})
        connect(day, &DateBox::closedUp, this, &ReturnEntryWindow::lastTurnoverDayClosedUp);
    connect(omsetHarian_, &QLineEdit::textChanged, this, &ReturnEntryWindow::turnoverTyped);
    connect(omsetBulanan_, &QLineEdit::textChanged, this, &ReturnEntryWindow::turnoverTyped);
    for (QWidget *box : {static_cast<QWidget *>(omsetBulanan_), static_cast<QWidget *>(omsetHarian_),
                         static_cast<QWidget *>(keringanan_)})
        box->installEventFilter(this);
    connect(record_.query(), &Dataset::stateChanged, this, &ReturnEntryWindow::stateChanged);

    EnterNavigation::install(this);
    showGroups(false);
    stateChanged();
}

// ---- opening and Processing ------------------------------------------------

void ReturnEntryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !armed_)
        setOpeningDefaults();
}

void ReturnEntryWindow::setOpeningDefaults()
{
    try {
        const QDate today = WaktuServer().date();
        const QDate period = defaultPeriod(today);
        datetahun_->setDate(period);
        datebulan_->setDate(period);
        datehari_->setDate(QDate(today.year(), 1, today.day()));
        for (DateBox *box : findChildren<DateBox *>())
            box->setEmptyPage(today);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

QDate ReturnEntryWindow::period() const
{
    if (armed_)
        return QDate(2000 + armed_->thp, armed_->blp, 1);
    return QDate(datetahun_->date().year(), datebulan_->date().month(), 1);
}

void ReturnEntryWindow::process()
{
    if (settings_.processResetsTotal)
        total_->setValue(Decimal());
    setEntryBoxesEnabled(true); // a read-only view of a locked record ends here
    disarm();
    const int nopok = enopok_->text().toInt();
    const TaxRecordKey key = TaxRecordKey::of(nopok, period(), cxhari_->isChecked() ? datehari_->date().day() : 0);
    try {
        record_.find(key);
        // the taxpayer is checked before a placeholder of its period is touched
        if (!passesChecks(nopok))
            return;
        handlePlaceholder(key);
        if (record_.isEmpty())
            startNewRecord(key);
        else
            askToChange();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

bool ReturnEntryWindow::passesChecks(int nopok)
{
    openTaxpayer(zqdataview_, nopok);
    if (zqdataview_->isEmpty()) {
        messages::info(kBelumTerdaftar, this);
        return false;
    }
    openBusinessAccounts(zqtabbdu_, *zqdataview_, settings_);
    lblrekening_->setText(zqtabbdu_->fieldText(QStringLiteral("NMREK")));
    cxButtonEdit1_->setText(zqtabbdu_->fieldText(QStringLiteral("rekening")));
    const QString refusal = taxpayerRefusal(*zqdataview_, *zqtabbdu_, settings_);
    if (!refusal.isEmpty()) {
        messages::info(refusal, this);
        return false;
    }
    return true;
}

void ReturnEntryWindow::handlePlaceholder(const TaxRecordKey &key)
{
    if (record_.isEmpty() || !record_.isPlaceholder(settings_.placeholder))
        return;
    if (settings_.placeholder.asks && !messages::ask(kTanyaHapus, this)) {
        record_.find(key);
        return;
    }
    if (record_.removePlaceholder(loginState().NamaPengguna) && !settings_.placeholder.notice.isEmpty())
        messages::info(settings_.placeholder.notice, this);
    record_.find(key);
}

void ReturnEntryWindow::startNewRecord(const TaxRecordKey &key)
{
    const QDate today = WaktuServer().date();
    const QDate first = period();
    const QDate last = first.addMonths(1).addDays(-1);
    Dataset *record = record_.query();
    record->insert();
    showGroups(true);

    tglOmzAwal_->setValue(first);
    tglOmzAkhir_->setValue(last);
    cxDateSPT_->setValue(today);
    tglTerima_->setValue(today);
    tglEntry_->setValue(today);
    tglBatas_->setValue(proposedDueDate(first.year(), first.month(), settings_.dueDay));
    lblSptnama_->setText(zqdataview_->fieldText(QStringLiteral("BNAMA")));
    lblSptalamat_->setText(zqdataview_->fieldText(QStringLiteral("BAL")));

    for (const QString &part : accountParts())
        record->setField(part, zqtabbdu_->field(part));
    record->setField(QStringLiteral("TARIFPC"),
                     Decimal::fromVariant(zqtabbdu_->field(QStringLiteral("PCT"))).value_or(Decimal()).toVariant());
    const int days = first.daysInMonth();
    record->setField(QStringLiteral("JUMHR"), settings_.dayCount == DayCount::Inclusive ? days : days - 1);
    record->setField(QStringLiteral("CARA"), QStringLiteral("S"));
    refreshBoxes();

    lateMonths_ = lateMonths(first.year(), first.month(), today, settings_.dueDay);
    arm(key);
    omsetBulanan_->setFocus();
}

void ReturnEntryWindow::askToChange()
{
    messages::info(kSudahDiinput, this);
    if (!messages::ask(kTanyaUbah, this)) {
        focusAfterChange();
        return;
    }
    if (record_.isLocked()) {
        messages::info(kTerkunci, this);
        if (settings_.lockedRecord == LockedRecord::ReadOnly)
            showLockedRecord();
        else
            showGroups(false);
        return;
    }
    record_.query()->edit();
    loadRecord();
}

void ReturnEntryWindow::openRecord()
{
    try {
        Dataset *record = record_.query();
        record->setUpdateTable(settings_.table);
        if (record->state() == Dataset::State::Browse)
            record->edit();
        const TaxRecordKey key = record_.key();
        openTaxpayer(zqdataview_, key.nopok);
        openBusinessAccounts(zqtabbdu_, *zqdataview_, settings_);
        const RecordAccount account = accountOfRecord(*record);
        lblrekening_->setText(account.nmrek);
        cxButtonEdit1_->setText(account.rekening);
        enopok_->setText(QString::number(key.nopok));
        cxhari_->setChecked(key.hrp > 0);
        if (key.hrp > 0)
            datehari_->setDate(QDate(2000 + key.thp, key.blp, key.hrp));
        loadRecord();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void ReturnEntryWindow::loadRecord()
{
    Dataset *record = record_.query();
    showGroups(true);
    // the turnover the record was computed from is shown, the other box emptied
    const Decimal monthly = Decimal::fromVariant(record->field(QStringLiteral("RPOMZ"))).value_or(Decimal());
    const Decimal daily = Decimal::fromVariant(record->field(QStringLiteral("RPOMT"))).value_or(Decimal());
    if (monthly > Decimal() || daily <= Decimal())
        omsetHarian_->clear();
    if (monthly <= Decimal())
        omsetBulanan_->clear();

    lblSptnama_->setText(zqdataview_->fieldText(QStringLiteral("BNAMA")));
    lblSptalamat_->setText(zqdataview_->fieldText(QStringLiteral("BAL")));
    const auto amount = [&](const char *field) {
        return Decimal::fromVariant(record->field(QString::fromLatin1(field))).value_or(Decimal());
    };
    total_->setValue(amount("PAJAK") + amount("BUSPT"));

    const TaxRecordKey key = record_.key();
    datetahun_->setDate(QDate(2000 + key.thp, 1, 1));
    datebulan_->setDate(QDate(2000 + key.thp, key.blp, 1));
    showRecordDates();

    const QDate first(2000 + key.thp, key.blp, 1);
    lateMonths_ = lateMonths(first.year(), first.month(), record_.date(QStringLiteral("TSPT")), settings_.dueDay);
    arm(key);
    raise();
    focusAfterChange();
}

void ReturnEntryWindow::showLockedRecord()
{
    // the record stays in browse state: its values are shown, nothing is saved
    setEntryBoxesEnabled(false);
    showRecordDates();
    lblSptnama_->setText(zqdataview_->fieldText(QStringLiteral("BNAMA")));
    lblSptalamat_->setText(zqdataview_->fieldText(QStringLiteral("BAL")));
    const auto amount = [&](const char *field) {
        return Decimal::fromVariant(record_.query()->field(QString::fromLatin1(field))).value_or(Decimal());
    };
    total_->setValue(amount("PAJAK") + amount("BUSPT"));
    showGroups(true);
}

void ReturnEntryWindow::showRecordDates()
{
    // a date the record does not hold is shown empty, so that the save does
    // not give it another record's date
    const QList<QPair<DateBox *, const char *>> dates{{tglOmzAwal_, "MUJ"}, {tglOmzAkhir_, "AKJ"},
                                                      {cxDateSPT_, "SPT"},  {tglTerima_, "TSPT"},
                                                      {tglBatas_, "BSPT"},  {tglEntry_, "ESPT"}};
    for (const auto &[box, suffix] : dates)
        box->setValue(record_.date(QString::fromLatin1(suffix)));
}

void ReturnEntryWindow::focusAfterChange()
{
    // the turnover box cannot take the focus while its group is hidden
    if (settings_.changeFocus == ChangeFocus::MonthlyTurnover && cxGroupBox1_->isVisibleTo(this))
        omsetBulanan_->setFocus();
    else
        cxDateSPT_->setFocus();
}

void ReturnEntryWindow::pickAccount()
{
    Tformpilihrekening *picker = BukaPilihRekening(AccountFilter::forTaxKind(settings_.taxKind));
    connect(picker, &QObject::destroyed, this, &ReturnEntryWindow::showPickedAccount, Qt::UniqueConnection);
}

void ReturnEntryWindow::showPickedAccount()
{
    // The picker writes the chosen account into the record; the labels follow
    // it here too, so that no window depends on being known to the picker.
    if (!editing())
        return;
    try {
        const RecordAccount account = accountOfRecord(*record_.query());
        if (account.rekening == cxButtonEdit1_->text())
            return;
        lblrekening_->setText(account.nmrek);
        cxButtonEdit1_->setText(account.rekening);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// ---- computations ----------------------------------------------------------

bool ReturnEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // leaving the box, not a message box or another program taking the focus
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == omsetBulanan_)
                monthlyTurnoverLeft();
            else if (watched == omsetHarian_)
                dailyTurnoverLeft();
            else if (watched == keringanan_)
                reductionLeft();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ReturnEntryWindow::editing() const
{
    const Dataset::State state = record_.query()->state();
    return state == Dataset::State::Insert || state == Dataset::State::Edit;
}

TaxBasis ReturnEntryWindow::basis(int late) const
{
    TaxBasis b;
    b.ratePercent = Decimal::fromVariant(record_.query()->field(QStringLiteral("TARIFPC"))).value_or(Decimal());
    b.reductionPercent = keringanan_->value();
    b.lateMonths = late;
    return b;
}

void ReturnEntryWindow::apply(const ReturnAmounts &amounts)
{
    if (amounts.reduction)
        setField(QStringLiteral("RPRING"), amounts.reduction->toVariant());
    setField(QStringLiteral("BUSPT"), amounts.interest.toVariant());
    total_->setValue(amounts.total);
    if (amounts.tax)
        setField(QStringLiteral("PAJAK"), amounts.tax->toVariant());
    refreshBoxes();
}

void ReturnEntryWindow::monthlyTurnoverLeft()
{
    if (!editing())
        return;
    if (!omsetBulanan_->isValid()) {
        messages::warning(notANumber(QStringLiteral("RPOMZ")), this);
        return;
    }
    if (!percentValid())
        return;
    if (const auto amounts = monthlyReturn(omsetBulanan_->value().value_or(Decimal()), basis(lateMonths_)))
        apply(*amounts);
}

void ReturnEntryWindow::dailyTurnoverLeft()
{
    if (!editing())
        return;
    if (!omsetHarian_->isValid()) {
        messages::warning(notANumber(QStringLiteral("RPOMT")), this);
        return;
    }
    const Decimal daily = omsetHarian_->value().value_or(Decimal());
    if (daily <= Decimal() || !percentValid())
        return;
    if (!jumlahHari_->value()) {
        messages::warning(notANumber(QStringLiteral("JUMHR")), this);
        return;
    }
    if (const auto amounts = dailyReturn(daily, static_cast<int>(jumlahHari_->value()->toLongLong()),
                                         basis(lateMonths_)))
        apply(*amounts);
}

bool ReturnEntryWindow::percentValid()
{
    return reductionPercentAccepted(*keringanan_, this);
}

void ReturnEntryWindow::reductionLeft()
{
    if (omsetHarian_->value().value_or(Decimal()) > Decimal())
        dailyTurnoverLeft();
    else if (omsetBulanan_->value().value_or(Decimal()) > Decimal())
        monthlyTurnoverLeft();
}

void ReturnEntryWindow::receivedDateClosedUp()
{
    if (!editing() || !omsetBulanan_->isValid() || !omsetHarian_->isValid())
        return;
    // the interest follows the received date shown, whichever box is left next
    const QDate first = period();
    lateMonths_ = lateMonths(first.year(), first.month(), tglTerima_->value(), settings_.dueDay);
    const Decimal monthly = omsetBulanan_->value().value_or(Decimal());
    // only a monthly return's tax comes from the monthly turnover
    if (settings_.recountRewritesTax && monthly > Decimal()) {
        apply(*monthlyReturn(monthly, basis(lateMonths_)));
        return;
    }
    const Decimal base = returnBase(omsetBulanan_->value(), omsetHarian_->value(), jumlahHari_->value());
    const Decimal tax = Decimal::fromVariant(record_.query()->field(QStringLiteral("PAJAK"))).value_or(Decimal());
    apply(receivedDateRecount(base, tax, basis(lateMonths_)));
}

void ReturnEntryWindow::lastTurnoverDayClosedUp()
{
    if (!editing() || tglOmzAwal_->isEmpty() || tglOmzAkhir_->isEmpty())
        return;
    const QDate first = tglOmzAwal_->value(), last = tglOmzAkhir_->value();
    const int days = settings_.dayCount == DayCount::Inclusive ? inclusiveDays(first, last)
                                                               : static_cast<int>(first.daysTo(last));
    setField(QStringLiteral("JUMHR"), days);
    refreshBoxes();
}

void ReturnEntryWindow::turnoverTyped()
{
    // a return declares either a monthly or a daily turnover
    omsetBulanan_->setEnabled(omsetHarian_->isEmpty());
    omsetHarian_->setEnabled(omsetBulanan_->isEmpty());
}

void ReturnEntryWindow::setEntryBoxesEnabled(bool enabled)
{
    for (QWidget *box : std::initializer_list<QWidget *>{
             omsetHarian_, jumlahHari_, omsetBulanan_, tglOmzAwal_, tglOmzAkhir_, buku_, kas_, nota_, pajak_,
             bunga_, total_, tglTerima_, tglBatas_, tglEntry_, cara_})
        box->setEnabled(enabled);
    keringanan_->setEnabled(enabled && settings_.reductionTyped);
    if (enabled)
        turnoverTyped(); // one turnover or the other stays open
}

void ReturnEntryWindow::setField(const QString &field, const QVariant &value)
{
    record_.query()->setField(field, value);
}

void ReturnEntryWindow::refreshBoxes()
{
    for (FieldLink *link : links_)
        link->refresh();
    for (NumberBox *box : numbers_)
        box->refresh();
}

// ---- saving ------------------------------------------------------------------

void ReturnEntryWindow::saveOrNew()
{
    if (editing())
        save();
    else
        newRecord();
}

bool ReturnEntryWindow::numbersValid()
{
    for (NumberBox *box : numbers_) {
        if (!box->isValid()) {
            messages::warning(notANumber(box->field()), this);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void ReturnEntryWindow::save()
{
    if (!armed_) {
        messages::warning(kBelumDiproses, this);
        return;
    }
    if (!numbersValid() || !percentValid() || !messages::ask(kTanyaSimpan, this))
        return;
    Dataset *record = record_.query();
    try {
        writeDates();
        record_.setKey(*armed_, armed_->hrp > 0);
        record->setField(QStringLiteral("PR"), zqdataview_->field(QStringLiteral("PR")));
        record->setField(QStringLiteral("GOL"), zqdataview_->field(QStringLiteral("GOL")));
        record->setField(QStringLiteral("KEC"), zqdataview_->field(QStringLiteral("BKEC")));
        record->setField(QStringLiteral("KEL"), zqdataview_->field(QStringLiteral("BKEL")));
        record->setField(QStringLiteral("RPSKP"), record->field(QStringLiteral("PAJAK")));
        record->setField(QStringLiteral("RPSSKP"), record->field(QStringLiteral("PAJAK")));
        const auto text = [&](const char *field) { return record->fieldText(QString::fromLatin1(field)); };
        const QString audit = QStringLiteral("Entri data Pendataan ") + lblrekening_->text() + QStringLiteral(" TH:")
            + text("THP") + QStringLiteral(" BL:") + text("BLP") + QStringLiteral(" Berhasil, Nopok :") + text("GOL")
            + QLatin1Char('.') + text("NOPOK") + QLatin1Char('.') + text("KEC") + QLatin1Char('.') + text("KEL");

        switch (record_.save(audit, loginState().NamaPengguna)) {
        case TaxRecord::SaveResult::Saved:
            resetWindow();
            ShowSaved();
            break;
        case TaxRecord::SaveResult::Locked:
            // another workstation assessed or paid it meanwhile
            messages::info(kTerkunci, this);
            record->cancel();
            record->refresh();
            disarm();
            showGroups(false);
            break;
        case TaxRecord::SaveResult::Duplicate:
            messages::info(kSudahDiinput, this);
            break;
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void ReturnEntryWindow::writeDates()
{
    const auto write = [&](DateBox *box, const char *suffix) {
        if (!box->isEmpty())
            record_.setDate(QString::fromLatin1(suffix), box->value());
    };
    write(tglOmzAwal_, "MUJ");
    write(tglOmzAkhir_, "AKJ");
    write(cxDateSPT_, "SPT");
    write(tglTerima_, "TSPT");
    write(tglBatas_, "BSPT");
    if (settings_.writesAssessmentDueDate)
        write(tglBatas_, "BSKP");
    write(tglEntry_, "ESPT");
    if (settings_.writesAssessmentDate && !tglEntry_->isEmpty()) {
        setField(QStringLiteral("THSKP"), 0);
        setField(QStringLiteral("BLSKP"), tglEntry_->value().month());
        setField(QStringLiteral("HRSKP"), 0);
    }
}

void ReturnEntryWindow::newRecord()
{
    resetWindow();
    try {
        Dataset *record = record_.query();
        if (!record->isOpen())
            record_.find(TaxRecordKey{}); // no record has taxpayer number 0
        record->cancel();
        record->insert();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void ReturnEntryWindow::resetWindow()
{
    cxButtonEdit1_->clear();
    lblSptnama_->clear();
    lblSptalamat_->clear();
    enopok_->clear();
    lblrekening_->setText(QStringLiteral("Rekening"));
    total_->setValue(Decimal());
    for (DateBox *box : findChildren<DateBox *>())
        box->setEmpty();
    disarm();
    showGroups(false);
    scroll_->verticalScrollBar()->setValue(0);
    ShowStatus(QString(), false);
}

// ---- state -------------------------------------------------------------------

void ReturnEntryWindow::stateChanged()
{
    btsimpan_->setText(editing() ? QStringLiteral("&Simpan") : QStringLiteral("&Baru"));
    btkeluar_->setText(QStringLiteral("&Keluar"));
}

void ReturnEntryWindow::showGroups(bool shown)
{
    cxGroupBox1_->setVisible(shown);
    cxGroupBox4_->setVisible(shown);
}

void ReturnEntryWindow::arm(const TaxRecordKey &key)
{
    armed_ = key;
    for (QWidget *w : {static_cast<QWidget *>(enopok_), static_cast<QWidget *>(datetahun_),
                       static_cast<QWidget *>(datebulan_), static_cast<QWidget *>(cxhari_),
                       static_cast<QWidget *>(datehari_)})
        w->setEnabled(false);
}

void ReturnEntryWindow::disarm()
{
    armed_.reset();
    for (QWidget *w : {static_cast<QWidget *>(enopok_), static_cast<QWidget *>(datetahun_),
                       static_cast<QWidget *>(datebulan_), static_cast<QWidget *>(cxhari_),
                       static_cast<QWidget *>(datehari_)})
        w->setEnabled(true);
}
