#pragma once
#include "groundwater/groundwater_object.h"
#include "groundwater/groundwater_reference.h"
#include "groundwater/groundwater_settings.h"
#include "returns/tax_record.h"
#include "ui/tax_entry_window.h"

#include <optional>

class DateBox;
class NumberBox;
class QComboBox;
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
    QGroupBox *buildComputation();

    QDate openingPeriod(const QDate &today) const override;
    void process() override;
    void handlePlaceholder(const TaxRecordKey &key);
    void openObject(int nopok);
    void startNewRecord(const TaxRecordKey &key);
    void askToChange();
    void loadRecord();
    DateColumns recordDates() const;

    // "&Hitung": false (with its message) when nothing could be computed.
    bool compute();
    void recountInterest();
    void recomputeShown();
    void showBands();
    void showChoices();
    void choiceChosen();
    void editReference();
    GroundwaterChoice choice() const;
    Decimal waterPrice() const;

    void save() override;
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

    QLineEdit *noSpt_ = nullptr;
    DateBox *cxDateSPT_ = nullptr;
    DateBox *turnoverFrom_ = nullptr;
    DateBox *turnoverTo_ = nullptr;
    NumberBox *price_ = nullptr;
    NumberBox *volume_ = nullptr;
    QComboBox *source_ = nullptr;
    QComboBox *user_ = nullptr;
    QComboBox *recovery_ = nullptr;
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
};
