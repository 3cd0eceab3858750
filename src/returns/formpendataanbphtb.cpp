/*
 * Runs the entry of one BPHTB return from lookup to receipt. Processing searches by taxpayer,
 * period and optional day, then starts a new row or offers the one found for change; openRecord()
 * takes over a row that is already loaded. The number boxes write into the data module's
 * ZQpendataan, and recompute() reads that row, derives the duty and stores the results back into
 * it. The key in armed_ marks the return being worked on: saving and the receipt need it, and its
 * day part decides whether the untaxed threshold applies.
 */
#include "returns/formpendataanbphtb.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "register/registration_opening.h"
#include "returns/bphtb_nop.h"
#include "returns/bphtb_rate.h"
#include "returns/bphtb_receipt.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "taxrecord/account_list.h"
#include "taxrecord/formpilihrekening.h"
#include "taxrecord/return_lookups.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

const QString kBelumTerdaftar = QStringLiteral("WP Belum terdaftar... Mohon Check sekali lagi..!!!");
const QString kSertifikatKosong = QStringLiteral("No Sertifikat harus Diisi...!!!");
const QString kBelumDisimpan = QStringLiteral("Data SPT belum disimpan. Simpan data terlebih dahulu...!!!");
const QString kTanpaTanggalEntry = QStringLiteral(
    "Tgl. Entry SPT belum diisi, tanggal jatuh tempo tidak dapat dihitung...!!!");
const QString kNopBukanAngka = QStringLiteral("No. Obyek Pajak harus diisi angka...!!!");
const QString kNopKurang = QStringLiteral("No. Obyek Pajak harus diisi lengkap...!!!");

// What the lookups shared with the monthly return windows need to know: the
// taxpayer's own business type PBU must point to a BPHTB account, and only
// personal taxpayers (group 1) file this return.
const ReturnWindowSettings &lookupSettings()
{
    static const ReturnWindowSettings settings = [] {
        ReturnWindowSettings s;
        s.windowName = QStringLiteral("Formpendataanbphtb");
        s.table = QStringLiteral("spttb");
        s.taxKind = 11;
        s.groups = QStringList{QStringLiteral("1")};
        // passesChecks() compares the refusal with this text to tell the wrong kind of tax from
        // the other refusals.
        s.notThisTax = QStringLiteral("Bukan WP Pajak BPHTB...!!!");
        s.businessTypes = QStringList{QStringLiteral("PBU")};
        return s;
    }();
    return settings;
}

// The number boxes and what a refusal calls them.
QString numberName(const QString &field)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("PCRING"), QStringLiteral("Keringanan")},
        {QStringLiteral("LUAST"), QStringLiteral("Luas Tanah (Bumi)")},
        {QStringLiteral("LUASB"), QStringLiteral("Luas Bangunan")},
        {QStringLiteral("NJOPT"), QStringLiteral("NJOP Tanah")},
        {QStringLiteral("NJOPB"), QStringLiteral("NJOP Bangunan")},
        {QStringLiteral("NIPASAR"), QStringLiteral("Nilai Pasar / Nilai Jual Beli")},
        {QStringLiteral("TARIFPC"), QStringLiteral("Tarif")},
        {QStringLiteral("PAJAK"), QStringLiteral("Bayar")},
    };
    // A field that is not listed is called by its column name.
    return names.value(field, field);
}

// A column's value as an amount; an empty column is no amount.
std::optional<Decimal> amount(const Dataset &record, const char *field)
{
    const QVariant v = record.field(QString::fromLatin1(field));
    // Blank text counts as empty too, so the calculation sees a value not given instead of a zero.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return Decimal::fromVariant(v);
}

// The counterpart of amount(): an absent result becomes a null value, so recompute() overwrites an
// earlier figure instead of leaving it in the row.
QVariant stored(const std::optional<Decimal> &value)
{
    return value ? value->toVariant() : QVariant();
}

} // namespace

