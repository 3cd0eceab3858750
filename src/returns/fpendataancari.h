#pragma once
#include "returns/fpendataancari_search.h"

#include "ui/search_form.h"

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
class Tfpendataancari : public SearchForm {
    Q_OBJECT
public:
    explicit Tfpendataancari(QWidget *parent = nullptr);
    ~Tfpendataancari() override;

    // What the fields hold.
    TaxDataFilter filter() const;

protected:
    bool runSearch() override;
    QWidget *showResult() override;
};

// Opens the tax-data search, or brings the open one forward, after closing
// every other working window (the grid that asked included).
Tfpendataancari *BukaPencarianPendataan();
