#pragma once
#include "advertising/advertising_window.h"
#include "returns/keringanan_history.h"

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

// The reduction of an advertising tax record: the advertising entry window
// whose Processing opens an unpaid record (an assessed one too) with its
// object fields read-only, so that only the percent and the account change;
// HITUNG recomputes the tax and the save writes the record, its reduction
// history row and an audit row in one transaction. A paid record is shown
// and refused; the save then stays disabled until the next Processing.
class AdvertisingReductionWindow : public AdvertisingEntryWindow {
    Q_OBJECT
public:
    AdvertisingReductionWindow(const AdvertisingReductionSettings &settings, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildReductionGroup();

    void process() override;
    bool admitsRecord() override;
    void askToChange() override;
    void refuse(const QString &message);
    bool inputsAccepted() override;
    void taxComputed(const AdvertisingTax &tax) override;
    void showHistory();

    void save() override;
    void saveReduction();
    void disarm() override;
    void stateChanged() override;

    const AdvertisingReductionSettings &reduction_;
    ReductionHistory history_;
    // A paid record or a stamp of the other rule was refused: nothing can be
    // saved until the next Processing.
    bool refused_ = false;
    // An existing record has been opened for reduction: from then on the
    // object fields stay read-only, also for a record started new.
    bool objectsLocked_ = false;

    QGroupBox *reductionGroup_ = nullptr;
    DateBox *tanggal_ = nullptr;
    QLineEdit *noReg_ = nullptr;
    QLineEdit *noSurat_ = nullptr;
    NumberBox *rpLama_ = nullptr;
    NumberBox *rpRing_ = nullptr;
    NumberBox *buBaru_ = nullptr;
    NumberBox *rpBaru_ = nullptr;
};
