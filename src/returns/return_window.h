#pragma once
#include "taxrecord/return_calc.h"
#include "taxrecord/return_settings.h"
#include "taxrecord/tax_record.h"
#include "ui/computation_panel.h"
#include "ui/tax_entry_window.h"

#include <optional>

class DateBox;
class QComboBox;
class QLineEdit;

// The monthly return window (SPTPD): the operator types a taxpayer number
// and a period and presses Processing; the window checks the taxpayer, finds
// or starts the tax record of that period in the data module's ZQpendataan,
// proposes its dates and account, computes tax, reduction and late interest
// from the declared turnover, and saves the record with an audit row. Each
// tax's window is this window with its own settings.
class ReturnEntryWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit ReturnEntryWindow(const ReturnWindowSettings &settings, QWidget *parent = nullptr);

    const ReturnWindowSettings &settings() const { return settings_; }
    // The late months of the record being edited, counted from its received
    // date when it was started or loaded.
    int lateMonthCount() const { return lateMonths_; }

    // Fills the window for the record the data module's ZQpendataan is
    // positioned on (the tax-data search opens a record for change this way);
    // the record is put in edit state and the next save is an update.
    void openRecord();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // building the controls (return_window_build.cpp)
    void build();

    QDate openingPeriod(const QDate &today) const override;
    void process() override;
    // A placeholder of the period, on the operator's Yes where the window
    // asks, is to be replaced by the new record's save.
    bool replacesPlaceholder();
    void startNewRecord(const TaxRecordKey &key);
    void askToChange();
    void loadRecord();
    void showLockedRecord();
    void showRecordDates();
    void focusAfterChange();
    void pickAccount();
    void showPickedAccount();

    bool turnoverAccepted(NumberBox *box);
    // The figures a save stores, from the turnover and days shown.
    void showSavedFigures();
    void monthlyTurnoverLeft();
    void dailyTurnoverLeft();
    void reductionLeft();
    void receivedDateClosedUp();
    void lastTurnoverDayClosedUp();
    void turnoverTyped();

    void save() override;
    void writeRecordDates();
    bool openEmptyRecord() override;
    void clearFigures() override;

    void setEntryBoxesEnabled(bool enabled);
    bool percentValid();
    // The turnovers and days a tax comes from are not below 0.
    bool turnoverValid();
    TaxBasis basis(int lateMonths) const;
    void apply(const ReturnAmounts &amounts);
    void setField(const QString &field, const QVariant &value);
    void showGroups(bool shown) override;
    bool isArmed() const override { return armed_.has_value(); }
    void arm(const TaxRecordKey &key);
    void disarm() override;
    QDate period() const;
    DateColumns recordDates() const;

    ReturnWindowSettings settings_;
    TaxRecord record_;
    int lateMonths_ = 0;
    // The key Processing found the taxpayer for; the key fields stay locked
    // and the save is allowed only while it is set.
    std::optional<TaxRecordKey> armed_;

    QLineEdit *noSpt_;
    QComboBox *kind_ = nullptr; // cxDBComboBox1, only where the settings name a kind
    DateBox *cxDateSPT_;
    ComputationPanel computation_;
};
