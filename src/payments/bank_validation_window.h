#pragma once
#include "payments/bank_validation_settings.h"
#include "payments/slip_validation.h"

#include <QDate>
#include <QWidget>

#include <optional>

class DateBox;
class NumberBox;
class QComboBox;
class QLabel;
class PeriodYearBox;
class QLineEdit;
class QPushButton;

// The bank teller's station: the teller types the slip's taxpayer, period,
// kind and account; "  &Proses  >>" finds the slip and shows its amounts,
// refusing one already booked; "&Simpan" stamps it as validated with the
// operator's stamp and books its interest, penalty and tax rows in one
// transaction, then prints the bank receipt when a tax part was booked.
class BankValidationWindow : public QWidget {
    Q_OBJECT
public:
    explicit BankValidationWindow(const BankValidationSettings &settings, QWidget *parent = nullptr);

    const BankValidationSettings &settings() const { return settings_; }

private:
    QWidget *buildSearch();
    QWidget *buildSlip();
    void connectKeys();

    void lookUp();
    void save();
    void printReceipt();
    void printOwnReceipt(const QDate &serverDay);
    QString alreadyBookedText() const;
    void clearShown();
    void showSlip(const SlipLookup &found);
    void setPending(bool pending);
    std::optional<SlipSearch> typedSearch();
    QString kindCaption(bool *known) const;

    const BankValidationSettings &settings_;
    std::optional<SlipLookup> shown_; // the slip on screen, its booking renewed by every lookup
    bool pending_ = false;            // the slip shown may be validated

    PeriodYearBox *year_ = nullptr;   // datetahun
    QLineEdit *month_ = nullptr;      // datebulan
    QLineEdit *day_ = nullptr;        // datehari
    QLineEdit *kindLetter_ = nullptr; // edtnmsu
    QComboBox *kindList_ = nullptr;   // cxComboBox1
    QLineEdit *location_ = nullptr;   // edtlokasi
    QLineEdit *nopok_ = nullptr;      // enosspd
    QLineEdit *account_ = nullptr;    // cxMaskEdit2
    QPushButton *process_ = nullptr;  // cxButton1
    QLabel *accountName_ = nullptr;   // lblrekening
    QLabel *name_ = nullptr;          // LblSptnama
    QLabel *address_ = nullptr;       // LblSptalamat
    QLabel *kindShown_ = nullptr;     // lblnmsu
    QLabel *heading_ = nullptr;       // lblnamaform
    DateBox *deposit_ = nullptr;      // datesetor
    DateBox *entered_ = nullptr;      // dateentrysspd
    NumberBox *interest_ = nullptr;   // edtbunga
    NumberBox *penalty_ = nullptr;    // edtdenda
    NumberBox *tax_ = nullptr;        // edtpajak
    NumberBox *total_ = nullptr;      // edtJumlahsetor
    QLineEdit *slipNumber_ = nullptr; // cxDBTextEdit1
    QComboBox *validated_ = nullptr;  // cxDBComboBox1
    QPushButton *save_ = nullptr;
    QPushButton *print_ = nullptr;
    QString caption_; // lblnmsu, the kind of the last lookup
};

class TFormEntrySetoranBankBPDmanual : public BankValidationWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranBankBPDmanual(QWidget *parent = nullptr);
};

class TFormEntrySetoranBankBPDlama : public BankValidationWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranBankBPDlama(QWidget *parent = nullptr);
};

class TFormEntrySetoranKhususDendaBankBPDmanual : public BankValidationWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranKhususDendaBankBPDmanual(QWidget *parent = nullptr);
};
