#pragma once
#include "corrections/correction_search.h"
#include "ui/floating_search.h"

#include <QStringList>

#include <optional>

class DateBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class CorrectionGrid;

// What makes one correction search: its window name, the tax kinds it
// offers, whether it keeps only records with an SKPDKB, and the grid its
// result goes to.
struct CorrectionSearchSettings {
    const char *objectName;
    QStringList kinds;
    bool underpaymentOnly = false;
    QString gridName;
};

// The correction search ("Pencarian Data Pendataan"): the operator chooses a
// tax kind and any filters; "&Cari" hands the filter to the correction grid,
// which runs it and shows the rows, and the search closes. The window floats
// centred above the main window, which waits while it is open. The right
// "admin" 7 is checked again when the search runs.
//
// Named controls: `DBLookupComboBox1` (tax kind), `nomor`, `lookjenis`,
// `lookgol`, `cxCheckBox1` with `DateTimePicker1`, `nama`, `lookkec`,
// `lookkel`, `namabu`, `lookkecbu`, `lookkelbu`, `cxDateEdit1`, and the
// buttons `btcari` ("&Cari") and `btkeluar` ("&Keluar").
class CorrectionSearchWindow : public FloatingSearch {
    Q_OBJECT
public:
    explicit CorrectionSearchWindow(CorrectionSearchSettings settings, QWidget *parent = nullptr);

protected:
    // "&Cari": the grid runs the filter; false, after a message, when it cannot.
    bool runSearch() override;
    QWidget *showResult() override;

private:
    // What the fields ask for; none after a message naming what is wrong.
    std::optional<CorrectionFilter> filter();
    void buildForm();
    void fillLists();

    CorrectionSearchSettings settings_;
    QComboBox *kind_ = nullptr;
    QLineEdit *nomor_ = nullptr;
    QComboBox *receipt_ = nullptr;
    QComboBox *group_ = nullptr;
    QCheckBox *periodOn_ = nullptr;
    QDateEdit *period_ = nullptr;
    QLineEdit *ownerName_ = nullptr;
    QComboBox *ownerDistrict_ = nullptr;
    QComboBox *ownerSubDistrict_ = nullptr;
    QLineEdit *businessName_ = nullptr;
    QComboBox *businessDistrict_ = nullptr;
    QComboBox *businessSubDistrict_ = nullptr;
    DateBox *entryDate_ = nullptr;
    CorrectionGrid *grid_ = nullptr;
};

// "Menu Edit Super Admin": the search that leads to the correction grid.
class Tfadminpenghapusancari : public CorrectionSearchWindow {
    Q_OBJECT
public:
    explicit Tfadminpenghapusancari(QWidget *parent = nullptr);
};

// "Pembatalan Pembayaran SKPDKB": the search of records with an SKPDKB.
class TfadminpenghapusanSKPDKBcari : public CorrectionSearchWindow {
    Q_OBJECT
public:
    explicit TfadminpenghapusanSKPDKBcari(QWidget *parent = nullptr);
};
