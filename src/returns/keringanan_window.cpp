#include "returns/keringanan_window.h"

#include "db/bound_query.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "taxrecord/formpilihrekening.h"
#include "taxrecord/keringanan_pilih.h"
#include "taxrecord/keringanan_save.h"
#include "taxrecord/month_record_start.h"
#include "taxrecord/record_money.h"
#include "taxrecord/return_lookups.h"
#include "ui/box_left.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QString kTanggalKosong = QStringLiteral("Tanggal Keringanan harus diisi...!!!");

const QString kPencarianBerubah = QStringLiteral(
    "No. Pokok WP atau Masa Pajak sudah diubah. Tekan tombol Proses lagi...!!!");

const Decimal kHundred(100);

// What the number boxes are called in a refusal.
const QHash<QString, QString> &numberNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("RPOMT"), QStringLiteral("Penjualan/ Hari")},
        {QStringLiteral("RPOMZ"), QStringLiteral("Penjualan / Bulan")},
        {QStringLiteral("JUMHR"), QStringLiteral("Jumlah hari")},
        {QStringLiteral("PCRING"), QStringLiteral("Keringanan")},
        {QStringLiteral("REFHISTKERINGANAN_NORING"), QStringLiteral("No Reg. Keringanan")},
    };
    return names;
}

QString numberName(const QString &field)
{
    return numberNames().value(field, field);
}

QString notANumber(const QString &field)
{
    return office_texts::mustBeNumber().arg(numberName(field));
}

Decimal amount(const Dataset *dataset, const char *field)
{
    return Decimal::fromVariant(dataset->field(QString::fromLatin1(field))).value_or(Decimal());
}

// The tax of the record before any reduction: its monthly turnover, or
// without one its days times its daily turnover, at the record's rate.
Decimal taxBeforeReduction(const Dataset *record)
{
    const Decimal monthly = amount(record, "RPOMZ");
    const Decimal base = monthly > Decimal() ? monthly : amount(record, "JUMHR") * amount(record, "RPOMT");
    return base * amount(record, "TARIFPC") / kHundred;
}

} // namespace

ReductionWindow::ReductionWindow(const ReductionWindowSettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , record_(dm()->ZQpendataan, settings.taxpayer.table)
    , history_(dm()->ZQkeringananpajak, ReductionHistory::Match::Month)
{
    record_.nameFigures(numberNames());
    build();
    wireSkeleton(record_.query());
    connect(omsetHarian_, &QLineEdit::textChanged, this, guarded::slot(this, &ReductionWindow::turnoverTyped));
    connect(omsetBulanan_, &QLineEdit::textChanged, this, guarded::slot(this, &ReductionWindow::turnoverTyped));
    for (QWidget *box :
         {static_cast<QWidget *>(keringanan_), static_cast<QWidget *>(noReg_), static_cast<QWidget *>(noSurat_),
          static_cast<QWidget *>(omsetBulanan_), static_cast<QWidget *>(omsetHarian_)})
        box->installEventFilter(this);
    disarm();
    stateChanged();
}

// ---- opening and lookup --------------------------------------------------------

void ReductionWindow::closeEvent(QCloseEvent *event)
{
    // leaving the window drops what was not saved
    guarded::run(this, [this] { dropReduction(); });
    QWidget::closeEvent(event);
}

void ReductionWindow::process()
{
    total_->setValue(Decimal());
    dropReduction();
    // a date the next record lacks must not keep this one's
    emptyDateBoxes();
    const int nopok = search_.number->text().toInt();
    const bool daily = search_.daily->isChecked();
    const TaxRecordKey key = TaxRecordKey::of(nopok, searchedPeriod(), daily ? search_.day->date().day() : 0);
    findRecords(key, daily);
    if (!taxpayerAccepted(zqdataview_, zqtabbdu_, settings_.taxpayer, search_, this))
        return;
    leaveOutPlaceholders(key, daily);
    if (record_.isEmpty()) {
        messages::info(office_texts::notEnteredYet(), this);
        return;
    }
    if (!positionOnReductionRecord(*record_.query(), this) || !messages::ask(office_texts::askChange(), this))
        return;
    // paid records are locked; an assessed one may still be reduced
    if (record_money::paymentLocks(record_.query()->field(QStringLiteral("NOSSP")),
                                   record_.query()->field(QStringLiteral("RPSSP")))) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        cxGroupBox1_->hide();
        return;
    }
    openForReduction();
}

