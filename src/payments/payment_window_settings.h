#pragma once
#include "payments/late_penalty.h"
#include "payments/payment_kind.h"

#include <QList>
#include <QString>
#include <QStringList>

// What makes one payment window differ from another. The counter payment is
// the first configuration; the penalty simulation is the same window with
// other settings, and the transfer, penalty-only and advertising payments are
// meant to become further ones.

// How the window counts and rounds the late-payment penalty.
struct PaymentPenaltyRule {
    penalty::Cap cap = penalty::Cap::TwentyFourMonths;
    // Whole rupiah half up, with the underpayment's increase NAKB and its
    // months part DDKB kept for the slip; otherwise unrounded and without NAKB
    // (a display only).
    bool wholeRupiah = true;
    // A return (SPTPD) is charged like an assessment when the operator picks
    // a penalty date; at the lookup it never is.
    bool chargesReturnAtRecompute = false;
};

// What a save writes: a slip for the bank teller, or ledger rows straight
// from a transfer (the administrator's with a typed tax and no penalty).
enum class PaymentBooking { Slip, Transfer, AdminTransfer };

struct PaymentWindowSettings {
    QString windowName; // "FormEntrySetoranPajakv2"
    QString caption;    // window caption
    bool saves = true;  // false: nothing is ever written (the simulation)
    // Kinds for which a restaurant return below the turnover threshold is
    // refused.
    QList<PaymentKind> restaurantRuleKinds{PaymentKind::Sptpd};
    // An SKPDKB under an instalment plan is refused (every window that takes
    // money; the simulation only shows).
    bool instalmentRule = true;
    // The display of an SKPDKB already paid: its slip's DDRET is part of the
    // penalty shown.
    bool paidUnderpaymentShowsIncrease = true;
    PaymentPenaltyRule penalty;
    PaymentBooking booking = PaymentBooking::Slip;

    // ---- penalty-only payments: the interest and penalty of a record whose
    // tax was paid before, taken on their own (penalty_only_payment.h)
    bool penaltyOnly = false;
    QString paymentHeading;   // the title over the payment part, when it has one
    QString principalCaption; // beside the tax field, instead of "Pajak"
    // ---- advertising payments
    // The advertising record (sptre) keyed also by the location "Lokasi Ke";
    // a hidden month field means a permanent, yearly record.
    bool advertising = false;
};

// The counter payment "Form Entry Setoran Pajak".
const PaymentWindowSettings &counterPaymentSettings();
// The penalty simulation "Form Simulasi Perhitungan Pajak": no month cap,
// unrounded penalty, a return charged at the recompute, nothing saved.
const PaymentWindowSettings &penaltySimulationSettings();
// The transfer payment "Form Entry Setoran Pajak Transfer": ledger rows
// instead of a slip, penalties counted between calendar dates.
const PaymentWindowSettings &transferPaymentSettings();
// The administrator's transfer: the tax typed, no penalty, no restaurant
// refusal.
const PaymentWindowSettings &adminTransferSettings();

// ---- penalty-only payments
// "Form Entry Setoran Denda Pajak": a slip of interest and penalty only.
const PaymentWindowSettings &penaltyOnlyCounterSettings();
// "Form Entry Setoran Denda Pajak Transfer": interest and penalty rows only.
const PaymentWindowSettings &penaltyOnlyTransferSettings();
// ---- advertising payments
// The advertising counter payment "Form Entry Setoran Pajak Reklame": the
// advertising month count without a cap, the penalty shown unrounded (the
// slip stores it in whole rupiah).
const PaymentWindowSettings &advertisingPaymentSettings();
// The advertising transfer "Form Entry Setoran Pajak Reklame Transfer":
// ledger rows, the penalty in whole rupiah.
const PaymentWindowSettings &advertisingTransferSettings();
