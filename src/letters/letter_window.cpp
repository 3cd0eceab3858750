#include "letters/letter_window.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "letters/letter_amounts.h"
#include "letters/letter_numbers.h"
#include "letters/underpayment_letter.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kNotFound = QStringLiteral("Referensi belum terdaftar...!!!");
const QString kNoTable = QStringLiteral("Jenis pajak belum dipilih dari menu...!!!");

Decimal moneyOf(const QSqlRecord &record, const char *column)
{
    return Decimal::fromVariant(record.value(QLatin1String(column))).value_or(Decimal());
}

std::optional<Decimal> storedMoney(const QSqlRecord &record, const char *column)
{
    return Decimal::fromVariant(record.value(QLatin1String(column)));
}

QString shownMoney(const Decimal &amount)
{
    return amount.format(Decimal::indonesian(), 2);
}

} // namespace

LetterWindow::LetterWindow(const LetterWindowSettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , record_(new Dataset(QStringLiteral("ZQSKPDKB"), kConnRecord, this))
{
    build();
    wireSkeleton(record_);
    if (print_)
        connect(print_, &QPushButton::clicked, this, guarded::slot(this, &LetterWindow::printLetter));
    if (cancel_)
        connect(cancel_, &QPushButton::clicked, this, guarded::slot(this, &LetterWindow::cancelLetter));
    for (NumberBox *amount : {auditTax_, interest_, increase_, fine_})
        if (amount)
            connect(amount, &QLineEdit::editingFinished, this, guarded::slot(this, &LetterWindow::recomputeTotal));
    stateChanged();
}

QString LetterWindow::table() const
{
    return tableMarker_->text().trimmed();
}

QDate LetterWindow::today() const
{
    return WaktuServer().date();
}

// ---- Enter -----------------------------------------------------------------------

std::optional<LetterRecordKey> LetterWindow::typedKey()
{
    bool ok = false;
    const int nopok = search_.number->text().toInt(&ok);
    if (!ok || nopok <= 0) {
        messages::warning(office_texts::nopokNotANumber(), this);
        search_.number->setFocus();
        return std::nullopt;
    }
    LetterRecordKey key;
    key.table = table();
    key.nopok = nopok;
    key.thp = search_.year->date().year() - 2000;
    key.blp = search_.month->date().month();
    key.ke = location_->text().toInt();
    if (search_.daily->isChecked())
        key.hrp = search_.day->date().day();
    return key;
}

std::optional<qint64> LetterWindow::chooseRecord(const QList<LetterRecordMatch> &matches)
{
    if (matches.size() == 1)
        return matches.first().id;
    QStringList items;
    for (const LetterRecordMatch &m : matches)
        items << QStringLiteral("Lokasi %1, hari %2").arg(m.ke).arg(m.hrp);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("Pilih Data"),
                                                 QStringLiteral("Beberapa data cocok dengan masa ini:"), items, 0,
                                                 false, &ok);
    if (!ok)
        return std::nullopt;
    return matches.at(items.indexOf(chosen)).id;
}

void LetterWindow::process()
{
    // every load starts from empty boxes: nothing passes from one record to the next
    record_->cancel();
    disarm();
    clearFigures();
    emptyDateBoxes();
    taxpayer_.clear();
    search_.account->clear();
    search_.accountName->setText(QStringLiteral("Rekening"));
    const QStringList letterTables{"sptht", "sptrm", "spthi", "sptibt", "sptpk", "spttb"};
    if (!letterTables.contains(table())) {
        messages::warning(kNoTable, this);
        return;
    }
    const std::optional<LetterRecordKey> key = typedKey();
    if (!key)
        return;
    const QSqlDatabase db = recordDb();
    const QList<LetterRecordMatch> matches = findLetterRecords(db, *key);
    if (matches.isEmpty()) {
        messages::info(kNotFound, this);
        return;
    }
    const std::optional<qint64> id = chooseRecord(matches);
    if (!id)
        return;
    record_->close();
    record_->setSql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(key->table));
    record_->setParam(QStringLiteral("id"), *id);
    record_->open();
    if (record_->isEmpty()) {
        messages::info(kNotFound, this);
        return;
    }
    shown_ = loadLetterRecord(db, key->table, *id);

    const LetterTaxpayer taxpayer = letterTaxpayer(db, key->nopok);
    taxpayer_.name->setText(taxpayer.name);
    taxpayer_.address->setText(taxpayer.address);
    const LetterAccount account = letterAccount(db, shown_);
    search_.account->setText(account.number);
    if (!account.name.isEmpty())
        search_.accountName->setText(account.name);
    loaded_ = *id;
    showRecord(shown_);
}