TFormpendataanbphtb::TFormpendataanbphtb(QWidget *parent)
    : TaxEntryWindow(QStringLiteral("Formpendataanbphtb"), QStringLiteral("Form Pendataan BPHTB"), parent)
    , record_(dm()->ZQpendataan, QStringLiteral("spttb"))
    , zqrefbphtbtarif_(new Dataset(QStringLiteral("ZQrefbphtbtarif"), kConnRecord, this))
{
    build();
    wireSkeleton(record_.query());
    connect(btcetak_, &QPushButton::clicked, this, guarded::slot(this, &TFormpendataanbphtb::printReceipt));
    connect(cxButton2_, &QPushButton::clicked, this, guarded::slot(this, &TFormpendataanbphtb::newTaxpayer));
    // textChanged also fires when code sets the text, so accountChanged() has to check for itself
    // whether a record is being edited.
    connect(search_.account, &QLineEdit::textChanged, this, guarded::slot(this, &TFormpendataanbphtb::accountChanged));
    // the duty follows every value it depends on (the boxes write their
    // column first: they connected before)
    for (NumberBox *input : {luasTanah_, luasBangunan_, njopTanah_, njopBangunan_, nilaiPasar_, tarif_, keringanan_})
        connect(input, &QLineEdit::textEdited, this, guarded::slot(this, &TFormpendataanbphtb::recompute));
    // clicked does not fire on setChecked(), so ticking the box while a record is loaded leaves
    // its stored duty alone.
    connect(sertifikat_, &QCheckBox::clicked, this, guarded::slot(this, &TFormpendataanbphtb::recompute));
    // Enter in the certificate box goes on to the dates
    runOnEnter(noSertifikat_, [this] { dates_.received->setFocus(Qt::TabFocusReason); });
    stateChanged();
}

// ---- opening and Processing ------------------------------------------------

// The window opens on the current month (the skeleton's default).

QDate TFormpendataanbphtb::period() const
{
    // The key being worked on goes before the search boxes. Its year has two digits: thp 25 and
    // blp 3 give 1 March 2025.
    if (armed_)
        return QDate(2000 + armed_->thp, armed_->blp, 1);
    return searchedPeriod();
}

void TFormpendataanbphtb::process()
{
    // The old key goes first: period() below must read the search boxes, and a failed check must
    // leave no key behind.
    armed_.reset();
    const int nopok = search_.number->text().toInt();
    // Day 0 marks a return that is not daily; a day above 0 makes the record a daily one, without
    // the untaxed threshold.
    const TaxRecordKey key = TaxRecordKey::of(nopok, period(),
                                              search_.daily->isChecked() ? search_.day->date().day() : 0);
    guarded::run(this, [&] {
        record_.find(key);
        if (!passesChecks(nopok))
            return;
        // Set before either branch, because inputs() takes the daily mark from the key when a
        // found record is loaded.
        arm(key);
        if (record_.isEmpty())
            startNewRecord();
        else
            askToChange();
    });
    // Stands outside the guarded block, so the buttons are also brought up to date after a
    // refusal.
    stateChanged();
}

// Opens the taxpayer, then the business account, then the rate, as each lookup needs the row
// before it. On success the three datasets stay open, and startNewRecord() copies the account and
// the rate from them.
bool TFormpendataanbphtb::passesChecks(int nopok)
{
    openTaxpayer(zqdataview_, nopok);
    if (zqdataview_->isEmpty()) {
        messages::info(kBelumTerdaftar, this);
        return false;
    }
    openBusinessAccounts(zqtabbdu_, *zqdataview_, lookupSettings());
    search_.accountName->setText(zqtabbdu_->fieldText(QStringLiteral("NMREK")));
    search_.account->setText(zqtabbdu_->fieldText(QStringLiteral("rekening")));
    const QString refusal = taxpayerRefusal(*zqdataview_, *zqtabbdu_, lookupSettings());
    if (refusal == lookupSettings().notThisTax) {
        messages::info(refusal, this);
        return false;
    }
    openBphtbRate(zqrefbphtbtarif_, *zqtabbdu_);
    if (!refusal.isEmpty()) { // inactive
        messages::info(refusal, this);
        return false;
    }
    return true;
}

void TFormpendataanbphtb::startNewRecord()
{
    // The server's date is used, so a wrong clock on the workstation does not get into the record.
    const QDate today = WaktuServer().date();
    Dataset *record = record_.query();
    record->insert();
    showGroups(true);

    for (DateBox *box : {cxDateSPT_, dates_.received, dates_.due, dates_.entered})
        box->setValue(today);
    showTaxpayer();
    // The account proposed is that of the taxpayer's business type; picking another one later also
    // replaces the rate, through accountChanged().
    for (const QString &part : accountParts())
        record->setField(part, zqtabbdu_->field(part));
    // Only a proposal: the rate box can be edited, and the duty is computed from this column and
    // not from the rate row.
    record->setField(QStringLiteral("TARIFPC"), bphtbRatePercent(*zqrefbphtbtarif_).toVariant());
    if (!record->fieldText(QStringLiteral("JEN")).isEmpty())
        record->setField(QStringLiteral("JENTB"), record->field(QStringLiteral("JEN")));
    record->setField(QStringLiteral("CARA"), QStringLiteral("S"));
    // a new acquisition starts without the previous one's object
    nop_->setText(kEmptyNop);
    sertifikat_->setChecked(false);
    showNpop(BphtbDuty{});
    // The fields above were set directly in the row, so the boxes have to read them again.
    refreshBoxes();
    cxDateSPT_->setFocus();
}

