#pragma once
#include "returns/bphtb_calc.h"
#include "taxrecord/tax_record.h"
#include "ui/tax_entry_window.h"

#include <optional>

class DateBox;
class NumberBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The BPHTB return window "Form Pendataan BPHTB": the land and building
// acquisition duty of one acquisition, a record of table spttb. The operator
// types the taxpayer number and the period and presses Processing; the
// window checks the taxpayer, finds or starts the record in the data
// module's ZQpendataan, proposes its account and rate, computes the object
// value and the duty as the object's values are typed, saves the record with
// its tax-object number and an audit row, prints its receipt and opens the
// registration window for a new personal taxpayer.
class TFormpendataanbphtb : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit TFormpendataanbphtb(QWidget *parent = nullptr);

    Dataset *ZQrefbphtbtarif() const { return zqrefbphtbtarif_; }

    // Fills the window for the record the data module's ZQpendataan is
    // positioned on (the tax-data search opens a record for change this way);
    // the record is put in edit state and the next save is an update.
    void openRecord();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // building the controls (formpendataanbphtb_build.cpp)
    void build();
    QWidget *buildObjectGroup();
    void bindControls();

    void process() override;
    bool passesChecks(int nopok);
    void startNewRecord();
    void askToChange();
    void loadRecord();
    void showTaxpayer();
    void pickAccount();
    void accountChanged();

    BphtbInputs inputs() const;
    void recompute();
    void showNpop(const BphtbDuty &duty);

    void save() override;
    DateColumns recordDates() const;
    void afterSaved() override {} // the saved record stays, ready for its receipt
    void newRecord() override;
    void clearFigures() override;
    void printReceipt();
    void newTaxpayer();

    void stateChanged() override;
    bool holdsSavedRecord() const;
    void showGroups(bool shown) override;
    bool isArmed() const override { return armed_.has_value(); }
    void arm(const TaxRecordKey &key);
    void disarm() override { armed_.reset(); }
    QDate period() const;

    TaxRecord record_;
    Dataset *zqrefbphtbtarif_;
    // The key Processing found the taxpayer for; the record is saved under it.
    std::optional<TaxRecordKey> armed_;

    QLineEdit *noSpt_;
    DateBox *cxDateSPT_;
    QGroupBox *cxGroupBox1_;
    NumberBox *keringanan_;
    QLineEdit *nop_;
    NumberBox *luasTanah_;
    NumberBox *luasBangunan_;
    NumberBox *njopTanah_;
    NumberBox *njopBangunan_;
    NumberBox *njpbb_;
    NumberBox *nilaiPasar_;
    QCheckBox *sertifikat_;
    QLineEdit *jenisPerolehan_;
    QLineEdit *noSertifikat_;
    NumberBox *npop_;
    NumberBox *npop2_;
    NumberBox *tarif_;
    NumberBox *bayar_;
    QPushButton *btcetak_;
    QPushButton *cxButton2_;
};
