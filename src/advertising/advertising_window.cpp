/*
 * Runs the entry of an advertising tax record from the search to its prints. process turns the
 * search fields into a key, opens the matching sptre row, checks the taxpayer and then either
 * starts a new record or offers the found one for change. From there the inputs write into the
 * open record, and recompute reads it, computes the tax and writes the result back; save repeats
 * that step so that figures and tax agree. armed_ holds the key and locked_ bars changes, and
 * together they decide what the window accepts. The settings choose between the variants at each
 * step.
 */
#include "advertising/advertising_window.h"

#include "advertising/advertising_object.h"
#include "advertising/advertising_prints.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "taxrecord/account_list.h"
#include "taxrecord/formpilihrekening.h"
#include "taxrecord/return_lookups.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <tuple>

namespace {

const QString kLokasiKosong = QStringLiteral(" Lokasi Tidak Boleh Kosong...!!!");
const QString kBelumAdaWp = QStringLiteral("Referensi WP Belum Ada");
const QString kBukanReklame = QStringLiteral("WP Bukan Golongan Reklame...!!!");
// the other-advertising window's own texts
const QString kJenisKosong = QStringLiteral("Jenis Reklame Tidak Boleh Kosong !!!");
// %1: the letters other advertising takes
const QString kJenisTidakAda = QStringLiteral("Jenis Reklame harus salah satu dari %1 !!!");
const QString kNopokHarus = QStringLiteral("Nopok Harus Diisi !!!");
const QString kLokasiReklameKosong = QStringLiteral("Lokasi Reklame Tidak Boleh Kosong !!!");
const QString kSudahUbah = QStringLiteral("SPT Sudah pernah Diinputkan....!!, APAKAH DATA AKAN DIUBAH?");
// %1: the date as typed
const QString kTanggalTidakAda = QStringLiteral("Tanggal %1 tidak ada...!!!");
const QString kAkhirSebelumAwal = QStringLiteral("Tanggal Berakhir tidak boleh sebelum Tanggal Awal...!!!");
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
    // A field that is not in the table gets the name of the contract value, so a new number box
    // needs its own entry here.
    return names.value(field, QStringLiteral("Nilai Kontrak"));
}

// An empty field counts as 0 here, unlike in the reference lookups, where a missing figure is an
// error.
Decimal number(const Dataset &record, const char *field)
{
    return Decimal::fromVariant(record.field(QString::fromLatin1(field))).value_or(Decimal());
}

// Chooses the item whose value equals the stored one (as numbers), or the
// empty first item.
void choose(QComboBox *box, const QVariant &stored)
{
    // Signals are blocked so that showing a stored value does not write it back or reload other
    // lists. A caller that wants the choice in the record has to set the field itself.
    const QSignalBlocker quiet(box);
    const std::optional<Decimal> wanted = Decimal::fromVariant(stored);
    // The search starts at 1 because item 0 is the empty choice. When nothing matches, the box
    // shows that empty item while the record keeps its stored value.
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
    // The code starts as all zeros and an empty part gives 0. The array has thirteen places, so
    // accountParts must not name more.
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
    // Creates the widgets, so it has to run before the first connect.
    build();
    // the reference lists are read when the window opens (before the
    // opening defaults of the entry skeleton)
    onFirstShow(this, [this] { loadLists(); });
    // Comes after the first-show hook above, because the reference lists have to be there before
    // the opening defaults are set.
    wireSkeleton(record_.query());
    connect(search_.account, &QLineEdit::textChanged, this,
            guarded::slot(this, &AdvertisingEntryWindow::accountChanged));
    connect(lebar_, &QLineEdit::editingFinished, this, guarded::slot(this, &AdvertisingEntryWindow::rebuildSummary));
    connect(hitung_, &QPushButton::clicked, this, guarded::slot(this, &AdvertisingEntryWindow::compute));
    connect(cetakIzin_, &QPushButton::clicked, this, guarded::slot(this, &AdvertisingEntryWindow::printPermit));
    connect(cetakJabong_, &QPushButton::clicked, this, guarded::slot(this, &AdvertisingEntryWindow::printGuarantee));
    connect(cetakPerintah_, &QPushButton::clicked, this,
            guarded::slot(this, &AdvertisingEntryWindow::toggleLetterNumber));
    // a chosen reference row writes its value into the record
    QList<QPair<QComboBox *, const char *>> choices{{kaw_, kKaw}, {idx_, kIdx}, {sp_, kSp}, {kdjln_, placeColumn()}};
    // The two kind drop-downs are used only under rule2016, and so is every other access to their
    // lists.
    if (settings_.rule2016)
        choices << QPair<QComboBox *, const char *>{tariffKind_, kTariffKind}
                << QPair<QComboBox *, const char *>{positionKind_, kPositionKind};
    for (const auto &[box, field] : choices) {
        connect(box, &QComboBox::currentIndexChanged, this, guarded::slot(this, [this, box, field] {
                    // A choice made while no record is being edited changes the box only.
                    if (editing())
                        record_.query()->setField(QString::fromLatin1(field), box->currentData());
                }));
    }
    // Connected after the loop above on purpose: Qt calls slots in the order they were connected,
    // so KAW is already in the record when the view angle and height lists are loaded.
    connect(kaw_, &QComboBox::currentIndexChanged, this,
            guarded::slot(this, &AdvertisingEntryWindow::loadViewAngleAndHeight));
    for (DateBox *box : {pasangAwal_, pasangAkhir_})
        connect(box, &DateBox::closedUp, this, guarded::slot(this, &AdvertisingEntryWindow::countDisplayDays));
    connect(juhr_, &QLineEdit::editingFinished, this, [this] { showDays(juhr_->value()); });
    connect(kdjln_, &QComboBox::currentIndexChanged, this,
            [this] { streetName_->setText(kdjln_->currentIndex() > 0 ? kdjln_->currentText() : QString()); });
    // The menu switches the social mode by showing or hiding this label, and the event filter is
    // how the window notices.
    lblsosial_->installEventFilter(this);
    // Enter in the letter number prints the removal order; in the account
    // edit it opens the account picker
    runOnEnter(nosurat_, [this] { printRemovalOrder(); });
    runOnEnter(search_.account, [this] { pickAccount(); });
    setObjectFieldsEnabled(false);
    setPrintsEnabled(false);
    stateChanged();
}