// Has three outcomes. Declining leaves the row unedited with the key still set, so the receipt of
// the saved record can be printed. A locked record loses the key and the groups are hidden.
// Otherwise the row goes into edit state and is loaded into the boxes.
void TFormpendataanbphtb::askToChange()
{
    messages::info(office_texts::alreadyEntered(), this);
    if (!messages::ask(office_texts::askChange(), this)) {
        cxDateSPT_->setFocus();
        showTaxpayer();
        return;
    }
    if (record_.isLocked()) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        armed_.reset();
        showGroups(false);
        return;
    }
    record_.query()->edit();
    // the threshold of the record's own account, which may differ from the
    // taxpayer's business type after an account was picked
    openBphtbRate(zqrefbphtbtarif_, *record_.query());
    loadRecord();
}

void TFormpendataanbphtb::openRecord()
{
    guarded::run(this, [this] {
        Dataset *record = record_.query();
        record->setUpdateTable(QStringLiteral("spttb"));
        // BukaFormPendataan() has normally started the edit already; starting it here covers a row
        // that arrives in browse state.
        if (record->state() == Dataset::State::Browse)
            record->edit();
        // The key comes from the row itself, and the search boxes are then set to match it.
        const TaxRecordKey key = record_.key();
        openTaxpayer(zqdataview_, key.nopok);
        openBusinessAccounts(zqtabbdu_, *zqdataview_, lookupSettings());
        openBphtbRate(zqrefbphtbtarif_, *record);
        // The account saved in the record is shown, which need not be the one of the taxpayer's
        // business type.
        const RecordAccount account = accountOfRecord(*record);
        search_.accountName->setText(account.nmrek);
        {
            const QSignalBlocker keepRate(search_.account); // the record keeps the rate it was saved with
            search_.account->setText(account.rekening);
        }
        search_.number->setText(QString::number(key.nopok));
        search_.daily->setChecked(key.hrp > 0);
        // Only the day of this box is used. January has 31 days, so each possible day gives a
        // valid date, which a shorter month would not.
        if (key.hrp > 0)
            search_.day->setDate(QDate(2000 + key.thp, 1, key.hrp));
        // The key must be set before loading, since loadRecord() computes with inputs().
        arm(key);
        loadRecord();
    });
    stateChanged();
}

// Shared by askToChange() and openRecord(). Both must first put the row into edit state, open the
// rate row of the record's account and set the key, because the threshold shown here is computed
// from them.
void TFormpendataanbphtb::loadRecord()
{
    Dataset *record = record_.query();
    showGroups(true);
    const TaxRecordKey key = record_.key();
    // The first of the month is used because that day exists in every month.
    search_.year->setDate(QDate(2000 + key.thp, 1, 1));
    search_.month->setDate(QDate(2000 + key.thp, key.blp, 1));

    QVariantList parts;
    for (const QString &column : nopColumns())
        parts << record->field(column);
    nop_->setText(joinNop(parts));
    showDates(record_, recordDates());

    // the certificate is not stored: a stored base equal to a market value
    // below the object value can only have come with one
    const std::optional<Decimal> market = amount(*record, "NIPASAR");
    const std::optional<Decimal> object = amount(*record, "NJPBB");
    // Market value 400, object value 500 and stored base 400 tick the box; a stored base of 500
    // leaves it clear. A market value of 500 or more also leaves it clear, and then the base is
    // the market value either way.
    sertifikat_->setChecked(market && object && *market < *object && amount(*record, "RPOMZ") == market);
    // Needs the certificate box set above. Only the acquisition value less the threshold is shown
    // from this result; the stored duty is not rewritten by loading.
    showNpop(bphtbDuty(inputs()));

    cxDateSPT_->setFocus();
    showTaxpayer();
}

