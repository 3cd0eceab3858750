#pragma once
#include "ui/list_print_window.h"

class DateBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// "Form Cetak Daftar Angsuran": the list of the instalment decisions of one
// tax kind made on a day (picked) or in a year, month or day (typed), for
// the records of one period year, in decision-number order.
//
// Named controls: `DBLookupComboBox1` ("Rekening"), `DateTimePicker2`
// ("Masa Pajak"), `DateTimePicker1` ("Tanggal Cetak"), `thetahun`,
// `bletahun`, `hretahun` and the buttons `cxButton2` ("&Cetak") and
// `btkeluar` ("&Keluar"). A print window of the list skeleton.
class TFormcetakdaftarAngsuran : public ListPrintWindow {
    Q_OBJECT
public:
    explicit TFormcetakdaftarAngsuran(QWidget *parent = nullptr);

private:
    static ListPrintSettings listSettings();
    void loadTaxKinds();
    bool print();

    QComboBox *taxKind_ = nullptr;
    QDateEdit *periodYear_ = nullptr;
    DateBox *printedOn_ = nullptr;
    QLineEdit *year_ = nullptr;
    QLineEdit *month_ = nullptr;
    QLineEdit *day_ = nullptr;
};
