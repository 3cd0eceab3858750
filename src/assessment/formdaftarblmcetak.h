#pragma once
#include <QWidget>

class QDateEdit;
class TaxpayerNumberBox;

// The list of groundwater records of a year with a return entered but no
// assessment yet ("Form SKPD belum Cetak"), optionally of one taxpayer.
// Closing hides the window: the next call shows it with its last entries.
//
// Named controls: `Edit13` ("Nopok NPWP"), `Datetahun` ("Tahun pajak") and
// the buttons `btcetak` ("&Cetak") and `btkeluar` ("&Keluar").
class TFormdaftarblmcetak : public QWidget {
    Q_OBJECT
public:
    explicit TFormdaftarblmcetak(QWidget *parent = nullptr);

private:
    void btcetakClick();

    TaxpayerNumberBox *taxpayer_ = nullptr;
    QDateEdit *year_ = nullptr;
};