void TFormpendataanbphtb::showTaxpayer()
{
    taxpayer_.name->setText(zqdataview_->fieldText(QStringLiteral("PNAMA")));
    taxpayer_.address->setText(zqdataview_->fieldText(QStringLiteral("PAL")));
}

void TFormpendataanbphtb::pickAccount()
{
    // Offers the accounts of the same tax kind that the taxpayer check uses.
    BukaPilihRekening(AccountFilter::forTaxKind(lookupSettings().taxKind));
}

// Outside an edit this does nothing, so account texts set during a lookup leave the row alone.
// During an edit both rate and threshold change: the rate is written to the record, while the
// threshold is read from the reopened rate row at each computation.
void TFormpendataanbphtb::accountChanged()
{
    if (!editing())
        return;
    // the rate of the account now in the record replaces the proposed one
    openBphtbRate(zqrefbphtbtarif_, *record_.query());
    record_.query()->setField(QStringLiteral("TARIFPC"), bphtbRatePercent(*zqrefbphtbtarif_).toVariant());
    tarif_->refresh();
    recompute();
}

// ---- the duty ----------------------------------------------------------------

BphtbInputs TFormpendataanbphtb::inputs() const
{
    const Dataset &record = *record_.query();
    BphtbInputs in;
    in.landArea = amount(record, "LUAST");
    in.landValue = amount(record, "NJOPT");
    in.buildingArea = amount(record, "LUASB");
    in.buildingValue = amount(record, "NJOPB");
    in.marketValue = amount(record, "NIPASAR");
    // An empty rate counts as 0 and so gives a duty of 0.
    in.ratePercent = amount(record, "TARIFPC").value_or(Decimal());
    in.reductionPercent = amount(record, "PCRING");
    // The threshold comes from whichever rate row was opened last, so that row must be kept in
    // step with the record's account.
    in.nonTaxable = bphtbNonTaxable(*zqrefbphtbtarif_);
    in.withCertificate = sertifikat_->isChecked();
    in.daily = armed_ && armed_->hrp > 0;
    return in;
}

void TFormpendataanbphtb::recompute()
{
    if (!editing())
        return;
    // With 100 units of land at 2,000,000, no building, no market value, no reduction, a threshold
    // of 60,000,000 and a rate of 5, the base is 200,000,000, the taxable part 140,000,000 and the
    // duty 7,000,000.
    const BphtbDuty d = bphtbDuty(inputs());
    Dataset *record = record_.query();
    // All five results are written each time: when an area is cleared, its part becomes null and
    // does not keep the old amount.
    record->setField(QStringLiteral("HARGAT"), stored(d.object.land));
    record->setField(QStringLiteral("HARGAB"), stored(d.object.building));
    record->setField(QStringLiteral("NJPBB"), stored(d.object.total));
    record->setField(QStringLiteral("RPOMZ"), stored(d.base));
    record->setField(QStringLiteral("PAJAK"), stored(d.duty));
    // only the computed boxes: the one being typed in keeps its text
    njpbb_->refresh();
    bayar_->refresh();
    showNpop(d);
}

void TFormpendataanbphtb::showNpop(const BphtbDuty &duty)
{
    // both show the acquisition value less the untaxed threshold; the
    // second is the duty's factor beside "Bayar"
    npop_->setValue(duty.npop);
    npop2_->setValue(duty.npop);
}

// ---- saving --------------------------------------------------------------------

void TFormpendataanbphtb::save()
{
    if (!armed_) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    if (noSertifikat_->text().trimmed().isEmpty()) {
        messages::info(kSertifikatKosong, this);
        return;
    }
    using Limit = LimitedBox::Limit;
    // The limits are checked only once the number boxes have passed numbersValid(); the first
    // refusal ends the save with the record untouched.
    if (!numbersValid(numberName)
        || !inputsWithinLimits({{keringanan_, numberName(QStringLiteral("PCRING")), Limit::Percent},
                                {luasTanah_, numberName(QStringLiteral("LUAST"))},
                                {luasBangunan_, numberName(QStringLiteral("LUASB"))},
                                {njopTanah_, numberName(QStringLiteral("NJOPT"))},
                                {njopBangunan_, numberName(QStringLiteral("NJOPB"))},
                                {nilaiPasar_, numberName(QStringLiteral("NIPASAR"))},
                                {tarif_, numberName(QStringLiteral("TARIFPC")), Limit::Percent}},
                               this))
        return;
    // The number box is not tied to a column; its text reaches the row only here.
    // "00.00.012.034.005.0067" is stored as 0, 0, 12, 34, 5 and 67.
    const QVariantList nop = nopValues(splitNop(nop_->text()));
    if (!nopComplete(nop)) {
        // An empty list means a part with something other than digits; a list holding nulls means
        // parts left open.
        messages::warning(nop.isEmpty() ? kNopBukanAngka : kNopKurang, this);
        nop_->setFocus();
        return;
    }
    Dataset *record = record_.query();
    guarded::run(this, [&] {
        for (qsizetype i = 0; i < nop.size(); ++i)
            record->setField(nopColumns()[i], nop[i]);
        writeDates(record_, recordDates());
        // The key is the one Processing or openRecord() set, not what the search boxes say now.
        record_.setKey(*armed_, armed_->hrp > 0);
        writeTaxpayerIdentity(record, *zqdataview_);
        finishSave(record_.save(entryAuditText(*record, search_.accountName->text()), loginState().NamaPengguna));
    });
    // Once the row is back in browse state, this lets the receipt button become available.
    stateChanged();
}

