#pragma once
#include "letters/instalment_store.h"
#include "letters/instalment_window_settings.h"
#include "ui/tax_entry_window.h"

#include <optional>

class DateBox;
class NumberBox;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The instalment decision (SKPD-A) of an underpayment assessment: "&Enter >>"
// loads the taxpayer's period with its assessment and stored plan, "&Hitung"
// adds the extra interest, "<< &Hitung Angsuran" computes the plan into the
// grid, and "&Simpan" stores the plan and the decision in one transaction;
// the two prints show the decision and the agreement. "&Simpan" is enabled
// only while the grid holds a plan computed from the values shown.
class InstalmentDecisionWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit InstalmentDecisionWindow(const InstalmentWindowSettings &settings, QWidget *parent = nullptr);

    const InstalmentWindowSettings &settings() const { return settings_; }

private:
    // building the controls (instalment_window_build.cpp)
    void build();
    QWidget *buildFigures();
    QWidget *buildPlanGrid();

    void process() override;
    void save() override;
    void newRecord() override;
    void clearFigures() override;
    void stateChanged() override;
    bool isArmed() const override { return period_.has_value(); }
    void disarm() override;

    QString table() const;
    void showTaxpayer(int nopok);
    void showDecision(const QSqlRecord &record);
    void showStoredPlan();
    void showTerms(const QList<PlanTerm> &terms, bool withInterest);
    void computeExtraInterest();
    void computePlan();
    void inputChanged();
    void print(bool decree);

    InstalmentWindowSettings settings_;
    Dataset *record_; // ZQTemporary: the first record of the period, kept in edit while loaded
    std::optional<PlanPeriod> period_;
    QList<PeriodRecord> records_;
    QSqlRecord first_;
    QVariantList account_;
    int accountKind_ = 0;
    StoredPlan stored_;
    QList<PlanTerm> computed_;
    bool planReady_ = false;
    bool numberTyped_ = false;
    bool showing_ = false; // the window fills the boxes: no input changed

    QLabel *tableMarker_ = nullptr;
    QLabel *npwpd_ = nullptr;
    QLineEdit *assessmentNumber_ = nullptr;
    DateBox *assessmentDue_ = nullptr;
    QDateEdit *firstMonth_ = nullptr;
    QDateEdit *lastMonth_ = nullptr;
    DateBox *decidedOn_ = nullptr;
    NumberBox *number_ = nullptr;
    DateBox *appliedOn_ = nullptr;
    DateBox *firstDue_ = nullptr;
    QCheckBox *withoutInterest_ = nullptr;
    NumberBox *terms_ = nullptr;
    DateBox *letterDate_ = nullptr;
    NumberBox *assessmentTotal_ = nullptr;
    QPushButton *extraInterestButton_ = nullptr;
    NumberBox *extraInterest_ = nullptr;
    NumberBox *principalTotal_ = nullptr;
    QPushButton *planButton_ = nullptr;
    QPushButton *printDecree_ = nullptr;
    QPushButton *printAgreement_ = nullptr;
    QStandardItemModel *plan_ = nullptr;
    QTableView *grid_ = nullptr;
    QLabel *principalSum_ = nullptr;
    QLabel *interestSum_ = nullptr;
};

// The decision window of the four instalment entries of the menu.
class TFormPenetapanAngsuranv2 : public InstalmentDecisionWindow {
    Q_OBJECT
public:
    explicit TFormPenetapanAngsuranv2(QWidget *parent = nullptr)
        : InstalmentDecisionWindow(instalmentDecisionSettings(), parent)
    {
    }
};

// The first version, for advertising records: equal terms without interest.
class TFormPenetapanAngsuran : public InstalmentDecisionWindow {
    Q_OBJECT
public:
    explicit TFormPenetapanAngsuran(QWidget *parent = nullptr)
        : InstalmentDecisionWindow(firstInstalmentDecisionSettings(), parent)
    {
    }
};
