#pragma once
#include "ui/entry_panels.h"

class DateBox;
class NumberBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class PeriodYearBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The controls of the payment window under the names the menu and the tests
// address: the search part "Validasi Penyetoran" and the payment part shown
// once a lookup found the record.
struct PaymentWindowControls {
    EntryFrame frame;        // lblnamaform, btsimpan, btkeluar
    QLabel *table = nullptr; // lblnmtabel, hidden: the tax table the menu sets

    // search
    PeriodYearBox *year = nullptr;      // edtahun, two digits or four
    QLineEdit *month = nullptr;         // edbulan
    QCheckBox *daily = nullptr;         // cxhari
    QLabel *dayCaption = nullptr;       // Label15 "Tanggal"
    QLineEdit *day = nullptr;           // datehari
    QComboBox *kind = nullptr;          // cxComboBox1
    TaxpayerNumberBox *nopok = nullptr; // enopok
    QPushButton *enter = nullptr;       // btnenter "Enter >>"

    // payment part
    QGroupBox *payment = nullptr; // grpPenyetoran
    QLabel *name = nullptr;
    QLabel *address = nullptr;
    QLabel *accountCode = nullptr;
    QLabel *accountName = nullptr;
    DateBox *returnDate = nullptr; // "Tanggal SPT"
    DateBox *returnDue = nullptr;  // "Batas"
    QLabel *returnNumber = nullptr;
    NumberBox *returnInterest = nullptr;
    NumberBox *returnTax = nullptr;
    DateBox *letterDate = nullptr; // "Tanggal STPD"
    QLabel *letterNumber = nullptr;
    NumberBox *letterInterest = nullptr;
    NumberBox *letterPenalty = nullptr;
    NumberBox *letterAmount = nullptr;
    DateBox *underpaymentDate = nullptr; // "Tanggal SKPDKB"
    QLabel *underpaymentNumber = nullptr;
    NumberBox *underpaymentInterest = nullptr;
    NumberBox *underpaymentPenalty = nullptr;
    NumberBox *underpaymentAmount = nullptr;
    QComboBox *place = nullptr;       // "Tempat Setor", B or K
    DateBox *depositDate = nullptr;   // "Tanggal Setor"
    NumberBox *interest = nullptr;    // "Bunga"
    NumberBox *penalty = nullptr;     // "Denda"
    NumberBox *principal = nullptr;   // "Pajak"
    NumberBox *total = nullptr;       // "Total Setoran"
    QLineEdit *nossp = nullptr;       // "Nomor SSPD"
    QLineEdit *nosstp = nullptr;      // "Nomor SSSPD STP"
    QLineEdit *noskb = nullptr;       // "Nomor SSPDKB"
    DateBox *entryDate = nullptr;     // "Tanggal Entry SSPD"
    QComboBox *printChoice = nullptr; // "Cetak", without items
    DateBox *penaltyDate = nullptr;   // "Tanggal Hitungan Denda"
    QLabel *alreadyExists = nullptr;  // "File Already Exists"

    QPushButton *reprint = nullptr; // btcetak "&Cetak SSPD Pajak"

    // advertising payments
    QLabel *monthCaption = nullptr; // "Bulan"
    QSpinBox *location = nullptr;   // cxSpinEdit1 "Lokasi Ke", added by the advertising windows
};

PaymentWindowControls buildPaymentWindow(QWidget *window);
