#pragma once
#include "ui/list_print_window.h"

class QDateEdit;
class TaxpayerNumberBox;

// The list of groundwater records of a year with a return entered but no
// assessment yet ("Form SKPD belum Cetak"), optionally of one taxpayer.
// Closing hides the window: the next call shows it with its last entries.
//
// Named controls: `Edit13` ("Nopok NPWP"), `Datetahun` ("Tahun pajak") and
// the buttons `btcetak` ("&Cetak") and `btkeluar` ("&Keluar"). A print
// window of the list skeleton.
class TFormdaftarblmcetak : public ListPrintWindow {
    Q_OBJECT
public:
    explicit TFormdaftarblmcetak(QWidget *parent = nullptr);

private:
    static ListPrintSettings listSettings();
    bool btcetakClick();

    TaxpayerNumberBox *taxpayer_ = nullptr;
    QDateEdit *year_ = nullptr;
};
