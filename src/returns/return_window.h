#pragma once
#include "db/dataset.h"
#include "returns/return_calc.h"
#include "returns/return_settings.h"
#include "returns/tax_record.h"
#include "ui/computation_panel.h"
#include "ui/entry_panels.h"

#include <QWidget>

#include <optional>

class DateBox;
class FieldLink;
class NumberBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The monthly return window (SPTPD): the operator types a taxpayer number
// and a period and presses Processing; the window checks the taxpayer, finds
// or starts the tax record of that period in the data module's ZQpendataan,
// proposes its dates and account, computes tax, reduction and late interest
// from the declared turnover, and saves the record with an audit row. Each
// tax's window is this window with its own settings.
class ReturnEntryWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReturnEntryWindow(const ReturnWindowSettings &settings, QWidget *parent = nullptr);

    const ReturnWindowSettings &settings() const { return settings_; }
    Dataset *zqdataview() const { return zqdataview_; }
    Dataset *Zqtabbdu() const { return zqtabbdu_; }
    // The late months of the record being edited, counted from its received
    // date when it was started or loaded.
    int lateMonthCount() const { return lateMonths_; }

    // Fills the window for the record the data module's ZQpendataan is
    // positioned on (the tax-data search opens a record for change this way);
    // the record is put in edit state and the next save is an update.
    void openRecord();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // building the controls (return_window_build.cpp)
    void build();

    void setOpeningDefaults();
    void process();
    bool passesChecks(int nopok);
    void handlePlaceholder(const TaxRecordKey &key);
    void startNewRecord(const TaxRecordKey &key);
    void askToChange();
    void loadRecord();
    void showLockedRecord();
    void showRecordDates();
    void focusAfterChange();
    void pickAccount();
    void showPickedAccount();

    void monthlyTurnoverLeft();
    void dailyTurnoverLeft();
    void reductionLeft();
    void receivedDateClosedUp();
    void lastTurnoverDayClosedUp();
    void turnoverTyped();

    void saveOrNew();
    void save();
    void writeDates();
    void newRecord();
    void resetWindow();
    void stateChanged();

    void setEntryBoxesEnabled(bool enabled);
    bool editing() const;
    bool numbersValid();
    bool percentValid();
    TaxBasis basis(int lateMonths) const;
    void apply(const ReturnAmounts &amounts);
    void setField(const QString &field, const QVariant &value);
    void refreshBoxes();
    void showGroups(bool shown);
    void arm(const TaxRecordKey &key);
    void disarm();
    QDate period() const;

    ReturnWindowSettings settings_;
    TaxRecord record_;
    Dataset *zqdataview_;
    Dataset *zqtabbdu_;
    int lateMonths_ = 0;
    // The key Processing found the taxpayer for; the key fields stay locked
    // and the save is allowed only while it is set.
    std::optional<TaxRecordKey> armed_;
    QList<FieldLink *> links_;
    QList<NumberBox *> numbers_;

    EntryFrame frame_;
    SearchPanel search_;
    TaxpayerPanel taxpayer_;
    QLineEdit *noSpt_;
    QComboBox *kind_ = nullptr; // cxDBComboBox1, only where the settings name a kind
    DateBox *cxDateSPT_;
    ComputationPanel computation_;
    DatesPanel dates_;
};