// The same pairs serve loading and saving, so a box cannot be read from one column and written to
// another.
DateColumns TFormpendataanbphtb::recordDates() const
{
    return {{cxDateSPT_, "SPT"}, {dates_.received, "TSPT"}, {dates_.due, "BSPT"}, {dates_.entered, "ESPT"}};
}

void TFormpendataanbphtb::newRecord()
{
    // the next acquisition starts from Processing: the record is closed
    disarm();
    record_.query()->close();
    zqdataview_->close();
    zqrefbphtbtarif_->close();
    emptyDateBoxes();
    // Clearing the text triggers accountChanged(), so the record is closed before this; during an
    // edit the rate would be looked up and written again.
    search_.account->clear();
    taxpayer_.clear();
    search_.accountName->clear();
    clearFigures();
    frame_.scrollToTop();
    status_line::clear();
    stateChanged();
}

// These boxes are filled by code and not from a column, so closing the record would leave their
// old contents standing.
void TFormpendataanbphtb::clearFigures()
{
    showNpop(BphtbDuty{});
    nop_->setText(kEmptyNop);
}

// ---- receipt and new taxpayer ---------------------------------------------------

void TFormpendataanbphtb::printReceipt()
{
    // The receipt reads the record from the database, so changes still being typed would be
    // missing from it.
    if (!holdsSavedRecord()) {
        messages::info(kBelumDisimpan, this);
        return;
    }
    // The due date printed follows the entry date held in the record, not the due date box.
    const QDate entry = record_.date(QStringLiteral("ESPT"));
    if (!entry.isValid()) {
        messages::info(kTanpaTanggalEntry, this);
        return;
    }
    prepareBphtbReceipt(record_.query()->field(QStringLiteral("id")), bphtbDueDate(entry), loginState().NamaPengguna);
    CetakLaporan(kBphtbReceiptTemplate, this);
}

void TFormpendataanbphtb::newTaxpayer()
{
    // closes this window too; what was not saved is dropped
    openRegistrationForNewAcquisitionDutyTaxpayer(this);
}

void TFormpendataanbphtb::closeEvent(QCloseEvent *event)
{
    // The dataset belongs to the data module and outlives this window, so an edit left pending
    // would meet the next window that uses it.
    guarded::run(this, [this] {
        if (editing())
            record_.query()->cancel();
    });
    event->accept();
}

// ---- state -----------------------------------------------------------------------

// A record of this window that the database holds as it is shown.
bool TFormpendataanbphtb::holdsSavedRecord() const
{
    const Dataset *record = record_.query();
    // Browse state rules out a row being entered or changed, the row number an empty result; the
    // id is what the receipt query looks for.
    return armed_ && record->state() == Dataset::State::Browse && record->recNo() >= 0
           && !record->field(QStringLiteral("id")).isNull();
}

void TFormpendataanbphtb::stateChanged()
{
    // The common state is set first, so that the two settings below have the last word.
    TaxEntryWindow::stateChanged();
    // the key of a record being entered stays as Processing found it
    setKeyFieldsEnabled(!editing());
    btcetak_->setEnabled(holdsSavedRecord());
}

void TFormpendataanbphtb::showGroups(bool shown)
{
    cxGroupBox1_->setVisible(shown);
    dates_.group->setVisible(shown);
}

// Stores the key only; the caller has to run stateChanged() afterwards for the buttons to follow.
void TFormpendataanbphtb::arm(const TaxRecordKey &key)
{
    armed_ = key;
}