void ReductionWindow::findRecords(const TaxRecordKey &key, bool daily, const QVariantList &leftOut)
{
    // without a day every record of the month is found, daily ones included
    Dataset *records = record_.query();
    QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE NOPOK = :nopok AND THP = :thp AND BLP = :blp").arg(record_.table());
    if (daily)
        sql += QStringLiteral(" AND COALESCE(HRP, 0) = :hrp");
    if (!leftOut.isEmpty())
        sql += QStringLiteral(" AND id NOT IN (%1)").arg(placeholderList(QStringLiteral("left"), leftOut.size()));
    records->setSql(sql + QStringLiteral(" ORDER BY COALESCE(HRP, 0), COALESCE(KE, 0), id"));
    records->setUpdateTable(record_.table());
    records->setParam(QStringLiteral("nopok"), key.nopok);
    records->setParam(QStringLiteral("thp"), key.thp);
    records->setParam(QStringLiteral("blp"), key.blp);
    if (daily)
        records->setParam(QStringLiteral("hrp"), key.hrp);
    for (int i = 0; i < leftOut.size(); ++i)
        records->setParam(QStringLiteral("left%1").arg(i), leftOut.at(i));
    records->open();
}

void ReductionWindow::leaveOutPlaceholders(const TaxRecordKey &key, bool daily)
{
    // A reminder placeholder is no return to reduce. It stays where it is:
    // it marks the missing return until the save of that return replaces it,
    // and a lookup here saves nothing.
    Dataset *records = record_.query();
    QVariantList placeholders;
    for (int row = 0; row < records->rowCount(); ++row) {
        records->setRecNo(row);
        if (record_.isPlaceholder(settings_.taxpayer.placeholder))
            placeholders << records->field(QStringLiteral("id"));
    }
    records->first();
    if (!placeholders.isEmpty())
        findRecords(key, daily, placeholders);
}

void ReductionWindow::openForReduction()
{
    const TaxRecordKey key = record_.key();
    const LateMonthCount late = lateMonths(2000 + key.thp, key.blp, record_.date(QStringLiteral("TSPT")),
                                           settings_.taxpayer.dueDay);
    if (!late.ok()) {
        messages::warning(late.error, this);
        resetWindow();
        return;
    }
    lateMonths_ = late.months;
    Dataset *record = record_.query();
    record->edit();
    cxGroupBox1_->show();
    dates_.received->setValue(record_.date(QStringLiteral("TSPT")));

    // the amounts before the reduction are those of the first reduction
    history_.open(key);
    history_.setBefore(amount(record, "BUSPT"), taxBeforeReduction(record));

    arm(key);
    showRecord();
    refreshFigures();
    showTurnovers();
    raise();
}

void ReductionWindow::showTurnovers()
{
    if (!settings_.keepsOnlyMonthlyTurnover)
        return;
    // Only what the boxes show changes, so the save keeps both columns. The
    // daily box is always emptied; the monthly one stays for a record with a
    // monthly turnover and none by the day.
    const Dataset *record = record_.query();
    omsetHarian_->clear();
    if (amount(record, "RPOMT") > Decimal() || amount(record, "RPOMZ") <= Decimal())
        omsetBulanan_->clear();
}

void ReductionWindow::showRecord()
{
    const Dataset *record = record_.query();
    showBusiness(taxpayer_, *zqdataview_);
    total_->setValue(amount(record, "PAJAK") + amount(record, "BUSPT"));
    const TaxRecordKey key = record_.key();
    search_.year->setDate(QDate(2000 + key.thp, 1, 1));
    search_.month->setDate(QDate(2000 + key.thp, key.blp, 1));
    showDates(record_, {{tglOmzAwal_, "MUJ"},
                        {tglOmzAkhir_, "AKJ"},
                        {cxDateSPT_, "SPT"},
                        {dates_.received, "TSPT"},
                        {dates_.due, "BSPT"},
                        {dates_.entered, "ESPT"}});
}

void ReductionWindow::pickAccount()
{
    // the picker writes into the record, so only into one opened for reduction
    if (armed_)
        BukaPilihRekening(AccountFilter::forTaxKind(settings_.taxpayer.taxKind));
}