// ---- Processing ------------------------------------------------------------------

void AdvertisingEntryWindow::process()
{
    // Prints go off before the search is tested, so after a refused search they stay off, although
    // the key and record from before are still in place.
    setPrintsEnabled(false);
    const QString refusal = refusalOfSearch();
    if (!refusal.isEmpty()) {
        messages::info(refusal, this);
        return;
    }
    // From here on every early return leaves the window without a key, and save then refuses to
    // run.
    disarm();
    // The year is stored without its century: 2016 becomes 16, and loadRecord adds the 2000 again.
    Key key{.nopok = search_.number->text().toInt(),
            .thp = search_.year->date().year() - 2000,
            .ke = elokasi_->text().toInt(),
            .blp = 0,
            .hrp = 0,
            .kdre = {}};
    // A yearly record keeps month and day at 0, which matches rows holding either 0 or null,
    // because the query turns null into 0.
    if (settings_.daily) {
        key.blp = search_.month->date().month();
        key.hrp = search_.day->date().day();
    }
    key.kdre = kindSearch_ ? typedKindLetter() : settings_.kindLetter;
    Dataset *record = record_.query();
    record->close(); // unsaved changes are given up
    // one row per key and kind letter (sptre_kunci); a yearly row has month and day 0
    record->setSql(QStringLiteral("SELECT * FROM sptre WHERE NOPOK = :nopok AND THP = :thp "
                                  "AND COALESCE(BLP, 0) = :blp AND COALESCE(HRP, 0) = :hrp "
                                  "AND COALESCE(KE, 0) = :ke AND COALESCE(KDRE, '') = :kdre ORDER BY id"));
    record->setUpdateTable(QStringLiteral("sptre"));
    const QList<QPair<const char *, QVariant>> params{{"nopok", key.nopok}, {"thp", key.thp}, {"blp", key.blp},
                                                      {"hrp", key.hrp},     {"ke", key.ke},   {"kdre", key.kdre}};
    for (const auto &[name, value] : params)
        record->setParam(QString::fromLatin1(name), value);
    record->open();
    // The record has to be open before admitsRecord can look at its stamp. The key is armed only
    // after both checks, so a refused record can never be saved.
    if (!admitsRecord() || !passesChecks(key.nopok)) {
        stateChanged();
        return;
    }
    armed_ = key;
    // No row for the key means a new record; a found row is changed only after the user agrees.
    if (record_.isEmpty())
        startNewRecord();
    else
        askToChange();
    stateChanged();
}

// The kind letter typed or chosen in the search, in capitals ("m" is "M").
QString AdvertisingEntryWindow::typedKindLetter() const
{
    // Windows without the kind field get an empty text here; process takes their letter from the
    // settings instead.
    return kindSearch_ ? kindSearch_->currentText().trimmed().toUpper() : QString();
}

