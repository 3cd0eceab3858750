#pragma once
#include "returns/fpendataancari_search.h"

#include <QWidget>

class DateBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The tax-data search ("Pencarian Data Pendataan"): the operator chooses a
// tax kind and any filters; "&Cari" runs the search over that kind's records
// in the data module's ZQpendataanview, shows the result grid and closes the
// search. The window floats above the main window, which stays disabled
// while the search is open.
//
// Named controls: the tax kind `DBLookupComboBox1`, `nomor`, `lookjenis`,
// `lookgol`, the period box `cxCheckBox1` with its month `DateTimePicker1`,
// the owner's `nama`, `lookkec`, `lookkel`, the business's `namabu`,
// `lookkecbu`, `lookkelbu`, the entry date `cxDateEdit1`, and the buttons
// `btcari` ("&Cari") and `btkeluar` ("&Keluar"). The lookups list names and
// keep codes, with an empty first entry for "not chosen".
class Tfpendataancari : public QWidget {
    Q_OBJECT
public:
    explicit Tfpendataancari(QWidget *parent = nullptr);
    ~Tfpendataancari() override;

    // What the fields hold.
    TaxDataFilter filter() const;

private:
    void buildForm();
    void fillLookups();
    void btcariClick();

    QComboBox *jenis_ = nullptr;
    QLineEdit *nomor_ = nullptr;
    QComboBox *lookjenis_ = nullptr;
    QComboBox *lookgol_ = nullptr;
    QCheckBox *masa_ = nullptr;
    QDateEdit *bulan_ = nullptr;
    QLineEdit *nama_ = nullptr;
    QComboBox *lookkec_ = nullptr;
    QComboBox *lookkel_ = nullptr;
    QLineEdit *namabu_ = nullptr;
    QComboBox *lookkecbu_ = nullptr;
    QComboBox *lookkelbu_ = nullptr;
    DateBox *tglEntri_ = nullptr;
};

// Opens the tax-data search, or brings the open one forward, after closing
// every other working window (the grid that asked included).
Tfpendataancari *BukaPencarianPendataan();
