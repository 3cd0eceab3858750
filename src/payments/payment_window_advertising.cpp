/*
 * Replaces the key, the lookup, the save and the print of the payment window where its settings
 * are for advertising. adaptToAdvertising changes the controls once, during construction. After
 * that lookUpAdvertising leaves its result in found_ and kind_ and returns to the shared
 * showLookup, and the shared save calls saveAdvertising. The key of the last lookup is kept in
 * advertisingKey_, because the save writes by that key and not by what the boxes hold at that
 * moment.
 */
#include "payments/payment_window.h"

#include "db/server_clock.h"
#include "payments/payment_texts.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/period_year_box.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// The advertising payments in the payment window: the location number
// joins the search, the month and day fields (shown for an incidental
// record, hidden for a permanent one) decide the key, and the save marks
// the record paid by that key.

namespace {

// Asks which of the records matching the key is meant.
std::optional<qint64> askAdvertisingRecord(QWidget *parent, const QList<AdvertisingCandidate> &candidates)
{
    QStringList items;
    for (const AdvertisingCandidate &c : candidates)
        items << QStringLiteral("Jenis %1, tanggal %2").arg(c.kindLetter).arg(c.day);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, QStringLiteral("Pilih Data Reklame"),
                                                 QStringLiteral("Beberapa data reklame cocok dengan kunci ini:"), items,
                                                 0, false, &ok);
    // No id means that the operator cancelled; the text getItem returns does not show that.
    if (!ok)
        return std::nullopt;
    return candidates.at(items.indexOf(chosen)).id;
}

} // namespace

void PaymentWindow::adaptToAdvertising()
{
    const std::pair<QWidget *, const char *> names[] = {
        {c_.year, "datetahun"},          {c_.month, "datebulan"}, {c_.monthCaption, "Labelbulan"},
        {c_.dayCaption, "Labeltanggal"}, {c_.enter, "cxButton1"}, {c_.payment, "cxGroupBox2"},
    };
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    // the day is part of an incidental key whenever it is shown
    c_.daily->hide();
    // The constructor disabled the day until the daily box is ticked. That box is hidden here, so
    // the day could otherwise never be reached.
    c_.day->setEnabled(true);
    c_.kind->clear();
    c_.kind->addItems(advertisingKindItems());
    // Adding items to an empty combo box selects the first one. Taking the selection away keeps a
    // kind from being used that the operator did not choose.
    c_.kind->setCurrentIndex(-1);

    c_.location = named(new QSpinBox, "cxSpinEdit1");
    c_.location->setRange(0, 9999);
    // Relies on the grid that buildPaymentWindow made: the cell at row 1, column 1 must hold the
    // horizontal line with the kind box. A change to that layout has to be followed here.
    auto *kindLine = qobject_cast<QHBoxLayout *>(
        qobject_cast<QGridLayout *>(c_.kind->parentWidget()->layout())->itemAtPosition(1, 1)->layout());
    kindLine->insertWidget(1, new QLabel(QStringLiteral("Lokasi Ke")));
    kindLine->insertWidget(2, c_.location);
    // The location box is created last and would come last in the tab order; these two calls place
    // it between the kind and the taxpayer number, as it stands on screen.
    setTabOrder(c_.kind, c_.location);
    setTabOrder(c_.location, c_.nopok);

    c_.alreadyExists->setText(payment_texts::paidBefore());
    const bool transfer = settings_.booking != PaymentBooking::Slip;
    c_.reprint->setText(transfer ? QStringLiteral("&Cetak Kartu") : QStringLiteral("&Cetak Ulang"));
    if (transfer) {
        // a transfer counts its penalty to the server's time only
        c_.penaltyDate->hide();
        // The caption is a widget of its own and does not disappear with its box; it is found as
        // the label whose buddy is the date box.
        for (QLabel *label : c_.payment->findChildren<QLabel *>())
            if (label->buddy() == c_.penaltyDate)
                label->hide();
    }
}

