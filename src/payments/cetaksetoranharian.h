#pragma once
#include "ui/list_print_window.h"

class QComboBox;
class DateBox;
class QDateEdit;

// "Form Cetak Setoran Harian": the daily receipt book of a tax kind, for one
// deposit day (year `DateTimePicker2`, month `DateTimePicker1`, day
// `DateTimePicker3`) or a range of days (`DateTimePicker4` to
// `DateTimePicker5`), a print window of the list skeleton. Both groups
// choose the kind from one list (`DBLookupComboBox1`, `DBLookupComboBox2`):
// a choice in one is the choice of the other. "&Cetak" (`cxButton2`,
// `cxButton1`) shows the book and keeps the window open; "&Cetak Kecil"
// (`cxButton3`, `cxButton4`) writes the dot-matrix print and closes it.
class Tcetaksetoranharian : public ListPrintWindow {
    Q_OBJECT
public:
    explicit Tcetaksetoranharian(QWidget *parent = nullptr);

private:
    enum class Output { Preview, SmallPrint };
    static ListPrintSettings listSettings();
    QWidget *buildBoxes();
    void kindChosen(int index);
    bool printDay(Output output);
    bool printRange(Output output);
    bool print(const QDate &first, const QDate &last, Output output);

    QComboBox *dayKind_;
    QComboBox *rangeKind_;
    QDateEdit *year_;
    QDateEdit *month_;
    QDateEdit *day_;
    DateBox *first_;
    DateBox *last_;
};
