#pragma once
#include "ui/list_print_window.h"

class DatePicksBox;
class QLineEdit;

// "Form Cetak Surat Peringatan Reklame": the permit-expiry notice list. Picks
// advertising records by period, taxpayer, location, kind and end of display
// and prints them, ordered by the end of display, under a typed letter number.
// A print window of the list skeleton, as the permit reprint below.
class TFormcetakSuratPeringatanReklame : public ListPrintWindow {
    Q_OBJECT
public:
    explicit TFormcetakSuratPeringatanReklame(QWidget *parent = nullptr);

    // "&Cetak": true when the letters went to the report.
    bool cetak();

private:
    DatePicksBox *tglpajak_;
    QLineEdit *enopok_;
    QLineEdit *elokasi_;
    QLineEdit *ekode_;
    DatePicksBox *tglbatas_;
    QLineEdit *enomorsurat_;
};

// "Form Cetak Surat Izin Reklame": reprints the permits of the advertising
// records of a period and taxpayer.
class TFormcetakSuratIzinReklame : public ListPrintWindow {
    Q_OBJECT
public:
    explicit TFormcetakSuratIzinReklame(QWidget *parent = nullptr);

    // "&Cetak": true when the letters went to the report.
    bool cetak();

private:
    DatePicksBox *tglpajak_;
    QLineEdit *enopok_;
};
