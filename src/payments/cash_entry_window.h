#pragma once
#include "payments/account_text.h"
#include "payments/cash_entries.h"

#include <QWidget>

#include <optional>

class DateBox;
class NumberBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// What sets the cash entry windows apart.
struct CashEntrySettings {
    CashEntryKind kind = CashEntryKind::Deposit;
    const char *windowName = "";
    QString caption;
    AccountMask mask = AccountMask::TaxAndKind;
    const char *payerName = "ENOPOK"; // "Kode penyetor"
    bool payerShown = true;           // a deposit's payer is always 0, hidden
    bool taxpayerShown = false;       // name and address of a registered taxpayer
    bool printShown = false;          // "&Cetak Kartu"
};

// An entry window of the receiving treasurer: the day `datetahun`, the payer
// (`ENOPOK` or `edit812`), "Setoran Ke" `cxSpinEdit1` and the account
// `cxMaskEdit2` name the entry; "Enter >>" `cxButton1` (or Enter in the
// account or the sequence) looks the account (and the taxpayer) up and finds
// earlier entries of the same key. A ledger entry offers to replace them
// ("HAPUS DATA SEBELUMNYA ?": the replacement happens when the new entry is
// saved); a payment slip proposes the next free sequence instead. The slip
// group `cxGroupBox2` takes the remark `cxDBMemo1`, "Bukti Setor"
// `cxDBTextEdit2` and "Jumlah Setor" `cxDBTextEdit3`; "&Simpan" `btsimpan`
// is enabled while an entry is open.
class CashEntryWindow : public QWidget {
    Q_OBJECT
public:
    explicit CashEntryWindow(const CashEntrySettings &settings, QWidget *parent = nullptr);

protected:
    // "Enter >>": false after telling the operator why no entry was opened.
    virtual bool search();
    virtual void save();
    void print();
    // The key as typed; the account and taxpayer are those of the last search.
    CashEntry typedKey() const;
    void closeEntry();
    // The typed payer can be taken: false after the nine-digit message.
    bool payerAccepted();
    // The typed amount, or nullopt after telling the operator what is wrong.
    std::optional<Decimal> typedAmount();
    // The account of an account field's text, or nullopt after telling why not.
    std::optional<QSqlRecord> accountOf(const QLineEdit *field);

    CashEntrySettings settings_;
    QLabel *heading_ = nullptr; // lblnamaform
    DateBox *day_;
    QLineEdit *payer_;
    QSpinBox *sequence_;
    QLineEdit *account_;
    QPushButton *enter_;
    QGroupBox *slipGroup_;
    QLabel *accountName_;
    QLabel *taxpayerName_;
    QLabel *taxpayerAddress_;
    QPlainTextEdit *remark_;
    QLineEdit *arrearsYear_;
    QLineEdit *bankCode_;
    QLineEdit *slipNumber_;
    NumberBox *amount_;
    QComboBox *validated_;
    QPushButton *save_ = nullptr;
    QPushButton *print_;
    std::optional<CashEntry> open_; // the entry being typed, keyed at the search
    bool replaceEarlier_ = false;
};

// "Form Entry Setoran BPD ke BKP": the treasurer's deposit into the bank.
class TFormEntrySetoranBPDkeBKP : public CashEntryWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranBPDkeBKP(QWidget *parent = nullptr);
};

// "Form Entry Setoran Lain": a receipt that belongs to no tax record.
class TFormEntrySetoranLain : public CashEntryWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranLain(QWidget *parent = nullptr);
};

// "Form Entry Tanpa Ketetapan": a tax payment without an assessment.
class TFormEntrySetoranTanpaKetetapan : public CashEntryWindow {
    Q_OBJECT
public:
    explicit TFormEntrySetoranTanpaKetetapan(QWidget *parent = nullptr);
};

// "Form Edit Tanpa Ketetapan": the administrator corrects a payment slip
// written without an assessment. The search fields name the slip; the new
// day `Datetahun_edit`, taxpayer `enopok_edit`, sequence `elokasi_edit` and
// account `cxMaskEdit1` in the slip group take its new key. The new
// taxpayer and account must exist; a slip validated by the bank is refused.
class TFormEditSetoranTanpaKetetapan : public CashEntryWindow {
    Q_OBJECT
public:
    explicit TFormEditSetoranTanpaKetetapan(QWidget *parent = nullptr);

protected:
    bool search() override;
    void save() override;

private:
    DateBox *newDay_;
    QLineEdit *newPayer_;
    QSpinBox *newSequence_;
    QLineEdit *newAccount_;
    std::optional<QSqlRecord> loaded_;
};
