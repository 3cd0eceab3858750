#pragma once
#include "letters/letter_record.h"
#include "letters/letter_window_settings.h"
#include "ui/tax_entry_window.h"

#include <QSqlRecord>

#include <optional>

class DateBox;
class NumberBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The letter window frame: the operator names the taxpayer, the period and
// the location and presses "&Enter >>"; the window loads that one record
// (asking which one when several match), shows the taxpayer, the account and
// the letter's fields, and "&Simpan" writes the letter on the record by its
// row id and shows it. The settings say which letter.
class LetterWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit LetterWindow(const LetterWindowSettings &settings, QWidget *parent = nullptr);

    const LetterWindowSettings &settings() const { return settings_; }
    // The row id of the record loaded, when there is one.
    std::optional<qint64> loadedId() const { return loaded_; }

private:
    // building the controls (letter_window_build.cpp)
    void build();
    QWidget *buildUnderpayment();

    void process() override;
    std::optional<LetterRecordKey> typedKey();
    std::optional<qint64> chooseRecord(const QList<LetterRecordMatch> &matches);
    void showRecord(const QSqlRecord &record);
    void showUnderpayment(const QSqlRecord &record);
    void recomputeTotal();

    void save() override;
    void saveUnderpayment();
    void cancelLetter();
    void printLetter();
    void showLetter(bool numberedOnly);

    void newRecord() override;
    void clearFigures() override;
    void stateChanged() override;
    bool isArmed() const override { return loaded_.has_value(); }
    void disarm() override;
    QString table() const;
    QDate today() const;

    LetterWindowSettings settings_;
    Dataset *record_;
    std::optional<qint64> loaded_;
    QSqlRecord shown_; // the record as loaded

    QLabel *tableMarker_ = nullptr;
    QLineEdit *location_ = nullptr;

    // the underpayment letter
    QLineEdit *auditNumber_ = nullptr;
    DateBox *auditDate_ = nullptr;
    NumberBox *auditTax_ = nullptr;
    NumberBox *number_ = nullptr;
    DateBox *letterDate_ = nullptr;
    NumberBox *interest_ = nullptr;
    NumberBox *increase_ = nullptr;
    NumberBox *fine_ = nullptr;
    NumberBox *total_ = nullptr;
    DateBox *dueDate_ = nullptr;
    QDateEdit *firstMonth_ = nullptr;
    QDateEdit *lastMonth_ = nullptr;
    QLabel *assessedTax_ = nullptr;
    QLabel *paidTax_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *cancel_ = nullptr;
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
