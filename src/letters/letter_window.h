#pragma once
#include "letters/letter_form.h"
#include "letters/letter_record.h"
#include "letters/letter_window_settings.h"
#include "ui/tax_entry_window.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

// The letter window frame: the operator names the taxpayer, the period and
// the location and presses "&Enter >>"; the window loads that one record
// (asking which one when several match), shows the taxpayer, the account and
// the letter's fields, and "&Simpan" writes the letter on that record by its
// row id. The settings say which letter; its fields are a LetterForm.
class LetterWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit LetterWindow(const LetterWindowSettings &settings, QWidget *parent = nullptr);
    ~LetterWindow() override;

    const LetterWindowSettings &settings() const { return settings_; }
    // The row id of the record loaded, when there is one.

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // building the controls (letter_window_build.cpp)
    void build();

    void process() override;
    std::optional<LetterRecordKey> typedKey();
    std::optional<qint64> chooseRecord(const QList<LetterRecordMatch> &matches);
    void showTaxpayerAndAccount(const QSqlRecord &record);
    LetterContext context() const;

    void save() override;
    void newRecord() override;
    void clearFigures() override;
    void stateChanged() override;
    bool isArmed() const override { return loaded_.has_value(); }
    void disarm() override;
    QString table() const;

    LetterWindowSettings settings_;
    std::unique_ptr<LetterForm> form_;
    Dataset *record_;
    std::optional<qint64> loaded_;
    QSqlRecord shown_; // the record as loaded

    QLabel *tableMarker_ = nullptr;
    QLineEdit *location_ = nullptr;
    QCheckBox *monthTick_ = nullptr;
};

// The underpayment assessment letter, from the six SKPDKB entries of the menu.
class TFormEntrySKPDKBPajak : public LetterWindow {
    Q_OBJECT
public:
    explicit TFormEntrySKPDKBPajak(QWidget *parent = nullptr)
        : LetterWindow(underpaymentLetterSettings(), parent)
    {
    }
};

// The nil assessment letter, from the six "SKPD Nihil" entries of the menu.
class TFormEntrySKPDN : public LetterWindow {
    Q_OBJECT
public:
    explicit TFormEntrySKPDN(QWidget *parent = nullptr)
        : LetterWindow(nilLetterSettings(), parent)
    {
    }
};

// The overpayment letter of a tax record, from the six SKPDLB entries of the
// menu besides advertising and land and building tax.
class TFormEntrySKPDLBPajak : public LetterWindow {
    Q_OBJECT
public:
    explicit TFormEntrySKPDLBPajak(QWidget *parent = nullptr)
        : LetterWindow(overpaymentLetterSettings(), parent)
    {
    }
};

// The overpayment letter of an advertising record, addressed by its location.
class TFormEntrySKPDLBPajakReklame : public LetterWindow {
    Q_OBJECT
public:
    explicit TFormEntrySKPDLBPajakReklame(QWidget *parent = nullptr)
        : LetterWindow(advertisingOverpaymentSettings(), parent)
    {
    }
};

// The tax collection letter, from the eight entries under "Surat Tagihan".
class TFormEntrySTPDPajak : public LetterWindow {
    Q_OBJECT
public:
    explicit TFormEntrySTPDPajak(QWidget *parent = nullptr)
        : LetterWindow(collectionLetterSettings(), parent)
    {
    }
};

// The warning-letter lookup: shows a record's assessment and whether a
// warning letter exists; writes nothing.
class TFormEntryTeguranPajak : public LetterWindow {
    Q_OBJECT
public:
    explicit TFormEntryTeguranPajak(QWidget *parent = nullptr)
        : LetterWindow(warningLookupSettings(), parent)
    {
    }
};