// What is missing or impossible in the search fields, in the order it is
// tested; empty when the search may run.
QString AdvertisingEntryWindow::refusalOfSearch() const
{
    const bool other = settings_.otherKinds;
    if (kindSearch_ && typedKindLetter().isEmpty())
        return kJenisKosong;
    if (kindSearch_ && !otherAdvertisingKindLetters().contains(typedKindLetter()))
        return kJenisTidakAda.arg(otherAdvertisingKindLetters().join(QStringLiteral(", ")));
    if (search_.number->text().trimmed().isEmpty())
        return other ? kNopokHarus : office_texts::nopokEmpty();
    if (elokasi_->text().trimmed().isEmpty())
        return other ? kLokasiReklameKosong : kLokasiKosong;
    const int year = search_.year->date().year();
    const int month = search_.month->date().month();
    const int day = search_.day->date().day();
    // Day, month and year come from three separate boxes, so together they can name a day that
    // does not exist. Day 31, month 2 and year 2016 are refused as "31-02-2016". A yearly window
    // does not use day and month and skips the test.
    if (settings_.daily && !QDate(year, month, day).isValid())
        return kTanggalTidakAda.arg(
            QStringLiteral("%1-%2-%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year));
    return QString();
}

bool AdvertisingEntryWindow::passesChecks(int nopok)
{
    openTaxpayer(zqdataview_, nopok);
    // other advertising takes a missing taxpayer for one of another group
    const bool inactive = !settings_.acceptsInactive
                          && zqdataview_->fieldText(QStringLiteral("STA")) == QLatin1String("N");
    // The order decides which text the user sees: a missing taxpayer first, then an inactive one,
    // then one whose GOL is not "2".
    const QString refusal = zqdataview_->isEmpty() ? (settings_.otherKinds ? kBukanReklame : kBelumAdaWp)
                            : inactive             ? office_texts::taxpayerInactive()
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
    // The inputs open only for a taxpayer that passed; askToChange may close them again for a
    // locked record.
    setObjectFieldsEnabled(true);
    return true;
}

void AdvertisingEntryWindow::startNewRecord()
{
    Dataset *record = record_.query();
    record->insert();
    // The letter is set at once because takeFirstAccount and the save rely on the armed key, and
    // the account type may still replace it.
    record->setField(QStringLiteral("KDRE"), armed_->kdre);
    record->setField(QStringLiteral("JUMREK"), 1);
    if (settings_.otherKinds) {
        // Other advertising starts at 1 by 1, so an object that is only counted needs no size
        // typed; the other windows start with a reduction of 0 instead.
        record->setField(QStringLiteral("PANJANG"), 1);
        record->setField(QStringLiteral("LEBAR"), 1);
    } else {
        record->setField(QStringLiteral("PCRINGAN"), 0);
    }
    record->setField(QStringLiteral("CARA"), QStringLiteral("O"));
    const QDate today = WaktuServer().date();
    for (DateBox *box : {dates_.received, dates_.entered})
        box->setValue(today);
    if (!settings_.daily) // a daily record keeps the return and permit dates shown
        for (DateBox *box : {spt_, izin_})
            box->setValue(today);
    dates_.due->setValue(advertisingDeadline(search_.year->date().year(), search_.month->date().month()));
    daysShown_->clear();
    showSocial(false);
    refreshBoxes();
    // Every other drop-down goes back to its empty item, silently. The four named here keep what
    // they show, among them the kind letter the search has just used.
    for (QComboBox *box : findChildren<QComboBox *>())
        if (box != mohon_ && box != kdre_ && box != dates_.method && box != kindSearch_)
            choose(box, QVariant());
    if (settings_.otherKinds)
        takeFirstAccount();
    search_.account->setFocus();
}

// Other advertising starts with the first account of the kind letter's type
// (any type of the list for the letters without one of their own).
void AdvertisingEntryWindow::takeFirstAccount()
{
    AccountFilter filter = accountFilter();
    // A letter with a type of its own replaces the whole list of allowed types by that single one.
    if (const std::optional<int> jen = accountTypeOfKindLetter(armed_->kdre))
        filter.oneOf = {{QStringLiteral("JEN"), {*jen}}};
    // The list is read through a dataset of its own, so the lists and records already open are not
    // disturbed.
    Dataset list(QStringLiteral("ZQrekeningpertama"), kConnRecord);
    setAccountList(&list, filter);
    list.open();
    // Without a matching account the record simply starts with no account, and the computation
    // later asks for one.
    if (list.isEmpty())
        return;
    Dataset *record = record_.query();
    for (const QString &part : accountParts())
        record->setField(part, list.field(part));
    record->setField(QStringLiteral("TARIFPC"),
                     Decimal::fromVariant(list.field(QStringLiteral("PCT"))).value_or(Decimal()).toVariant());
    search_.accountName->setText(list.fieldText(QStringLiteral("NMREK")));
    {
        const QSignalBlocker once(search_.account); // the same code as before still follows the type
        search_.account->setText(list.fieldText(QStringLiteral("rekening")));
    }
    // Called by hand because setText reports nothing when the text is unchanged. With the signal
    // blocked, the account type is followed exactly once in either case. The account fields must
    // already be in the record, since they are read from there.
    accountChanged();
}

void AdvertisingEntryWindow::askToChange()
{
    // The comma operator shows the notice first and then yields the answer to the question, so
    // these windows show two messages and other advertising one.
    const bool change = settings_.otherKinds ? messages::ask(kSudahUbah, this)
                                             : (messages::info(office_texts::alreadyEntered(), this),
                                                messages::ask(office_texts::askChange(), this));
    if (!change) {
        // After a refusal the row stays open, but without a key, so save reports that nothing has
        // been processed.
        disarm();
        return;
    }
    locked_ = record_.isLocked();
    if (locked_) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        setObjectFieldsEnabled(false);
        // Windows without the view angle check only show a locked record and never put it into
        // edit state.
        if (!settings_.checksViewAngle) {
            loadRecord();
            return; // a locked record is never saved
        }
        checkViewAngle();
    }
    // A locked record of the scored windows comes through here too; locked_ is what then keeps
    // save and the account picker from acting on it.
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
        // The computation stays off until disarm switches it on again, so the stored tax is not
        // replaced by one with an unknown score.
        hitung_->setEnabled(false);
    }
}

