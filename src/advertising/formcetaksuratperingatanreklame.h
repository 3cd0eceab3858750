#pragma once
#include <QWidget>

class DatePicksBox;
class QLineEdit;
class QPushButton;

// "Form Cetak Surat Peringatan Reklame": the permit-expiry notice list. Picks
// advertising records by period, taxpayer, location, kind and end of display
// and prints them, ordered by the end of display, under a typed letter number.
class TFormcetakSuratPeringatanReklame : public QWidget {
    Q_OBJECT
public:
    explicit TFormcetakSuratPeringatanReklame(QWidget *parent = nullptr);

private:
    void cetak();

    DatePicksBox *tglpajak_;
    QLineEdit *enopok_;
    QLineEdit *elokasi_;
    QLineEdit *ekode_;
    DatePicksBox *tglbatas_;
    QLineEdit *enomorsurat_;
    QPushButton *btcetak_;
};

// "Form Cetak Surat Izin Reklame": reprints the permits of the advertising
// records of a period and taxpayer.
class TFormcetakSuratIzinReklame : public QWidget {
    Q_OBJECT
public:
    explicit TFormcetakSuratIzinReklame(QWidget *parent = nullptr);

private:
    void cetak();

    DatePicksBox *tglpajak_;
    QLineEdit *enopok_;
    QPushButton *btcetak_;
};
