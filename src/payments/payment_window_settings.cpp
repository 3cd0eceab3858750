/*
 * Holds the settings of the payment windows, each set built on the first call and shared from then
 * on as a constant. They are derived by copying: the simulation, the transfer, the penalty-only
 * counter and the advertising counter start from the counter payment, the administrator's and the
 * penalty-only transfer start from the transfer, and the advertising transfer starts from the
 * advertising counter. A value changed in one set therefore reaches all sets copied from it that
 * do not assign it again.
 */
#include "payments/payment_window_settings.h"

const PaymentWindowSettings &counterPaymentSettings()
{
    static const PaymentWindowSettings s = [] {
        // Apart from the name and caption the counter payment is made of the struct's default
        // values, so changing a default in the header changes this window and those derived from
        // it.
        PaymentWindowSettings c;
        c.windowName = QStringLiteral("FormEntrySetoranPajakv2");
        c.caption = QStringLiteral("Form Entry Setoran Pajak");
        return c;
    }();
    return s;
}

const PaymentWindowSettings &penaltySimulationSettings()
{
    static const PaymentWindowSettings s = [] {
        PaymentWindowSettings c = counterPaymentSettings();
        c.windowName = QStringLiteral("FormSimulasiSetoranPajakv2");
        c.caption = QStringLiteral("Form Simulasi Perhitungan Pajak");
        c.saves = false;
        c.restaurantRuleKinds = {PaymentKind::Sptpd, PaymentKind::Skpd};
        c.instalmentRule = false;
        c.paidUnderpaymentShowsIncrease = false;
        // Replaces the whole rule in member order: cap, wholeRupiah, chargesReturnAtRecompute. A
        // member added in between would shift these values.
        c.penalty = {penalty::Cap::None, false, true};
        return c;
    }();
    return s;
}

const PaymentWindowSettings &transferPaymentSettings()
{
    static const PaymentWindowSettings s = [] {
        PaymentWindowSettings c = counterPaymentSettings();
        c.windowName = QStringLiteral("FormEntrySetoranPajakTransferv2");
        c.caption = QStringLiteral("Form Entry Setoran Pajak Transfer");
        c.booking = PaymentBooking::Transfer;
        return c;
    }();
    return s;
}

const PaymentWindowSettings &adminTransferSettings()
{
    static const PaymentWindowSettings s = [] {
        PaymentWindowSettings c = transferPaymentSettings();
        c.windowName = QStringLiteral("FormEntrySetoranPajakTransferAdmin");
        // The empty list drops the return kind inherited by way of the transfer from the counter
        // payment, so no kind is refused under the restaurant rule.
        c.restaurantRuleKinds = {};
        c.booking = PaymentBooking::AdminTransfer;
        return c;
    }();
    return s;
}

// ---- penalty-only payments

const PaymentWindowSettings &penaltyOnlyCounterSettings()
{
    static const PaymentWindowSettings s = [] {
        PaymentWindowSettings c = counterPaymentSettings();
        c.windowName = QStringLiteral("FormEntrySetoranDendaPajakv2");
        c.caption = QStringLiteral("Form Entry Setoran Denda Pajak");
        c.restaurantRuleKinds = {PaymentKind::Sptpd, PaymentKind::Skpd};
        c.penaltyOnly = true;
        c.paymentHeading = QStringLiteral("Setoran Pajak Terbayar");
        return c;
    }();
    return s;
}

const PaymentWindowSettings &penaltyOnlyTransferSettings()
{
    static const PaymentWindowSettings s = [] {
        PaymentWindowSettings c = transferPaymentSettings();
        c.windowName = QStringLiteral("FormEntrySetoranDendaPajakTransferv2");
        c.caption = QStringLiteral("Form Entry Setoran Denda Pajak Transfer");
        c.restaurantRuleKinds = {};
        c.penaltyOnly = true;
        c.paymentHeading = QStringLiteral("Setoran Denda  Pajak");
        // The penalty-only counter leaves this empty, and setUpPenaltyOnly() then keeps the
        // caption the window was built with.
        c.principalCaption = QStringLiteral(" Pajak Terbayar");
        return c;
    }();
    return s;
}

// ---- advertising payments

const PaymentWindowSettings &advertisingPaymentSettings()
{
    static const PaymentWindowSettings s = [] {
        PaymentWindowSettings c = counterPaymentSettings();
        c.windowName = QStringLiteral("FormEntrySetoranPajakReklamev2");
        c.caption = QStringLiteral("Form Entry Setoran Pajak Reklame");
        c.restaurantRuleKinds = {};
        c.penalty = {penalty::Cap::None, false, false};
        c.advertising = true;
        return c;
    }();
    return s;
}

const PaymentWindowSettings &advertisingTransferSettings()
{
    static const PaymentWindowSettings s = [] {
        PaymentWindowSettings c = advertisingPaymentSettings();
        c.windowName = QStringLiteral("FormEntrySetoranPajakReklameTransferv2");
        c.caption = QStringLiteral("Form Entry Setoran Pajak Reklame Transfer");
        // Changes this one member; the missing month cap still comes from the advertising counter.
        c.penalty.wholeRupiah = true;
        c.booking = PaymentBooking::Transfer;
        return c;
    }();
    return s;
}
