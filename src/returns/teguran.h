#pragma once
#include "taxrecord/return_settings.h"
#include "taxrecord/tax_record.h"
#include "ui/computation_panel.h"
#include "ui/tax_entry_window.h"

#include <optional>

class DateBox;
class QLabel;
class QLineEdit;

// "Pendataan Teguran SPTPD": a reminder placeholder entered by hand for a
// taxpayer of hotel, restaurant, entertainment or parking tax who has not
// filed the return of a month. The menu names the tax table in the hidden
// marker `lblnamatabel`; Processing checks the taxpayer, offers to remove a
// placeholder already there, and starts a new placeholder (zero turnover and
// tax) or opens the period's record for change in the data module's
// ZQpendataan. The controls are those of the monthly return window; the
// turnover and tax boxes stay closed and nothing is computed from them.
class TFormPendataanTeguranSPTPD : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit TFormPendataanTeguranSPTPD(QWidget *parent = nullptr);

private:
    // the record a Processing found or started, its table, and the
    // placeholder its save replaces
    struct Armed {
        TaxRecordKey key;
        ReturnWindowSettings settings;
        TaxRecord record;
    };

    // building the controls (teguran_build.cpp)
    void build();

    void process() override;
    bool replacesPlaceholder(TaxRecord &record);
    void startPlaceholder(const TaxRecord &record, const ReturnWindowSettings &settings, const TaxRecordKey &key);
    void askToChange(const TaxRecord &record, const ReturnWindowSettings &settings, const TaxRecordKey &key);
    void loadRecord(const TaxRecord &record);
    void pickAccount();
    void receivedDateClosedUp();
    void lastTurnoverDayClosedUp();

    // saving (teguran_save.cpp)
    void save() override;
    void writeColumns(TaxRecord &record);
    bool openEmptyRecord() override;
    void clearFigures() override;

    void stateChanged() override;
    QDate period() const;
    void showGroups(bool shown) override;
    bool isArmed() const override { return armed_.has_value(); }
    void arm(const TaxRecordKey &key, const ReturnWindowSettings &settings, const TaxRecord &record);
    void disarm() override;

    std::optional<Armed> armed_;

    QLabel *lblnamatabel_;
    QLineEdit *noSpt_;
    DateBox *cxDateSPT_;
    ComputationPanel computation_;
};
