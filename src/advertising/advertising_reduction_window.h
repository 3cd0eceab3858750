#pragma once
#include "advertising/advertising_change_window.h"
#include "taxrecord/keringanan_history.h"

// What makes one advertising reduction window differ from another.
struct AdvertisingReductionSettings {
    AdvertisingWindowSettings window;
    // Which records the window may reduce, by their regulation stamp
    // TAHUN_PERDA.
    enum class Stamp {
        Not2016, // the older permanent window: a "2016" record goes to the 2016 window
        Only2016,
        Any, // the older incidental window
    } stamp = Stamp::Not2016;
    // The reduction keeps the amounts before the first reduction in
    // refhistkeringanan and shows the group "Pendataan Keringanan Pajak".
    bool keepsHistory = true;
};

// The reduction of an advertising tax record: only the percent and the
// account of an unpaid record change; HITUNG recomputes the tax and the save
// writes the record, its reduction history row and an audit row in one
// transaction. A key without a record starts a new record as the entry
// window does (the 2016 windows refuse it by its missing stamp).
class AdvertisingReductionWindow : public AdvertisingChangeWindow {
    Q_OBJECT
public:
    AdvertisingReductionWindow(const AdvertisingReductionSettings &settings, QWidget *parent = nullptr);

private:
    QWidget *buildReductionGroup();

    bool admitsRecord() override;
    void openForChange() override;
    void dropHistory() override;
    QList<QWidget *> changeInputs() const override;
    void taxComputed(const AdvertisingTax &tax) override;
    void showHistory() override;

    void save() override;
    void saveReduction();

    const AdvertisingReductionSettings &reduction_;
    ReductionHistory history_;

    QGroupBox *reductionGroup_ = nullptr;
    DateBox *tanggal_ = nullptr;
    QLineEdit *noReg_ = nullptr;
    QLineEdit *noSurat_ = nullptr;
    NumberBox *rpLama_ = nullptr;
    NumberBox *rpRing_ = nullptr;
    NumberBox *buBaru_ = nullptr;
    NumberBox *rpBaru_ = nullptr;
};
