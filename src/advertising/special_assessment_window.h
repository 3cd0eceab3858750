#pragma once
#include "advertising/advertising_change_window.h"
#include "advertising/special_assessment_history.h"

// What makes the incidental special assessment window differ from the
// permanent one.
struct SpecialAssessmentSettings {
    AdvertisingWindowSettings window;
    bool incidental = false;
    QString letterTemplate; // "cetakskpdreklamekhusus.fr3"
};

// The special supplementary assessment of an advertising record: Processing
// opens an unpaid record (an assessed one too) with its history row
// prepared. HITUNG recomputes the tax by the older rule without floor and
// deducts what the taxpayer already paid; the save writes the record's new
// tax and assessment group, the history row and an audit row in one
// transaction; "&Cetak SKPD Khusus" prints the letter with the amount in
// words. A key without a record is refused.
class SpecialAssessmentWindow : public AdvertisingChangeWindow {
    Q_OBJECT
public:
    SpecialAssessmentWindow(const SpecialAssessmentSettings &settings, QWidget *parent = nullptr);

private:
    // building the controls (special_assessment_window_build.cpp)
    void buildSpecialControls();
    QWidget *buildAssessmentGroup();

    QString newRecordRefusal() const override;
    void openForChange() override;
    void paidRefused() override;
    void dropHistory() override;
    QList<QWidget *> changeInputs() const override;
    bool recompute() override;
    void showHistory() override;

    void save() override;
    bool assessmentFilled();
    void writeAssessment();
    void saveAssessment();
    void afterSaved() override;
    void printLetter();

    const SpecialAssessmentSettings &special_;
    SpecialAssessmentHistory history_;

    NumberBox *sudahBayar_ = nullptr;
    NumberBox *hasil_ = nullptr;
    NumberBox *shownPaid_ = nullptr;
    DateBox *tanggal_ = nullptr;
    QLineEdit *noReg_ = nullptr;
    QLineEdit *noSurat_ = nullptr;
    DateBox *jatuhTempo_ = nullptr;
    NumberBox *rpLama_ = nullptr;
    NumberBox *rpSudahBayar_ = nullptr;
    NumberBox *rpBaru_ = nullptr;
    NumberBox *buBaru_ = nullptr;
    QPushButton *cetakSkpd_ = nullptr;
};
