#pragma once
#include "letters/instalment_payment.h"
#include "letters/instalment_payment_window_settings.h"

#include <QWidget>

class DateBox;
class NumberBox;
class QLabel;
class PeriodYearBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TaxpayerNumberBox;

// The payment of one instalment term: "&Enter >>" loads the term named by
// year, month, taxpayer and term number with its principal, interest and
// penalty (at the server time; again at every date committed in "Tanggal
// Hitung Denda"); "&Simpan" marks it paid with its slip or its ledger rows
// and prints. A paid term shows what was booked for it and cannot be saved.
class InstalmentPaymentWindow : public QWidget {
    Q_OBJECT
public:
    explicit InstalmentPaymentWindow(const InstalmentPaymentSettings &settings, QWidget *parent = nullptr);

    const InstalmentPaymentSettings &settings() const { return settings_; }

private:
    void build();
    void enter();
    void recompute();
    void showAmounts(const TermPenalty &amounts);
    void save();
    void reprint();
    void print();
    bool mayReprint() const;
    void clearTerm();

    InstalmentPaymentSettings settings_;
    TermLookup found_;
    Decimal penalty_;
    bool printable_ = false;

    PeriodYearBox *year_ = nullptr;
    QLineEdit *month_ = nullptr;
    TaxpayerNumberBox *nopok_ = nullptr;
    QSpinBox *term_ = nullptr;
    QLabel *name_ = nullptr;
    QLabel *address_ = nullptr;
    QLineEdit *accountCode_ = nullptr;
    QLabel *accountName_ = nullptr;
    DateBox *decidedOn_ = nullptr;
    DateBox *due_ = nullptr;
    QLineEdit *assessmentNumber_ = nullptr;
    NumberBox *assessmentTotal_ = nullptr;
    DateBox *paidOn_ = nullptr;
    NumberBox *instalment_ = nullptr;
    NumberBox *interest_ = nullptr;
    NumberBox *principal_ = nullptr;
    NumberBox *penaltyBox_ = nullptr;
    NumberBox *total_ = nullptr;
    QLineEdit *paymentNumber_ = nullptr;
    DateBox *enteredOn_ = nullptr;
    DateBox *reckonedOn_ = nullptr;
    QLabel *paidMark_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *printButton_ = nullptr;
};

class TFormEntryAngsuranv2 : public InstalmentPaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntryAngsuranv2(QWidget *parent = nullptr)
        : InstalmentPaymentWindow(counterInstalmentSettings(), parent)
    {
    }
};

class TFormEntryAngsuranTransferv2 : public InstalmentPaymentWindow {
    Q_OBJECT
public:
    explicit TFormEntryAngsuranTransferv2(QWidget *parent = nullptr)
        : InstalmentPaymentWindow(transferInstalmentSettings(), parent)
    {
    }
};

class TFormSimulasiEntryAngsuran : public InstalmentPaymentWindow {
    Q_OBJECT
public:
    explicit TFormSimulasiEntryAngsuran(QWidget *parent = nullptr)
        : InstalmentPaymentWindow(simulatedInstalmentSettings(), parent)
    {
    }
};