void LetterWindow::showRecord(const QSqlRecord &record)
{
    switch (settings_.kind) {
    case LetterKind::Underpayment: showUnderpayment(record); break;
    }
}

void LetterWindow::showUnderpayment(const QSqlRecord &record)
{
    const QDate now = today();
    dueDate_->setValue(storedDate(record, QStringLiteral("BKB")));
    const QDate audited = storedDate(record, QStringLiteral("PER"));
    auditDate_->setValue(audited.isValid() ? audited : now);
    const QDate letter = storedDate(record, QStringLiteral("KB"));
    letterDate_->setValue(letter.isValid() ? letter : now);
    auditNumber_->setText(record.value("NOPER").toString());
    auditTax_->setValue(storedMoney(record, "PAJAKP"));
    interest_->setValue(storedMoney(record, "BUKB"));
    increase_->setValue(storedMoney(record, "NAKB"));
    fine_->setValue(storedMoney(record, "ADKB"));
    total_->setValue(storedMoney(record, "RPKB"));
    assessedTax_->setText(shownMoney(moneyOf(record, "PAJAK")));
    paidTax_->setText(shownMoney(moneyOf(record, "RPSSP")));

    const qint64 held = record.value("NOKB").toLongLong();
    const bool hasLetter = moneyOf(record, "RPKB") > Decimal();
    if (hasLetter) {
        messages::info(QStringLiteral("Data STPD sudah pernah di inputkan...!!!"), this);
        if (!messages::ask(office_texts::askChange(), this)) {
            number_->setValue(held > 0 ? std::optional<Decimal>(Decimal(static_cast<long long>(held))) : std::nullopt);
            auditNumber_->setFocus();
            return; // shown, not editable
        }
        cancel_->show();
    }
    const int year = now.year();
    const int first = record.value("SPT_BULANKBAWAL").toInt();
    const int last = record.value("SPT_BULANKBAKHIR").toInt();
    firstMonth_->setDate(QDate(year, first >= 1 && first <= 12 ? first : 1, 1));
    lastMonth_->setDate(QDate(year, last >= 1 && last <= 12 ? last : search_.month->date().month(), 1));
    // a letter keeps its number; a new one is proposed and taken at the save
    const qint64 number = held > 0 ? held
                                   : proposeLetterNumber(recordDb(), {LetterNumberKind::Underpayment, table(),
                                                                      record.value("THP").toInt(), 0});
    number_->setValue(Decimal(static_cast<long long>(number)));
    record_->edit();
    auditNumber_->setFocus();
}

void LetterWindow::recomputeTotal()
{
    if (!editing())
        return;
    UnderpaymentParts parts;
    parts.pajakp = auditTax_->value().value_or(Decimal());
    parts.bustp = moneyOf(shown_, "BUSTP");
    parts.bukb = interest_->value().value_or(Decimal());
    parts.nakb = increase_->value().value_or(Decimal());
    total_->setValue(underpaymentTotal(parts));
}

// ---- saving, cancelling, printing ---------------------------------------------------

void LetterWindow::save()
{
    if (!loaded_ || !editing())
        return;
    switch (settings_.kind) {
    case LetterKind::Underpayment: saveUnderpayment(); break;
    }
}

