#pragma once
#include "advertising/advertising_calc.h"
#include "advertising/advertising_window_settings.h"
#include "taxrecord/account_list.h"
#include "taxrecord/tax_record.h"
#include "ui/input_limits.h"
#include "ui/tax_entry_window.h"

#include <optional>

class DateBox;
class NumberBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The advertising entry window "Form Pendataan Reklame": the yearly record
// (table sptre, BLP and HRP 0) of one advertising object of a taxpayer at a
// location number. The operator types the taxpayer, year and location number
// and presses "  &Proses  >>"; the window checks the taxpayer, loads the
// record of that key or starts a new one in the data module's ZQpendataan,
// computes the tax from the object's size, scores and account ("HITUNG"),
// saves it with its audit row and prints the permit, the guarantee receipt
// and the removal order. Each window is this one with its settings.
class AdvertisingEntryWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    AdvertisingEntryWindow(const AdvertisingWindowSettings &settings, QWidget *parent = nullptr);

    // Fills the window for the record the data module's ZQpendataan is
    // positioned on (the tax-data search opens a record for change this way);
    // the record is put in edit state and the next save updates it.
    void openRecord();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // ---- the steps the reduction and special assessment windows change
    // The record Processing opened may be worked on here (the regulation
    // stamp); false ends Processing with the window's message.
    virtual bool admitsRecord() { return true; }
    // An existing record was found: ask, then load it for change or refuse it.
    virtual void askToChange();
    // Computes from the inputs shown and writes the tax into the record.
    virtual bool recompute();
    // The inputs are fit for the computation beyond being numbers.
    virtual bool inputsAccepted() { return true; }
    // A computation has been written into the record.
    virtual void taxComputed(const AdvertisingTax &tax) { Q_UNUSED(tax); }

    // The computation's inputs from the record and the reference rows; none
    // (with the message shown) when the account, a weight or a number is missing.
    std::optional<AdvertisingTaxInput> taxInput();
    // The number boxes' limits beyond being numbers (percent, not negative).
    QList<LimitedBox> limitedBoxes() const;
    // The record holds what its tax needs; the first thing missing is named.
    bool objectComplete();
    // Writes the computed columns into the record and shows them.
    bool withinMoneyRange(const AdvertisingTax &tax);
    void writeTax(const AdvertisingTax &tax, const Decimal &contractValue);
    // Writes what every save of the record writes besides the figures: the
    // street name, the dates, the key, the taxpayer's identity and the stamp.
    void fillRecordForSave();
    // The save's question, then the computation and fillRecordForSave();
    // false when the operator declines or the computation refuses.
    bool confirmedAndFilled();
    // A paid record whose view-angle score IDX is not in the reference: the
    // operator is told and HITUNG stays disabled until the next record.
    void checkViewAngle();

    // building the controls (advertising_window_build.cpp)
    void build();
    QWidget *buildSearchGroup();
    QWidget *buildObjectGroup();
    // Shows or hides the row of a field of the object group.
    void showObjectRow(QWidget *field, bool shown);
    QWidget *buildComputationGroup();
    QWidget *buildPrintButtons();
    void bindControls();
    void loadLists();
    void loadViewAngleAndHeight();

    void process() override;
    QString refusalOfSearch() const;
    QString typedKindLetter() const;
    bool passesChecks(int nopok);
    void startNewRecord();
    void loadRecord();
    void pickAccount();
    void accountChanged();
    AccountFilter accountFilter() const;
    void takeFirstAccount();
    void followAccountType();
    std::optional<int> chosenTariffKind() const;
    void countDisplayDays();
    void showDays(const std::optional<Decimal> &days);
    bool displayDatesInOrder();
    const char *placeColumn() const;
    void rebuildSummary();

    void compute();
    AdvertisingTax otherKindsTax(const ScoreWeights &weights) const;
    void showTax(const AdvertisingTax &tax);

    void save() override;
    DateColumns recordDates() const;
    void afterSaved() override;
    void newRecord() override;
    void clearFigures() override;

    void printPermit();
    void printGuarantee();
    void toggleLetterNumber();
    void printRemovalOrder();
    QString accountName() const;

    void stateChanged() override;
    bool isArmed() const override { return armed_.has_value(); }
    void disarm() override;
    void setObjectFieldsEnabled(bool enabled);
    void setPrintsEnabled(bool enabled);
    bool social() const;
    void showSocial(bool recordSocial);

    const AdvertisingWindowSettings &settings_;
    TaxRecord record_;
    // The key Processing found the taxpayer for; the record is saved under it.
    struct Key {
        int nopok = 0;
        int thp = 0;
        int ke = 0;
        int blp = 0; // daily records: the period month and day
        int hrp = 0;
        QString kdre;
    };
    std::optional<Key> armed_;
    bool locked_ = false;
    bool menuSocial_ = false; // lblsosial as the menu left it
    bool settingSocial_ = false;
    RateLookup rate_;

    QLineEdit *elokasi_;
    QLabel *lblsosial_;
    QLineEdit *noizin_;
    QComboBox *mohon_;
    QLineEdit *ktre1_;
    QLineEdit *ktre2_;
    NumberBox *jumrek_;
    QComboBox *kdre_;
    QComboBox *kaw_;
    QComboBox *kdjln_;
    QLabel *streetName_;
    QComboBox *idx_;
    NumberBox *naik_;
    QComboBox *sp_;
    NumberBox *panjang_;
    NumberBox *lebar_;
    QLineEdit *isire_;
    NumberBox *pcringan_;
    QLineEdit *nospt_;
    NumberBox *kontrak_;
    QComboBox *tariffKind_ = nullptr;
    QComboBox *positionKind_ = nullptr;
    // daily records: the days of display, and for other advertising the
    // typed kind letter and strategic value
    QLabel *daysShown_;
    NumberBox *juhr_;
    QComboBox *kindSearch_ = nullptr;
    NumberBox *nitiTyped_ = nullptr;
    DateBox *izin_;
    DateBox *spt_;
    DateBox *pasangAwal_;
    DateBox *pasangAkhir_;
    QPushButton *hitung_;
    QGroupBox *objectGroup_;
    QFormLayout *objectForm_ = nullptr; // the object and where it stands
    QFormLayout *sizeForm_ = nullptr;   // its size and time, and HITUNG

    // the computation page
    NumberBox *niti_;
    NumberBox *hdpp_;
    NumberBox *nsl_;  // eNSL: NS × HDPP
    NumberBox *nsl2_; // cxCurrencyEdit1: the same
    NumberBox *luas_;
    NumberBox *nisewa_;
    NumberBox *rate_pct_;
    NumberBox *rpringan_;
    NumberBox *pajak_;
    NumberBox *byIndex_;
    NumberBox *byContract_;
    NumberBox *larger_;

    QPushButton *cetakIzin_;
    QPushButton *cetakJabong_;
    QPushButton *cetakPerintah_;
    QGroupBox *letterGroup_;
    QLineEdit *nosurat_;
};
