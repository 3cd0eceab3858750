#pragma once
#include "assessment/candidate_search.h"
#include "assessment/fpenetapangrid.h"
#include "ui/floating_search.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TaxpayerNumberBox;

// What sets the candidate searches of the issuing run apart.
struct AssessmentSearchSettings {
    const char *windowName = "";
    QString caption;
    QString table;
    // When "No Nota" gets the next number: leaving the month picker, a change
    // of the kind, or leaving the year picker.
    enum class ProposeOn { MonthLeft, KindChanged, YearLeft } proposeOn = ProposeOn::MonthLeft;
    // The due date proposed from the assessment date.
    enum class Due { Entertainment, Advertising, Groundwater } due = Due::Entertainment;
    bool monthPicker = true;
    // The place list: districts (KEC, shown by NMKEC) or streets (KODE,
    // shown by NMJLN); none.
    enum class Place { District, Street, None } place = Place::District;
    // The kind box: the taxpayer's mode ("O") or the advertising kind; none.
    enum class Kind { Mode, Advertising, None } kind = Kind::Mode;
    bool entryDateFilter = true;
    bool taxpayerFilter = false; // "Nopok NPWPD"
    bool resetButton = true;
    QString assessedCaption = QStringLiteral("Tgl. Cetak SKPD");
    QString closeCaption = QStringLiteral("&Keluar");
    // The search by taxpayer says so when it finds nothing (and still opens
    // the grid), and the grid's entry date text is today.
    bool byTaxpayer = false;
};

// A candidate search of the issuing run: the period and filters, the start
// number ("No Nota"), the assessment and due dates; "&Cari" finds the
// candidates and hands them to the issuing grid, then closes.
//
// Named controls: `datetahun`, `datebulan`, `enomornota`,
// `cxLookupComboBox1` (with `lblnamajalan` for streets), `cxDateentryspt`,
// `cxDateentryskpt`, `KODE`, `enopok`, `cxCheckmanual`, `cxDateBatasSKPD`
// and the buttons `btcari`, `btreset`, `btkeluar`, each as far as the
// settings have it.
class AssessmentSearchWindow : public FloatingSearch {
    Q_OBJECT
public:
    explicit AssessmentSearchWindow(const AssessmentSearchSettings &settings, QWidget *parent = nullptr);

protected:
    bool runSearch() override;
    QWidget *showResult() override;

private:
    void buildForm();
    QWidget *buildFields();
    void fillPlaces();
    void proposeNumber();
    void proposeDueDate();
    CandidateFilter filter() const;

    AssessmentSearchSettings settings_;
    QDateEdit *year_ = nullptr;
    QDateEdit *month_ = nullptr;
    QLineEdit *number_ = nullptr;
    QComboBox *place_ = nullptr;
    QLabel *streetName_ = nullptr;
    DateBox *entered_ = nullptr;
    DateBox *assessed_ = nullptr;
    QComboBox *kind_ = nullptr;
    TaxpayerNumberBox *taxpayer_ = nullptr;
    QCheckBox *manual_ = nullptr;
    DateBox *due_ = nullptr;
    IssuingHandOver handOver_;
    Candidates found_;
};

// The four searches, under their window names.
class TfpenetapanHiburancari : public AssessmentSearchWindow {
    Q_OBJECT
public:
    explicit TfpenetapanHiburancari(QWidget *parent = nullptr);
};

class Tfpenetapanreklamecari : public AssessmentSearchWindow {
    Q_OBJECT
public:
    explicit Tfpenetapanreklamecari(QWidget *parent = nullptr);
};

class TfpenetapanABTcari : public AssessmentSearchWindow {
    Q_OBJECT
public:
    explicit TfpenetapanABTcari(QWidget *parent = nullptr);
};

class TfpenetapanABTcariv2 : public AssessmentSearchWindow {
    Q_OBJECT
public:
    explicit TfpenetapanABTcariv2(QWidget *parent = nullptr);
};