// Takes over the record already loaded in the shared dataset, without a search or a question. It
// therefore has to do itself what process does: build the key, open the taxpayer, arm the window
// and set the lock.
void AdvertisingEntryWindow::openRecord()
{
    guarded::run(this, [this] {
        Dataset *record = record_.query();
        record->setUpdateTable(QStringLiteral("sptre"));
        // Only a record in plain browsing is switched to editing; one already being inserted or
        // edited keeps its state.
        if (record->state() == Dataset::State::Browse)
            record->edit();
        // Empty columns become 0, the same way the query in process reads them.
        Key key{.nopok = record->field(QStringLiteral("NOPOK")).toInt(),
                .thp = record->field(QStringLiteral("THP")).toInt(),
                .ke = record->field(QStringLiteral("KE")).toInt(),
                .blp = 0,
                .hrp = 0,
                .kdre = {}};
        if (settings_.daily) {
            key.blp = record->field(QStringLiteral("BLP")).toInt();
            key.hrp = record->field(QStringLiteral("HRP")).toInt();
        }
        key.kdre = record->fieldText(QStringLiteral("KDRE"));
        if (kindSearch_)
            kindSearch_->setCurrentText(key.kdre);
        // other advertising: an empty strategic value takes the account type's
        if (settings_.otherKinds && number(*record, "NITI").isZero())
            if (const auto type = otherAdvertisingType(record->field(QStringLiteral("JEN")).toInt()))
                record->setField(QStringLiteral("NITI"), type->strategicValue.toVariant());
        openTaxpayer(zqdataview_, key.nopok);
        taxpayer_.name->setText(zqdataview_->fieldText(QStringLiteral("BNAMA")));
        taxpayer_.address->setText(zqdataview_->fieldText(QStringLiteral("BAL")));
        search_.number->setText(QString::number(key.nopok));
        armed_ = key;
        locked_ = record_.isLocked();
        // Unlike process, nothing has opened the inputs yet, so the lock alone decides here.
        setObjectFieldsEnabled(!locked_);
        loadRecord();
    });
    stateChanged();
}

void AdvertisingEntryWindow::loadRecord()
{
    const Dataset &record = *record_.query();
    setPrintsEnabled(settings_.printsAfterLoad);
    elokasi_->setText(record.fieldText(QStringLiteral("KE")));
    const int year = 2000 + record.field(QStringLiteral("THP")).toInt();
    search_.year->setDate(QDate(year, 1, 1));
    const int month = record.field(QStringLiteral("BLP")).toInt();
    // A yearly record holds 0 here, which is no month, so the box keeps what it shows.
    if (month >= 1 && month <= 12)
        search_.month->setDate(QDate(year, month, 1));
    const int day = record.field(QStringLiteral("HRP")).toInt();
    // January is used because it has 31 days. Day 31 together with a month such as April would
    // give an invalid date.
    if (settings_.daily && day >= 1 && day <= 31)
        search_.day->setDate(QDate(year, 1, day)); // the day box shows the day only
    showDays(Decimal::fromVariant(record.field(QStringLiteral("JUHR"))));
    {
        // the record keeps the account it was saved with; the rate row is read below
        const QSignalBlocker keep(search_.account);
        search_.account->setText(joinedAccount(record));
    }
    // The tariff kind is taken from the record and not from its drop-down, which is filled further
    // down and still shows the choice from before.
    rate_ = loadRate(record_.query()->database(), settings_.rateTable, accountOf(record),
                     settings_.rule2016 && !record.field(kTariffKind).isNull()
                         ? std::optional<int>(record.field(kTariffKind).toInt())
                         : std::nullopt);
    // The rate row's name wins; without a rate row the name comes from the account reference.
    search_.accountName->setText(!rate_.accountName.isEmpty() ? rate_.accountName : accountOfRecord(record).nmrek);
    choose(kaw_, record.field(kKaw));
    // Must stand between the choice of KAW and those of IDX and SP, because it fills the two lists
    // the next lines choose from.
    loadViewAngleAndHeight();
    choose(idx_, record.field(kIdx));
    choose(sp_, record.field(kSp));
    choose(kdjln_, record.field(placeColumn()));
    // choose blocks the signal that normally updates the street name, so it is set by hand.
    streetName_->setText(kdjln_->currentIndex() > 0 ? kdjln_->currentText() : QString());
    if (settings_.rule2016) {
        choose(tariffKind_, record.field(kTariffKind));
        choose(positionKind_, record.field(kPositionKind));
    }
    kontrak_->setValue(Decimal::fromVariant(record.field(QStringLiteral("nilaikontrak"))).value_or(Decimal()));
    // The price is not stored but multiplied back from its two factors: NITI 0.5 and TARIFRP
    // 200000 show 100000.
    const Decimal strategicPrice = number(record, "NITI") * number(record, "TARIFRP");
    nsl_->setValue(strategicPrice);
    nsl2_->setValue(strategicPrice);
    showDates(record_, recordDates());
    showSocial(record.field(QStringLiteral("REKLAME_SOSIAL")).toInt() == 1);
    refreshBoxes();
    search_.account->setFocus();
}

// ---- account, summary and the tax ---------------------------------------------------

AccountFilter AdvertisingEntryWindow::accountFilter() const
{
    AccountFilter filter;
    // All conditions of the filter build on this account group. Empty settings add no condition,
    // so a variant narrows the list only by what it names. The incidental windows, for example,
    // exclude one unit and a list of types.
    filter.pattern = QStringLiteral("4.1.1.4.%");
    filter.equal = {{QStringLiteral("NOPD"), 11}};
    if (!settings_.accountUnit.isEmpty())
        filter.equal << qMakePair(QStringLiteral("SATUAN"), QVariant(settings_.accountUnit));
    if (!settings_.accountUnitNot.isEmpty())
        filter.notEqual = {{QStringLiteral("SATUAN"), settings_.accountUnitNot}};
    const auto values = [](const QList<int> &types) {
        QVariantList list;
        for (int jen : types)
            list << jen;
        return list;
    };
    if (!settings_.accountTypesOnly.isEmpty())
        filter.oneOf = {{QStringLiteral("JEN"), values(settings_.accountTypesOnly)}};
    if (!settings_.accountTypesNot.isEmpty())
        filter.noneOf = {{QStringLiteral("JEN"), values(settings_.accountTypesNot)}};
    return filter;
}