std::optional<AdvertisingKey> PaymentWindow::typedAdvertisingKey()
{
    AdvertisingKey key;
    const std::optional<int> year = typedYear();
    if (!year)
        return std::nullopt;
    key.year2 = *year;
    // Visibility tells the two sorts of key apart. With the month hidden, neither month nor day is
    // read and key.month stays empty, even if the boxes still hold text.
    if (c_.month->isVisibleTo(this)) {
        key.month = typedNumber(c_.month, QStringLiteral("Bulan"));
        if (!key.month)
            return std::nullopt;
        // an empty day is day 0, as an empty HRP is read
        if (!c_.day->text().trimmed().isEmpty()) {
            const std::optional<int> day = typedNumber(c_.day, QStringLiteral("Tanggal"));
            if (!day)
                return std::nullopt;
            key.day = *day;
        }
    }
    // A spin box keeps a number as its value even when its text has been deleted, so the text is
    // tested. The value 0 cannot stand for empty, as the range allows it.
    if (c_.location->cleanText().trimmed().isEmpty()) {
        messages::warning(payment_texts::noLocation(), this);
        c_.location->setFocus();
        return std::nullopt;
    }
    key.ke = c_.location->value();
    const std::optional<int> nopok = typedNopok();
    if (!nopok)
        return std::nullopt;
    key.nopok = *nopok;
    return key;
}

void PaymentWindow::lookUpAdvertising()
{
    const std::optional<AdvertisingKey> key = typedAdvertisingKey();
    if (!key)
        return;
    found_ = {};
    // Kept for saveAdvertising. It is set together with the clearing of found_, so key and record
    // belong to the same search.
    advertisingKey_ = key;
    updateSaveButton();
    kind_ = paymentKindOf(c_.kind->currentText());
    const QDateTime now = WaktuServer();
    found_ = lookUpAdvertisingPayment(settings_, *key, kind_, now, [this](const QList<AdvertisingCandidate> &c) {
        return askAdvertisingRecord(this, c);
    });
    // Must run before the interest is set below: showRecord fills the same box from BUSPT and
    // would overwrite it.
    showLookup(now);
    // the interest of an advertising assessment
    c_.returnInterest->setValue(recordAmount(found_.record, "BUNGARP"));
}

std::optional<SaveResult> PaymentWindow::saveAdvertising(const PaymentEntry &entry)
{
    // advertisingKey_ is read without a test, so a lookup must have come first. save ensures this
    // by stopping when found_ is not savable.
    switch (saveAdvertisingPayment(settings_.booking, *advertisingKey_, found_.record, entry)) {
    case AdvertisingSaveResult::Saved: return SaveResult::Saved;
    case AdvertisingSaveResult::PaidMeanwhile: return SaveResult::PaidMeanwhile;
    case AdvertisingSaveResult::InterestTakenMeanwhile: return SaveResult::InterestTakenMeanwhile;
    case AdvertisingSaveResult::UnderInstalment: return SaveResult::UnderInstalment;
    // This result alone is told here and returns nothing, so save ends quietly and leaves the
    // record marked payable. The other results go back to save, which has the messages for them.
    case AdvertisingSaveResult::ChangedMeanwhile: break;
    }
    messages::warning(office_texts::changedElsewhere(), this);
    return std::nullopt;
}

void PaymentWindow::printAdvertisingSlip()
{
    // Whether the payment is a transfer is passed as a flag, with the server's time beside it for
    // both sorts, whereas printSlip leaves the stamp out for a counter slip.
    const QString templateName = prepareAdvertisingSlipPrint(found_.record.value(QStringLiteral("id")).toLongLong(),
                                                             found_.accountName, found_.amounts, paymentKindWord(kind_),
                                                             settings_.booking != PaymentBooking::Slip, WaktuServer());
    CetakLaporan(templateName, this);
}