void LetterWindow::saveUnderpayment()
{
    if (dueDate_->isEmpty()) {
        messages::warning(QStringLiteral("Tanggal batas harus Diisi...!"), this);
        dueDate_->setFocus();
        return;
    }
    const QList<QPair<NumberBox *, QString>> amounts{
        {auditTax_, QStringLiteral("Jumlah Pajak")},    {interest_, QStringLiteral("Jumlah Bunga")},
        {increase_, QStringLiteral("Jumlah Kenaikan")}, {fine_, QStringLiteral("Jumlah Denda")},
        {total_, QStringLiteral("Jumlah kekurangan")},  {number_, QStringLiteral("NomorSKPDKB")}};
    for (const auto &[box, caption] : amounts) {
        if (!box->isValid()) {
            messages::warning(office_texts::mustBeNumber().arg(caption), this);
            box->setFocus();
            return;
        }
    }
    const std::optional<Decimal> number = number_->value();
    if (!number || *number <= Decimal() || !number->isWhole()) {
        messages::warning(QStringLiteral("NomorSKPDKB harus diisi angka lebih dari 0...!!!"), this);
        number_->setFocus();
        return;
    }
    recomputeTotal();
    UnderpaymentLetter letter;
    letter.noper = auditNumber_->text().trimmed();
    letter.audited = auditDate_->value();
    letter.pajakp = auditTax_->value();
    letter.bukb = interest_->value();
    letter.nakb = increase_->value();
    letter.adkb = fine_->value();
    letter.rpkb = total_->value();
    letter.nokb = number->toLongLong();
    letter.letterDate = letterDate_->value();
    letter.dueDate = dueDate_->value();
    letter.firstMonth = firstMonth_->date().month();
    letter.lastMonth = lastMonth_->date().month();
    saveUnderpaymentLetter(recordDb(), table(), *loaded_, letter, loginState().NamaPengguna);
    record_->cancel();
    record_->refresh();
    shown_ = loadLetterRecord(recordDb(), table(), *loaded_);
    cancel_->hide();
    showLetter(false);
}

void LetterWindow::cancelLetter()
{
    if (!loaded_)
        return;
    const QSqlDatabase db = recordDb();
    const QString paid = QStringLiteral("SKPD sudah pernah dibayar, tidak bisa dibatalkan...!!!");
    if (underpaymentPaid(db, table(), *loaded_)) {
        messages::warning(paid, this);
        return;
    }
    if (!messages::ask(QStringLiteral("APAKAH DATA AKAN DIBATALKAN?"), this)) {
        auditNumber_->setFocus();
        return;
    }
    switch (cancelUnderpaymentLetter(db, table(), *loaded_, loginState().NamaPengguna)) {
    case LetterCancel::Paid: messages::warning(paid, this); return;
    case LetterCancel::Missing: messages::info(kNotFound, this); return;
    case LetterCancel::Cancelled: break;
    }
    cancel_->hide();
    messages::info(QStringLiteral("Pembatalan SKPDKB Berhasil !!!"), this);
    process();
}

void LetterWindow::printLetter()
{
    if (!loaded_) {
        messages::info(kNotFound, this);
        return;
    }
    showLetter(true);
}

void LetterWindow::showLetter(bool numberedOnly)
{
    switch (settings_.kind) {
    case LetterKind::Underpayment:
        CetakLaporan(prepareUnderpaymentPrint(table(), *loaded_, firstMonth_->date().month(),
                                              lastMonth_->date().month(), numberedOnly),
                     this);
        break;
    }
}

// ---- state -------------------------------------------------------------------------

void LetterWindow::newRecord()
{
    // a letter is written on a record that exists: nothing to start
}

void LetterWindow::clearFigures()
{
    for (QLineEdit *box : findChildren<QLineEdit *>())
        if (box != search_.number && box != location_ && box != search_.account
            && !qobject_cast<QDateEdit *>(box->parentWidget()))
            box->clear();
    for (QLabel *label : {assessedTax_, paidTax_})
        if (label)
            label->clear();
    if (cancel_)
        cancel_->hide();
}

void LetterWindow::stateChanged()
{
    frame_.save->setText(QStringLiteral("&Simpan"));
    frame_.save->setEnabled(editing());
}

void LetterWindow::disarm()
{
    loaded_.reset();
    shown_ = QSqlRecord();
}