void AdvertisingEntryWindow::pickAccount()
{
    // The picked account goes into the record, so there has to be a processed record that is not
    // locked.
    if (!armed_ || locked_)
        return;
    BukaPilihRekening(accountFilter());
}

void AdvertisingEntryWindow::accountChanged()
{
    if (!record_.query()->isOpen() || !editing())
        return;
    // Has to come before the rate is read: it may choose another tariff kind, and the kind decides
    // which price column is used.
    followAccountType();
    const Dataset &record = *record_.query();
    // An error in the lookup is not shown here; taxInput reads the rate again and reports it when
    // the tax is computed.
    rate_ = loadRate(record.database(), settings_.rateTable, accountOf(record), chosenTariffKind());
}

// What the account type JEN of a newly chosen account proposes: the 2016
// kinds of incidental advertising; the strategic value, kind letter and
// display period of other advertising.
void AdvertisingEntryWindow::followAccountType()
{
    Dataset *record = record_.query();
    const int jen = record->field(QStringLiteral("JEN")).toInt();
    if (settings_.kindsFollowAccount) {
        const KindPresets2016 kinds = kindPresets2016(jen);
        const QList<QPair<QComboBox *, std::optional<int>>> presets{{tariffKind_, kinds.tariffKind},
                                                                    {positionKind_, kinds.positionKind}};
        for (const auto &[box, kind] : presets) {
            // A type without a preset leaves the kind the user has chosen.
            if (kind) {
                choose(box, *kind);
                // choose works silently, so the record would keep the old kind without this line.
                record->setField(QString::fromLatin1(box == tariffKind_ ? kTariffKind : kPositionKind), *kind);
            }
        }
    }
    if (!settings_.otherKinds)
        return;
    // A type unknown to other advertising changes nothing: strategic value, letter and period stay
    // as they are.
    const std::optional<OtherAdvertisingType> type = otherAdvertisingType(jen);
    if (!type)
        return;
    record->setField(QStringLiteral("NITI"), type->strategicValue.toVariant());
    // An empty letter means the type has none of its own, so the one from the search stays.
    if (!type->kindLetter.isEmpty())
        record->setField(QStringLiteral("KDRE"), type->kindLetter);
    const DisplayPeriod period = proposedDisplayPeriod(jen, searchedPeriod());
    pasangAwal_->setValue(period.first);
    pasangAkhir_->setValue(period.last);
    refreshBoxes();
    // The count normally follows the closing of a date box, so after setting the dates in code it
    // is started by hand.
    countDisplayDays();
}

std::optional<int> AdvertisingEntryWindow::chosenTariffKind() const
{
    // The empty item carries no value and gives no kind, which makes loadRate fall back to the
    // column TARIF.
    if (!settings_.rule2016 || !tariffKind_->currentData().isValid())
        return std::nullopt;
    return tariffKind_->currentData().toInt();
}

// JUHR: the days from the first to the last day of display, counted again
// whenever either date changes.
void AdvertisingEntryWindow::countDisplayDays()
{
    // The last test shows a message when the dates are the wrong way round, and the old number of
    // days then stays.
    if (!settings_.daily || !editing() || !displayDatesInOrder())
        return;
    const std::optional<int> days = displayDays(pasangAwal_->value(), pasangAkhir_->value());
    if (!days)
        return;
    record_.query()->setField(QStringLiteral("JUHR"), *days);
    // The day count is on screen twice, in the box bound to the record and in a plain text, so
    // both are brought up to date.
    juhr_->refresh();
    showDays(Decimal(*days));
}

void AdvertisingEntryWindow::showDays(const std::optional<Decimal> &days)
{
    daysShown_->setText(days ? days->toString() : QString());
}

// Refuses a last day of display before the first.
bool AdvertisingEntryWindow::displayDatesInOrder()
{
    // A date that is still empty raises no complaint, since objectComplete asks for it at the
    // save. Equal dates pass, as a display may last a single day.
    if (pasangAwal_->isEmpty() || pasangAkhir_->isEmpty() || pasangAkhir_->value() >= pasangAwal_->value())
        return true;
    messages::info(kAkhirSebelumAwal, this);
    return false;
}

const char *AdvertisingEntryWindow::placeColumn() const
{
    // Both the writing of a choice and the loading of a record ask here for the column, so the two
    // cannot drift apart.
    return settings_.venues ? "REFPANGGUNG_ID" : kJalan;
}

void AdvertisingEntryWindow::rebuildSummary()
{
    // The summary is rebuilt when the width is finished, and it replaces whatever text the box
    // held.
    if (!editing() || locked_)
        return;
    // the numbers as the workstation writes them: "2,5", no trailing zeros
    const Dataset &record = *record_.query();
    const auto shown = [&](const char *field) { return number(record, field).toString().replace('.', ','); };
    // The scored summary also takes the view score IDX; other advertising has none to name.
    isire_->setText(settings_.otherKinds
                        ? plainObjectSummary(shown("JUMREK"), shown("PANJANG"), shown("LEBAR"))
                        : objectSummary(shown("JUMREK"), shown("PANJANG"), shown("LEBAR"), number(record, kIdx)));
    record_.query()->setField(QStringLiteral("ISIRE"), isire_->text());
}

void AdvertisingEntryWindow::compute()
{
    if (!editing())
        return;
    // The result can be ignored here, because whatever stops the computation has already told the
    // user.
    recompute();
}

