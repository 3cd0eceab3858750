#pragma once
#include "groundwater/groundwater_object.h"
#include "groundwater/groundwater_reference.h"
#include "groundwater/groundwater_settings.h"
#include "taxrecord/keringanan_history.h"
#include "taxrecord/tax_record.h"
#include "ui/tax_entry_window.h"

#include <functional>
#include <optional>

class DateBox;
struct ReductionPanels;
class NumberBox;
class QComboBox;
class QFormLayout;
class QLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The groundwater window: the operator names a taxpayer and a month and
// presses Processing; the window checks the taxpayer, finds or creates its
// water object, finds or starts the month's record in the data module's
// ZQpendataan, splits the typed volume over the volume bands ("&Hitung") and
// saves object, band rows, record and audit row together.
class GroundwaterEntryWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit GroundwaterEntryWindow(const GroundwaterWindowSettings &settings, QWidget *parent = nullptr);

    const GroundwaterWindowSettings &settings() const { return settings_; }

    // Fills the window for the record the data module's ZQpendataan is
    // positioned on (the tax-data search opens a record for change this way)
    // and computes it; the next save updates the record.
    void openRecord();

private:
    // building the controls (groundwater_window_build.cpp)
    void build();
    void loadReference();
    QGroupBox *buildComputation();
    void limitToVariant(QFormLayout *form, QLayout *components);
    void addReductionPanels(const ReductionPanels &panels);

    QDate openingPeriod(const QDate &today) const override;
    void process() override;
    // A placeholder of the period, on the operator's Yes, is to be replaced
    // by the new record's save.
    bool replacesPlaceholder();
    void openObject(int nopok);
    void startNewRecord(const TaxRecordKey &key);
    // The operator confirms changing the record found, and it is not locked.
    bool changeConfirmed();
    void askToChange();
    void loadRecord();
    DateColumns recordDates() const;

    // "&Hitung": false (with its message) when nothing could be computed.
    bool compute();
    bool computeBandsOfVolume();
    // The typed numbers are numbers within their limits (percent, not negative).
    bool inputsValid();
    bool computeByAcquisitionValue();
    // PAJAK (and for a reduction RPRING) on the base of the computation.
    void applyTax(const Decimal &base);
    // The record's tax is taken on a typed acquisition value, not on bands.
    bool byAcquisitionValue() const;
    bool recordIsByAcquisitionValue() const;
    void showAcquisitionValue();
    void recountInterest();
    void recomputeShown();
    void showBands();
    void showChoices();
    void choiceChosen();
    void editReference();
    GroundwaterChoice choice() const;
    Decimal waterPrice() const;

    // the reduction of a record entered before (groundwater_reduction.cpp)
    void processForReduction();
    void applyReduction(const Decimal &base);
    // After the record's columns are written: the record with its history row.
    void saveReduction();
    // the reminder placeholders (groundwater_reminder.cpp)
    void markPlaceholder();
    void saveReminder();

    void save() override;
    void writeRecordColumns();
    // Writes the object (when `objectToo`) and the band rows with the record.
    std::function<void(const QVariant &recordId)> writerOfObjectAndBands(bool objectToo) const;
    // Saves the record with its audit row and what `alsoWrite` writes, in one transaction.
    void saveRecord(const std::function<void(const QVariant &recordId)> &alsoWrite = {});
    void newRecord() override;
    bool openEmptyRecord() override;
    void clearFigures() override;
    void showGroups(bool shown) override;
    void stateChanged() override;
    bool isArmed() const override { return armed_.has_value(); }
    void arm(const TaxRecordKey &key);
    void disarm() override;
    Decimal recordMoney(const char *field) const;

    GroundwaterWindowSettings settings_;
    TaxRecord record_;
    GroundwaterReference reference_;
    std::optional<GroundwaterObject> object_;
    std::optional<GroundwaterObject> objectLoaded_;
    std::optional<BandComputation> computed_;
    std::optional<TaxRecordKey> armed_;
    ReductionHistory history_;

    QLineEdit *noSpt_ = nullptr;
    DateBox *cxDateSPT_ = nullptr;
    DateBox *turnoverFrom_ = nullptr;
    DateBox *turnoverTo_ = nullptr;
    NumberBox *price_ = nullptr;
    NumberBox *volume_ = nullptr;
    NumberBox *npa_ = nullptr;
    QLabel *npaLabel_ = nullptr;
    QComboBox *source_ = nullptr;
    QComboBox *user_ = nullptr;
    QComboBox *recovery_ = nullptr;
    QLabel *sourceWeight_ = nullptr;
    QLabel *userWeight_ = nullptr;
    QLabel *recoveryWeight_ = nullptr;
    QLabel *sourceValue_ = nullptr;
    QLabel *userValue_ = nullptr;
    QLabel *recoveryValue_ = nullptr;
    NumberBox *rate_ = nullptr;
    NumberBox *tax_ = nullptr;
    NumberBox *reduction_ = nullptr;
    NumberBox *interest_ = nullptr;
    NumberBox *total_ = nullptr;
    QPushButton *compute_ = nullptr;
    QPushButton *editReference_ = nullptr;
    QTableWidget *bands_ = nullptr;
    QLabel *bandsTotal_ = nullptr;
    QGroupBox *computation_ = nullptr;
    QGroupBox *reductionEntry_ = nullptr;
    DateBox *reductionDate_ = nullptr;
};
