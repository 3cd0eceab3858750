#pragma once
#include "db/dataset.h"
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

// "Pendataan Teguran SPTPD": a reminder placeholder entered by hand for a
// taxpayer of hotel, restaurant, entertainment or parking tax who has not
// filed the return of a month. The menu names the tax table in the hidden
// marker `lblnamatabel`; Processing checks the taxpayer, offers to remove a
// placeholder already there, and starts a new placeholder (zero turnover and
// tax) or opens the period's record for change in the data module's
// ZQpendataan. The controls are those of the monthly return window; the
// turnover and tax boxes stay closed and nothing is computed from them.
class TFormPendataanTeguranSPTPD : public QWidget {
    Q_OBJECT
public:
    explicit TFormPendataanTeguranSPTPD(QWidget *parent = nullptr);

    Dataset *zqdataview() const { return zqdataview_; }
    Dataset *Zqtabbdu() const { return zqtabbdu_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // the record a Processing found or started, and its table
    struct Armed {
        TaxRecordKey key;
        ReturnWindowSettings settings;
    };

    // building the controls (teguran_build.cpp)
    void build();

    void setOpeningDefaults();
    void process();
    bool passesChecks(const ReturnWindowSettings &settings, int nopok);
    void handlePlaceholder(TaxRecord &record, const TaxRecordKey &key);
    void startPlaceholder(const ReturnWindowSettings &settings, const TaxRecordKey &key);
    void askToChange(TaxRecord &record, const ReturnWindowSettings &settings, const TaxRecordKey &key);
    void loadRecord(TaxRecord &record);
    void pickAccount();
    void receivedDateClosedUp();
    void lastTurnoverDayClosedUp();

    // saving (teguran_save.cpp)
    void saveOrNew();
    void save();
    void writeColumns(TaxRecord &record);
    void newRecord();
    void resetWindow();

    void stateChanged();
    bool editing() const;
    QDate period() const;
    void refreshBoxes();
    void showGroups(bool shown);
    void arm(const TaxRecordKey &key, const ReturnWindowSettings &settings);
    void disarm();

    Dataset *zqdataview_;
    Dataset *zqtabbdu_;
    std::optional<Armed> armed_;
    QList<FieldLink *> links_;
    QList<NumberBox *> numbers_;

    EntryFrame frame_;
    QLabel *lblnamatabel_;
    SearchPanel search_;
    TaxpayerPanel taxpayer_;
    QLineEdit *noSpt_;
    DateBox *cxDateSPT_;
    ComputationPanel computation_;
    DatesPanel dates_;
};