// ---- recomputation ---------------------------------------------------------------

bool ReductionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (boxLeftForAnother(static_cast<QFocusEvent *>(event))) {
            guarded::run(this, [&] {
                if (watched == omsetBulanan_)
                    monthlyTurnoverLeft();
                else if (watched == omsetHarian_)
                    dailyTurnoverLeft();
                else
                    recompute();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ReductionWindow::recompute()
{
    if (omsetHarian_->value().value_or(Decimal()) > Decimal())
        return dailyTurnoverLeft();
    if (omsetBulanan_->value().value_or(Decimal()) > Decimal())
        return monthlyTurnoverLeft();
    return true;
}

bool ReductionWindow::percentValid()
{
    return reductionPercentAccepted(*keringanan_, this);
}

bool ReductionWindow::figuresStorable(const QStringList &columns)
{
    const QString refused = record_.figuresRefusal(columns);
    if (refused.isEmpty())
        return true;
    messages::warning(refused, this);
    return false;
}

TaxBasis ReductionWindow::basis() const
{
    TaxBasis b;
    b.ratePercent = amount(record_.query(), "TARIFPC");
    b.reductionPercent = keringanan_->value();
    b.lateMonths = lateMonths_;
    return b;
}

bool ReductionWindow::monthlyTurnoverLeft()
{
    if (!armed_)
        return true;
    if (!omsetBulanan_->isValid()) {
        messages::warning(omsetBulanan_->refusal(numberName(QStringLiteral("RPOMZ"))), this);
        return false;
    }
    if (!percentValid() || !figuresStorable({QStringLiteral("RPOMZ")}))
        return false;
    // without a turnover only the history row takes the record's amounts
    apply(monthlyReturn(omsetBulanan_->value().value_or(Decimal()), basis()));
    return true;
}

bool ReductionWindow::dailyTurnoverLeft()
{
    if (!armed_)
        return true;
    if (!omsetHarian_->isValid()) {
        messages::warning(omsetHarian_->refusal(numberName(QStringLiteral("RPOMT"))), this);
        return false;
    }
    const Decimal daily = omsetHarian_->value().value_or(Decimal());
    if (daily.isZero())
        return true;
    // a turnover below 0 is refused, as the save would refuse it
    if (!percentValid() || !figuresStorable({QStringLiteral("RPOMT")}))
        return false;
    if (!jumlahHari_->value()) {
        messages::warning(notANumber(QStringLiteral("JUMHR")), this);
        return false;
    }
    apply(dailyReturn(daily, static_cast<int>(jumlahHari_->value()->toLongLong()), basis()));
    return true;
}

void ReductionWindow::apply(const std::optional<ReturnAmounts> &amounts)
{
    Dataset *record = record_.query();
    if (amounts) {
        if (amounts->reduction)
            record->setField(QStringLiteral("RPRING"), amounts->reduction->toVariant());
        record->setField(QStringLiteral("BUSPT"), amounts->interest.toVariant());
        total_->setValue(amounts->total);
        if (amounts->tax)
            record->setField(QStringLiteral("PAJAK"), amounts->tax->toVariant());
    }
    // without a percent the record's stored reduction goes into the history
    history_.setAfter(amount(record, "RPRING"), amount(record, "BUSPT"), amount(record, "PAJAK"));
    refreshFigures();
}

void ReductionWindow::turnoverTyped()
{
    // one turnover or the other, and only on a record opened for reduction
    omsetBulanan_->setEnabled(armed_ && omsetHarian_->isEmpty());
    omsetHarian_->setEnabled(armed_ && omsetBulanan_->isEmpty());
}

void ReductionWindow::refreshFigures(bool turnovers)
{
    for (FieldLink *link : links_)
        link->refresh();
    // otherwise the turnover boxes keep what the lookup left in them; a box
    // holding what it cannot take keeps it for the save to refuse by name
    for (NumberBox *box : numbers_)
        if (box->isValid() && (turnovers || (box != omsetHarian_ && box != omsetBulanan_)))
            box->refresh();
}

// ---- saving ------------------------------------------------------------------------

void ReductionWindow::save()
{
    if (!armed_) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    if (!numbersValid(numberName))
        return;
    if (searchChanged()) {
        messages::warning(kPencarianBerubah, this);
        return;
    }
    // the figures stored are those of the boxes shown, whether or not the
    // clerk left the box last typed into
    if (!percentValid() || !recompute())
        return;
    if (tglKeringanan_->isEmpty()) {
        // the history row and the reduction's letters go by this date
        messages::warning(kTanggalKosong, this);
        tglKeringanan_->setFocus();
        return;
    }
    // what the save would refuse is refused before its question
    if (!figuresStorable())
        return;
    if (!messages::ask(office_texts::askSave(), this))
        return;
    try {
        writeRecord();
        history_.setDate(tglKeringanan_->value());
        switch (saveReduction(record_, history_, auditText(), loginState().NamaPengguna)) {
        case ReductionSaveResult::Saved:
            // the saved figures are not left beside an emptied total
            resetWindow();
            status_line::showSaved();
            break;
        case ReductionSaveResult::Paid:
            // another workstation took the payment meanwhile
            messages::info(office_texts::lockedFurtherProcess(), this);
            dropReduction();
            cxGroupBox1_->hide();
            break;
        case ReductionSaveResult::HistoryTaken:
            messages::info(office_texts::reductionRecordedElsewhere(), this);
            dropReduction();
            break;
        }
    } catch (const DbError &e) {
        // the rows are back in editing with what was typed: show it again
        refreshFigures(true);
        showTurnovers();
        messages::error(e.message(), this);
    }
}

void ReductionWindow::writeRecord()
{
    writeDates(record_, {{tglOmzAwal_, "MUJ"},
                         {tglOmzAkhir_, "AKJ"},
                         {cxDateSPT_, "SPT"},
                         {dates_.received, "TSPT"},
                         {dates_.due, "BSPT"},
                         {dates_.due, "BSKP"},
                         {dates_.entered, "ESPT"}});
    record_.setKey(*armed_, armed_->hrp > 0);
    writeTaxpayerIdentity(record_.query(), *zqdataview_);
}

bool ReductionWindow::searchChanged() const
{
    // the save writes the record it loaded, so the search fields must still name it
    return search_.number->text().toInt() != armed_->nopok || search_.year->date().year() != 2000 + armed_->thp
           || search_.month->date().month() != armed_->blp
           || (search_.daily->isChecked() && search_.day->date().day() != armed_->hrp);
}

QString ReductionWindow::auditText() const
{
    const Dataset *record = record_.query();
    const auto text = [&](const char *field) { return record->fieldText(QString::fromLatin1(field)); };
    const QString percent = keringanan_->value().value_or(Decimal()).toString();
    return QStringLiteral("Entri data %1 %2% TH:%3 BL:%4 Berhasil, Nopok :%5.%6.%7.%8")
        .arg(settings_.caption, percent, text("THP"), text("BLP"), text("GOL"), text("NOPOK"), text("KEC"),
             text("KEL"));
}

void ReductionWindow::dropReduction()
{
    disarm();
    history_.close();
    record_.query()->cancel();
}

void ReductionWindow::newRecord()
{
    // the button turns to "&Simpan", but a save needs a lookup first: this
    // window never creates a record
    history_.close();
    TaxEntryWindow::newRecord();
}

bool ReductionWindow::openEmptyRecord()
{
    findRecords(TaxRecordKey{}, true); // no record has taxpayer number 0
    return true;
}

void ReductionWindow::clearFigures()
{
    total_->setValue(Decimal());
}

// ---- state -------------------------------------------------------------------------

void ReductionWindow::showGroups(bool shown)
{
    cxGroupBox1_->setVisible(shown);
}

void ReductionWindow::arm(const TaxRecordKey &key)
{
    armed_ = key;
    for (QWidget *w :
         {static_cast<QWidget *>(keringanan_), static_cast<QWidget *>(kind_), static_cast<QWidget *>(reductionGroup_)})
        w->setEnabled(true);
    turnoverTyped();
}

void ReductionWindow::disarm()
{
    armed_.reset();
    // what a refused lookup shows cannot be typed into
    for (QWidget *w :
         {static_cast<QWidget *>(keringanan_), static_cast<QWidget *>(kind_), static_cast<QWidget *>(reductionGroup_)})
        w->setEnabled(false);
    turnoverTyped();
}
