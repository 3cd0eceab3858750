#pragma once
#include "payments/advertising_payment.h"
#include "payments/counter_payment.h"
#include "payments/payment_window_build.h"
#include "payments/payment_window_settings.h"
#include "payments/penalty_only_payment.h"
#include "payments/transfer_payment.h"

#include <QWidget>

// The payment window: the operator types the period, the kind and the
// taxpayer number and presses "Enter >>"; the window shows what is owed and,
// where its settings allow, takes the payment and prints the slip. What the
// window reads, computes and writes lives in counter_payment.h; here it is
// only shown and handed on.
class PaymentWindow : public QWidget {
    Q_OBJECT
public:
    explicit PaymentWindow(const PaymentWindowSettings &settings, QWidget *parent = nullptr);

    const PaymentWindowSettings &settings() const { return settings_; }

private:
    void setOpeningDates();
    void lookUp();
    void recompute();
    void save();
    // Books a transfer: whether it was saved, or none when it was refused
    // (a message told why).
    std::optional<SaveResult> bookTransfer(const PaymentEntry &entry, const Decimal &assessedTax);
    TransferBy transferBy() const;
    // Checks the typed number (where one is typed) and the entry date; false
    // once a message told what is wrong.
    bool typedNumberAndDateValid(const QString &nossp);
    // The payment as typed and shown for the record looked up.
    PaymentEntry typedEntry(const QString &nossp) const;
    void reprint();
    void advanceWhenFull(QLineEdit *box, QWidget *next);
    // The focus to the next box of the key, or to the kind where it is hidden.
    void handOn(QWidget *next);

    std::optional<PaymentKey> typedKey();
    void showRecord();
    void showAmounts(const PaymentAmounts &amounts);
    void showPaymentPart(bool editable);
    void hidePaymentPart();
    void forgetRecord();
    void updateSaveButton();
    void printSlip();
    bool operatorMayReprint() const;

    // ---- penalty-only payments (payment_window_penalty.cpp)
    PenaltyOnlyBy penaltyOnlyBy() const;
    void setUpPenaltyOnly();
    PaymentLookup lookUpPenaltyOnly(const PaymentKey &key, const QDateTime &serverTime, const LocationChooser &choose);
    void recomputePenaltyOnly();
    void savePenaltyOnly();

    // ---- advertising payments (payment_window_advertising.cpp)
    void adaptToAdvertising();
    std::optional<AdvertisingKey> typedAdvertisingKey();
    void lookUpAdvertising();
    std::optional<SaveResult> saveAdvertising(const PaymentEntry &entry);
    void printAdvertisingSlip();
    std::optional<AdvertisingKey> advertisingKey_; // of the last lookup

    std::optional<int> typedNumber(QLineEdit *box, const QString &caption);
    std::optional<int> typedNopok();
    // The period year as the records keep it, typed in two digits or four.
    std::optional<int> typedYear();
    void showLookup(const QDateTime &now);

    const PaymentWindowSettings &settings_;
    PaymentWindowControls c_;
    PaymentLookup found_;
    PaymentKind kind_ = PaymentKind::None; // the kind of the last lookup
};

// The counter payment "Form Entry Setoran Pajak".
class TFormEntrySetoranPajakv2 : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranPajakv2(QWidget *parent = nullptr)
        : PaymentWindow(counterPaymentSettings(), parent)
    {
    }
};

// The transfer payment "Form Entry Setoran Pajak Transfer".
class TFormEntrySetoranPajakTransferv2 : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranPajakTransferv2(QWidget *parent = nullptr)
        : PaymentWindow(transferPaymentSettings(), parent)
    {
    }
};

// The administrator's transfer entry, open to the right "admin" 8.
class TFormEntrySetoranPajakTransferAdmin : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranPajakTransferAdmin(QWidget *parent = nullptr)
        : PaymentWindow(adminTransferSettings(), parent)
    {
    }
};

// The penalty simulation "Form Simulasi Perhitungan Pajak".
class TFormSimulasiSetoranPajakv2 : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormSimulasiSetoranPajakv2(QWidget *parent = nullptr)
        : PaymentWindow(penaltySimulationSettings(), parent)
    {
    }
};

// ---- penalty-only payments

// "Form Entry Setoran Denda Pajak": interest and penalty at the counter.
class TFormEntrySetoranDendaPajakv2 : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranDendaPajakv2(QWidget *parent = nullptr)
        : PaymentWindow(penaltyOnlyCounterSettings(), parent)
    {
    }
};

// "Form Entry Setoran Denda Pajak Transfer": interest and penalty by transfer.
class TFormEntrySetoranDendaPajakTransferv2 : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranDendaPajakTransferv2(QWidget *parent = nullptr)
        : PaymentWindow(penaltyOnlyTransferSettings(), parent)
    {
    }
};

// ---- advertising payments

// The advertising counter payment "Form Entry Setoran Pajak Reklame".
class TFormEntrySetoranPajakReklamev2 : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranPajakReklamev2(QWidget *parent = nullptr)
        : PaymentWindow(advertisingPaymentSettings(), parent)
    {
    }
};

// The advertising transfer "Form Entry Setoran Pajak Reklame Transfer".
class TFormEntrySetoranPajakReklameTransferv2 : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranPajakReklameTransferv2(QWidget *parent = nullptr)
        : PaymentWindow(advertisingTransferSettings(), parent)
    {
    }
};
