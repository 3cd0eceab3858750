#pragma once
#include "register/taxpayer_search.h"

#include "ui/search_form.h"

class QLabel;

// The taxpayer search ("Pencarian Data"): the one entry point to lists of
// the register. "&Cari" runs the search over wpr in the data module's
// Qpendaftaranview, opens the result window of the mode and closes the
// search. The hidden marker `lblpenanda`, set by the opener, holds the mode
// "0" to "4" (taxpayer_search_modes.h).
//
// The window floats above the main window, which stays disabled while the
// search is open. Named controls: `nomor`, `lookjenis`, `lookgol`, `lookbu`,
// `lookaktif`, the owner's `nama`, `lookkec`, `lookkel`, `alamat`, the
// business's `namabu`, `lookkecbu`, `lookkelbu`, `alamatbu`, and the buttons
// `btcari` ("&Cari"), `btkeluar` ("&Keluar") and `btreset` ("&Reset",
// always disabled). The lookups list code and name, with an empty first
// entry for "not chosen".
class Tfpendaftarancari : public SearchForm {
    Q_OBJECT
public:
    explicit Tfpendaftarancari(QWidget *parent = nullptr);
    ~Tfpendaftarancari() override;

    QString mode() const;
    void setMode(const QString &mode);
    // What the fields hold.
    TaxpayerFilter filter() const;

protected:
    bool runSearch() override;
    QWidget *showResult() override;

private:
    QLabel *lblpenanda_ = nullptr;
};

// Opens the taxpayer search, or brings the open one forward, with this mode.
// closeOthers: every other window but the main window closes first (the menu
// and the result windows' "Cari"); the yearly view opens it without closing
// itself.
Tfpendaftarancari *BukaPencarianWp(const QString &mode, bool closeOthers);