// Computes the tax from the inputs shown and writes it into the record;
// false (nothing written) when the account, a weight or a number is missing.
bool AdvertisingEntryWindow::recompute()
{
    const std::optional<AdvertisingTaxInput> in = taxInput();
    if (!in)
        return false;
    const AdvertisingTax tax = settings_.otherKinds ? otherKindsTax(in->weights) : advertisingTax(*in, settings_.rule);
    // Tested before anything is written, so a tax that is too large leaves the record with its old
    // figures.
    if (!withinMoneyRange(tax))
        return false;
    writeTax(tax, in->contractValue);
    // The hook for derived windows, called after the record holds the new tax. The reduction
    // window uses it to fill its history.
    taxComputed(tax);
    return true;
}

// The inputs of the scored computation; the other-advertising computation
// takes its weights and pricing from them too.
std::optional<AdvertisingTaxInput> AdvertisingEntryWindow::taxInput()
{
    if (search_.account->text().trimmed().isEmpty()) {
        messages::info(kRekeningBelum, this);
        return std::nullopt;
    }
    // The checks on the boxes come before the database reads and stop at the first one that fails,
    // so the user gets one message at a time.
    if (!numbersValid(numberName) || !inputsWithinLimits(limitedBoxes(), this) || !inputsAccepted())
        return std::nullopt;
    Dataset *record = record_.query();
    const WeightsLookup weights = loadScoreWeights(record->database());
    // Weights and rate are read afresh for each computation, so a change in the reference tables
    // counts at once. rate_ is kept because writeTax and otherKindsTax need it afterwards.
    rate_ = loadRate(record->database(), settings_.rateTable, accountOf(*record), chosenTariffKind());
    // When both lookups fail, only the missing weights are named.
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
    // An empty percent is passed on as empty, while an empty contract value counts as 0.
    in.reductionPercent = pcringan_->value();
    in.contractValue = kontrak_->value().value_or(Decimal());
    in.social = social();
    return in;
}

QList<LimitedBox> AdvertisingEntryWindow::limitedBoxes() const
{
    using Limit = LimitedBox::Limit;
    // Only the reduction is limited as a percent; the other boxes share the default limit. The
    // names are those the refusal shows.
    return {{jumrek_, QStringLiteral("Jumlah Reklame")},
            {naik_, QStringLiteral("Tinggi Rek.")},
            {panjang_, QStringLiteral("Panjang")},
            {lebar_, QStringLiteral("Lebar")},
            {pcringan_, QStringLiteral("Keringanan"), Limit::Percent},
            {kontrak_, QStringLiteral("Nilai Kontrak")},
            {juhr_, QStringLiteral("Lama Pemasangan")},
            {nitiTyped_, QStringLiteral("Nilai Strategis")}};
}

// What the tax of a record needs: its size and count, the street of a yearly
// record and the display period of a daily one. The first one missing is
// named, with the cursor put there.
bool AdvertisingEntryWindow::objectComplete()
{
    // An empty box and a 0 both count as missing.
    const auto positive = [](const NumberBox *box) { return box->value() && *box->value() > Decimal(); };
    // With the kind letter "U" the width may stay empty, and otherKindsTax computes such a record
    // by its unit size.
    const bool unitSize = kindSearch_ && typedKindLetter() == QLatin1String("U");
    const QList<std::tuple<QWidget *, QString, bool>> needs{
        {jumrek_, QStringLiteral("Jumlah Reklame"), !positive(jumrek_)},
        {panjang_, QStringLiteral("Panjang"), !positive(panjang_)},
        {lebar_, QStringLiteral("Lebar"), !unitSize && !positive(lebar_)},
        {kdjln_, QStringLiteral("Kd Jalan"), !settings_.daily && kdjln_->currentIndex() <= 0},
        {pasangAwal_, QStringLiteral("Tanggal Awal"), settings_.daily && pasangAwal_->isEmpty()},
        {pasangAkhir_, QStringLiteral("Tanggal Berakhir"), settings_.daily && pasangAkhir_->isEmpty()}};
    // The order of the table is the order in which the user is asked. A yearly record has to name
    // its street; a daily one needs both display dates instead.
    for (const auto &[box, name, missing] : needs) {
        if (missing) {
            messages::info(office_texts::stillEmpty().arg(name), this);
            box->setFocus();
            return false;
        }
    }
    return true;
}

// Every stored amount fits the money a record holds; a larger one is named
// and nothing is written.
bool AdvertisingEntryWindow::withinMoneyRange(const AdvertisingTax &tax)
{
    const QList<QPair<QString, Decimal>> amounts{{QStringLiteral("Pajak"), tax.tax},
                                                 {QStringLiteral("Nilai Sewa"), tax.rentalValue},
                                                 {QStringLiteral("Keringanan"), tax.reduction},
                                                 {QStringLiteral("Luas"), tax.area},
                                                 {QStringLiteral("Nilai Strategis"), tax.strategic.total}};
    for (const auto &[name, amount] : amounts) {
        // The absolute amount is compared, so a negative figure that is too large is caught as
        // well.
        if (amount.abs() > NumberBox::largest()) {
            messages::warning(office_texts::computedTooLarge().arg(name), this);
            return false;
        }
    }
    return true;
}

