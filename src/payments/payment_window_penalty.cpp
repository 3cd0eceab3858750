// The payment window's penalty-only configurations: what they look up,
// recount and save differs from the tax payments; the rest of the window is
// shared.
#include "payments/payment_window.h"

#include "db/server_clock.h"
#include "payments/payment_figures.h"
#include "ui/date_box.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/period_year_box.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PenaltyOnlyBy PaymentWindow::penaltyOnlyBy() const
{
    return settings_.booking == PaymentBooking::Slip ? PenaltyOnlyBy::Counter : PenaltyOnlyBy::Transfer;
}

void PaymentWindow::setUpPenaltyOnly()
{
    c_.payment->setTitle(settings_.paymentHeading);
    if (settings_.principalCaption.isEmpty())
        return;
    for (QFormLayout *form : c_.payment->findChildren<QFormLayout *>())
        if (auto *caption = qobject_cast<QLabel *>(form->labelForField(c_.principal)))
            caption->setText(settings_.principalCaption);
}

PaymentLookup PaymentWindow::lookUpPenaltyOnly(const PaymentKey &key, const QDateTime &serverTime,
                                               const LocationChooser &choose)
{
    return ::lookUpPenaltyOnly(settings_, penaltyOnlyBy(), key, kind_, serverTime, c_.entryDate->value(), choose);
}

void PaymentWindow::recomputePenaltyOnly()
{
    found_.computed = false;
    updateSaveButton();
    const PenaltyOnlyAmounts recounted = penaltyOnlyAmounts(penaltyOnlyBy(), kind_, found_.record, WaktuServer(),
                                                            c_.entryDate->value(), c_.penaltyDate->value());
    // the counter shows a return's month count before its interest changes
    if (penaltyOnlyBy() == PenaltyOnlyBy::Counter && kind_ == PaymentKind::Sptpd)
        messages::info(QString::number(recounted.months), this);
    found_.amounts = recounted.amounts;
    found_.computed = true;
    showAmounts(found_.amounts);
    updateSaveButton();
}

void PaymentWindow::savePenaltyOnly()
{
    const QString nossp = c_.nossp->text().trimmed();
    // the counter's slip needs its number; a transfer's is optional
    if (nossp.isEmpty() && penaltyOnlyBy() == PenaltyOnlyBy::Counter) {
        messages::warning(payment_texts::noPaymentNumber(), this);
        c_.nossp->setFocus();
        return;
    }
    if (!found_.savable() || found_.outcome != LookupOutcome::Open)
        return;
    if (found_.amounts.total <= Decimal()) {
        messages::warning(payment_texts::noPenaltyToPay(), this);
        return;
    }
    if (!typedNumberAndDateValid(nossp))
        return;
    PaymentEntry entry = typedEntry(nossp);
    // what the save would refuse is refused before the question
    if (const QString refused = paymentEntryRefusal(entry); !refused.isEmpty()) {
        messages::warning(refused, this);
        return;
    }
    if (!messages::ask(office_texts::askSave(), this))
        return;
    entry.serverTime = WaktuServer(); // the stamp of the answer
    const PenaltyOnlyResult result = ::savePenaltyOnly(penaltyOnlyBy(), entry);
    found_.payable = false;
    updateSaveButton();
    if (result != PenaltyOnlyResult::Saved) {
        messages::warning(penaltyOnlyResultText(result), this);
        return;
    }
    printSlip();
    hidePaymentPart();
    c_.year->setFocus();
}
