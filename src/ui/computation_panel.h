#pragma once
#include <QList>

class DateBox;
class Dataset;
class FieldLink;
class NumberBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The computation panel of a monthly or daily tax record (cxGroupBox1):
// turnover, days, reduction percent, turnover period, tax, interest, the
// total to pay and the book-keeping marks.
struct ComputationPanel {
    // The return window's captions, or the shorter ones of the placeholder
    // ("Jumlah hari", "Tanggal Awal", "Tanggal Berakhir", "Pembukuan").
    enum class Captions { Return, Placeholder };

    NumberBox *dailyTurnover = nullptr;   // edbomsetharian, RPOMT
    NumberBox *days = nullptr;            // ejumlahhari, JUMHR
    NumberBox *monthlyTurnover = nullptr; // edbomsetbulanan, RPOMZ
    NumberBox *reduction = nullptr;       // edbkeringanan, PCRING
    DateBox *turnoverFrom = nullptr;      // cxDatetglomzawal
    DateBox *turnoverTo = nullptr;        // cxDatetglomzberakhir
    QComboBox *books = nullptr;           // BUKU
    QComboBox *cash = nullptr;            // KAS
    QComboBox *note = nullptr;            // NOTA
    NumberBox *tax = nullptr;             // cxDBCurrencyEdit1, PAJAK
    NumberBox *interest = nullptr;        // edbbungaspt, BUSPT
    NumberBox *total = nullptr;           // cxedtpajak, computed, never typed
    QGroupBox *group = nullptr;

    static ComputationPanel build(Captions captions);

    // Binds the boxes and the return number `noSpt` to the record's columns;
    // the links and the number boxes are added to the window's lists.
    void bind(Dataset *record, QLineEdit *noSpt, QList<FieldLink *> &links, QList<NumberBox *> &numbers) const;
};