void AdvertisingEntryWindow::writeTax(const AdvertisingTax &tax, const Decimal &contractValue)
{
    Dataset *record = record_.query();
    // TARIFRP and NITI are stored as separate factors, from which loadRecord works out the price
    // again when the record is opened.
    const QList<QPair<const char *, Decimal>> outputs{
        {"KAWPC", tax.roadWeight},  {"SPPC", tax.heightWeight},    {"LUAS", tax.area},
        {"TARIFRP", tax.basePrice}, {"NITI", tax.strategic.total}, {"NISEWA", tax.rentalValue},
        {"PAJAK", tax.tax},         {"RPRINGAN", tax.reduction},   {"nilaikontrak", contractValue}};
    for (const auto &[field, value] : outputs)
        record->setField(QString::fromLatin1(field), value.toVariant());
    // Shows the percent taxInput has just read, so it belongs to the tax being written.
    rate_pct_->setValue(rate_.pricing.ratePercent);
    // This box exists only in some windows. It shows NITI from the record and would keep the old
    // value without the refresh.
    if (nitiTyped_)
        nitiTyped_->refresh();
    showTax(tax);
}

AdvertisingTax AdvertisingEntryWindow::otherKindsTax(const ScoreWeights &weights) const
{
    const Dataset &record = *record_.query();
    const std::optional<OtherAdvertisingType> type = otherAdvertisingType(record.field(QStringLiteral("JEN")).toInt());
    OtherAdvertisingInput in;
    in.strategicValue = number(record, "NITI");
    in.length = number(record, "PANJANG");
    in.width = number(record, "LEBAR");
    in.units = number(record, "JUMREK");
    in.days = number(record, "JUHR");
    // An unknown account type divides by 1, which leaves the amount unchanged.
    in.periodDivisor = type ? type->periodDivisor : 1;
    // The letter is taken from the search field, not from KDRE in the record, which the account
    // type may have changed.
    in.unitSize = typedKindLetter() == QLatin1String("U");
    in.weights = weights;
    in.pricing = rate_.pricing;
    in.reductionPercent = pcringan_->value();
    in.contractValue = kontrak_->value().value_or(Decimal());
    in.social = social();
    return otherAdvertisingTax(in);
}

// Only fills the boxes; the record has already been written by writeTax. The strategic price
// appears in two places on the window.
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
    // Key and lock are tested before the inputs, so nobody is asked to complete a record that
    // cannot be saved.
    if (!armed_) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    if (locked_) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        return;
    }
    // The tests run from left to right and stop at the first failure. The question to the user
    // comes last, once the inputs are known to be complete.
    if (!numbersValid(numberName) || !inputsWithinLimits(limitedBoxes(), this) || !objectComplete()
        || !confirmedAndFilled())
        return;
    // other advertising keeps no audit row
    const QString audit = settings_.otherKinds ? QString()
                                               : entryAuditText(*record_.query(), search_.accountName->text());
    finishSave(record_.save(audit, loginState().NamaPengguna));
    stateChanged();
}

bool AdvertisingEntryWindow::confirmedAndFilled()
{
    // other advertising saves without asking
    if (!settings_.otherKinds && !messages::ask(office_texts::askSave(), this))
        return false;
    // The dates are tested again because typing a date does not start the count; only closing the
    // date box does.
    if (settings_.daily && !displayDatesInOrder())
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
    // The chosen place is stored by its text as well as by the value the drop-down wrote; without
    // a choice the text is null.
    record->setField(QStringLiteral("LOKASI"),
                     kdjln_->currentIndex() > 0 ? QVariant(kdjln_->currentText()) : QVariant());
    writeDates(record_, recordDates());
    // The key comes from armed_ and not from the search boxes, so the record is stored under the
    // key that was searched for.
    record->setField(QStringLiteral("NOPOK"), armed_->nopok);
    record->setField(QStringLiteral("KE"), armed_->ke);
    record->setField(QStringLiteral("THP"), armed_->thp);
    record->setField(QStringLiteral("BLP"), armed_->blp);
    record->setField(QStringLiteral("HRP"), armed_->hrp);
    writeTaxpayerColumns(record, *zqdataview_);
    // The older windows leave this column alone. The stamp later decides which reduction window
    // accepts the record.
    if (settings_.rule2016 || settings_.stamps2016)
        record->setField(QStringLiteral("TAHUN_PERDA"), QStringLiteral("2016"));
    if (settings_.semiPermanent)
        record->setField(QStringLiteral("REKLAME_SEMIPERMANEN"), 1);
    // A record that is not social gets null and not 0.
    record->setField(QStringLiteral("REKLAME_SOSIAL"), social() ? QVariant(1) : QVariant());
}

// The same pairs serve the loading and the saving, so a date always returns to the column it came
// from.
DateColumns AdvertisingEntryWindow::recordDates() const
{
    return {{pasangAwal_, "MRE"},      {pasangAkhir_, "ARE"}, {izin_, "IZIN"},         {spt_, "SPT"},
            {dates_.received, "TSPT"}, {dates_.due, "BSPT"},  {dates_.entered, "ESPT"}};
}

void AdvertisingEntryWindow::afterSaved()
{
    // the saved record stays, ready for its prints
    setPrintsEnabled(true);
}

void AdvertisingEntryWindow::newRecord()
{
    // The key goes first, so nothing that follows can be saved under it.
    disarm();
    emptyDateBoxes();
    search_.account->clear();
    search_.accountName->clear();
    taxpayer_.clear();
    clearFigures();
    daysShown_->clear();
    zqdataview_->close();
    setPrintsEnabled(false);
    setObjectFieldsEnabled(false);
    showSocial(false);
    Dataset *record = record_.query();
    if (record->isOpen()) {
        // Changes not yet saved are given up before the close.
        record->cancel();
        record->close();
    }
    frame_.scrollToTop();
    status_line::clear();
    stateChanged();
}

