#pragma once
#include "returns/keringanan_settings.h"
#include "taxrecord/keringanan_history.h"
#include "taxrecord/return_calc.h"
#include "taxrecord/tax_record.h"
#include "ui/tax_entry_window.h"

#include <optional>

class DateBox;
class NumberBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The reduction window: the operator looks up a recorded monthly return by
// taxpayer number and period, types the reduction percent, its registration
// and letter numbers and its date; the window recomputes the record's tax,
// reduction amount and late interest (due day 15) and saves the record with
// its reduction history row and an audit row. It never creates a record.
// The entertainment and parking windows are this window with their settings.
class ReductionWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit ReductionWindow(const ReductionWindowSettings &settings, QWidget *parent = nullptr);

    const ReductionWindowSettings &settings() const { return settings_; }
    // The late months of the record opened for reduction.
    int lateMonthCount() const { return lateMonths_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // building the controls (keringanan_window_build.cpp)
    void build();
    QWidget *buildCalculationGroup();
    void bindControls();

    // lookup
    void process() override;
    void findRecords(const TaxRecordKey &key, bool daily, const QVariantList &leftOut = {});
    void leaveOutPlaceholders(const TaxRecordKey &key, bool daily);
    void openForReduction();
    void showTurnovers();
    void showRecord();
    void pickAccount();

    // recomputation
    // Each false after the message that refused what a box holds.
    bool recompute();
    bool monthlyTurnoverLeft();
    bool dailyTurnoverLeft();
    bool percentValid();
    // The record's figures (only those of `columns` when given) can be
    // stored; false after the refusal naming the first that cannot.
    bool figuresStorable(const QStringList &columns = {});
    TaxBasis basis() const;
    void apply(const std::optional<ReturnAmounts> &amounts);
    void turnoverTyped();

    // saving
    void save() override;
    bool searchChanged() const;
    void writeRecord();
    QString auditText() const;
    void dropReduction();
    void newRecord() override;
    bool openEmptyRecord() override;
    void clearFigures() override;
    void showGroups(bool shown) override;

    bool isArmed() const override { return armed_.has_value(); }
    void arm(const TaxRecordKey &key);
    void disarm() override;
    // Shows the rows' values again; the turnover boxes only when asked.
    void refreshFigures(bool turnovers = false);

    ReductionWindowSettings settings_;
    TaxRecord record_;
    ReductionHistory history_;
    int lateMonths_ = 0;
    // The key of the record opened for reduction; recomputing and saving are
    // allowed only while it is set, and the save only while the search fields
    // still name it.
    std::optional<TaxRecordKey> armed_;

    QLabel *kindLabel_;
    QComboBox *kind_;
    QGroupBox *cxGroupBox1_;
    NumberBox *omsetHarian_;
    NumberBox *omsetBulanan_;
    NumberBox *jumlahHari_;
    NumberBox *keringanan_;
    DateBox *tglOmzAwal_;
    DateBox *tglOmzAkhir_;
    NumberBox *pajak_;
    NumberBox *bunga_;
    NumberBox *total_;
    DateBox *cxDateSPT_;
    QGroupBox *reductionGroup_;
    DateBox *tglKeringanan_;
    NumberBox *noReg_;
    QLineEdit *noSurat_;
};
