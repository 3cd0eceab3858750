#pragma once
#include <QWidget>

class DateBox;
class NumberBox;
class QLineEdit;
class QPlainTextEdit;

// "Form Entry Setoran BG": the covering letter of a tax paid with a bank
// giro. The operator types who pays, on which account, with which giro of
// which bank and how much; "&Cetak Kartu" prints the letter "SuratBG".
// Entering the remark appends the giro's description to it.
class TFormEntrySetoranBG : public QWidget {
    Q_OBJECT
public:
    explicit TFormEntrySetoranBG(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct GiroLetter typed() const;
    void print();

    QLineEdit *account_;     // cxMaskEdit2
    QLineEdit *taxpayer_;    // NamaWp
    QLineEdit *bank_;        // NmBank
    QLineEdit *giroNumber_;  // NoBG
    DateBox *giroDate_;      // TGLBG
    NumberBox *amount_;      // Jmlsetoran
    QPlainTextEdit *remark_; // Keterangan
};