void AdvertisingEntryWindow::clearFigures()
{
    for (NumberBox *box :
         {niti_, hdpp_, nsl_, nsl2_, luas_, nisewa_, rate_pct_, rpringan_, pajak_, byIndex_, byContract_, larger_})
        box->setValue(std::nullopt);
    // The contract value starts at 0, the value an empty one counts as in the computation, while
    // the computed figures go blank.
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
    header.accountName = accountName();
    // other advertising scores nothing: its permit names the account only
    if (!settings_.otherKinds) {
        header.viewScore = number(*record_.query(), kIdx);
        // the permits print the 2016 kinds; a window without them sends them empty
        const auto chosen = [](const QComboBox *box) {
            // The kind boxes may be null in windows without the 2016 kinds; then, as with the
            // empty item, an empty text is sent.
            return box && box->currentIndex() > 0 ? box->currentText() : QString();
        };
        header.kinds = AdvertisingKindNames{chosen(tariffKind_), chosen(positionKind_)};
    }
    // The field is sent even when no height is chosen, with an empty text, because this permit
    // always carries it.
    if (settings_.permitNamesHeight)
        header.heightName = sp_->currentIndex() > 0 ? sp_->currentText() : QString();
    // The rows are read from the database by the record's id, so they show the record as saved.
    prepareAdvertisingRows(record_.query()->field(QStringLiteral("id")));
    preparePermitHeader(header);
    CetakLaporan(settings_.permitTemplate, this);
}

void AdvertisingEntryWindow::printGuarantee()
{
    prepareAdvertisingRows(record_.query()->field(QStringLiteral("id")));
    mainReports().setHeader({{QStringLiteral("nmrek"), accountName()}});
    CetakLaporan(kGuaranteeTemplate, this);
}

// In the yearly windows a second click hides the group again. isHidden is asked because it tells
// whether the group itself was hidden, whatever its parents do.
void AdvertisingEntryWindow::toggleLetterNumber()
{
    // the daily windows leave the group shown until a number is printed
    letterGroup_->setVisible(settings_.daily || letterGroup_->isHidden());
    if (letterGroup_->isVisible())
        nosurat_->setFocus();
}

void AdvertisingEntryWindow::printRemovalOrder()
{
    // A yearly window prints without a number too, leaving that header field empty.
    if (settings_.daily && nosurat_->text().trimmed().isEmpty())
        return; // the order needs its letter number
    letterGroup_->hide();
    prepareAdvertisingRows(record_.query()->field(QStringLiteral("id")));
    mainReports().setHeader(
        {{QStringLiteral("nomorsurat"), nosurat_->text()}, {QStringLiteral("nmrek"), accountName()}});
    CetakLaporan(kRemovalOrderTemplate, this);
}

// ---- state -------------------------------------------------------------------------

void AdvertisingEntryWindow::stateChanged()
{
    // The base class runs first, so the rules below have the last word on the key and account
    // fields.
    TaxEntryWindow::stateChanged();
    // the key of a loaded record stays as Processing found it
    setKeyFieldsEnabled(!armed_, settings_.daily);
    elokasi_->setEnabled(!armed_);
    // the account is written into the record: only once Processing has one to change
    search_.account->setEnabled(armed_ && !locked_);
    if (kindSearch_)
        kindSearch_->setEnabled(!armed_);
}

void AdvertisingEntryWindow::disarm()
{
    armed_.reset();
    locked_ = false;
    // checkViewAngle may have switched the computation off for the record before; the next one
    // starts with it on.
    hitung_->setEnabled(true);
}

void AdvertisingEntryWindow::setObjectFieldsEnabled(bool enabled)
{
    // The contract value is not in this list, so the reduction windows can keep it closed for
    // good.
    for (QWidget *w : QList<QWidget *>{noizin_, ktre1_,      ktre2_,       jumrek_, kaw_,      idx_,   naik_,
                                       sp_,     panjang_,    lebar_,       isire_,  pcringan_, nospt_, kdjln_,
                                       kdre_,   pasangAwal_, pasangAkhir_, izin_,   spt_,      juhr_})
        w->setEnabled(enabled);
    if (nitiTyped_)
        nitiTyped_->setEnabled(enabled);
}

void AdvertisingEntryWindow::setPrintsEnabled(bool enabled)
{
    for (QPushButton *b : {cetakIzin_, cetakJabong_, cetakPerintah_})
        b->setEnabled(enabled);
    // The letter number belongs to a print, so its group goes away with the buttons.
    if (!enabled)
        letterGroup_->hide();
}

// ---- social mode --------------------------------------------------------------------

bool AdvertisingEntryWindow::social() const
{
    // The label itself holds the mode. isHidden stays correct while the whole window is not on
    // screen, when isVisible would say false.
    return !lblsosial_->isHidden();
}

// A social record stays social whichever menu entry opened the window; any
// other record takes the mode the menu set.
void AdvertisingEntryWindow::showSocial(bool recordSocial)
{
    // The flag tells the event filter that this change comes from the window and not from the
    // menu. Without it, opening one social record would make every later record social.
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
    // The event is only observed and then passed on, so the label still reacts to it.
    return TaxEntryWindow::eventFilter(watched, event);
}

void AdvertisingEntryWindow::closeEvent(QCloseEvent *event)
{
    guarded::run(this, [this] {
        // Closing the window gives up unsaved changes, since the shared dataset would otherwise
        // stay in its edit state.
        if (editing())
            record_.query()->cancel();
    });
    event->accept();
}
