#pragma once
#include "payments/deposit_slip.h"

#include "ui/list_print_window.h"

class DateBox;
class QComboBox;
class QLabel;

// "Form Cetak STS Harian": the deposit slips of a deposit day
// `DateTimePicker2`. The tax accounts `DBLookupComboBox2` (code in
// `cxDBLabel1`) and the other-revenue accounts `DBLookupComboBox1` (code in
// `cxDBLabel2`) are those with receipts on the day, rebuilt whenever another
// day is committed. "&Cetak STS Pajak" (`cxButton2`) and "&Cetak STS Denda"
// (`cxButton1`) print the chosen account's total. A print window of the list
// skeleton.
class TFormCetakSTSHarian : public ListPrintWindow {
    Q_OBJECT
public:
    explicit TFormCetakSTSHarian(QWidget *parent = nullptr);

private:
    struct AccountList {
        SlipKind kind;
        QComboBox *box;
        QLabel *code;
        QList<SlipAccount> accounts;
    };
    static ListPrintSettings listSettings();
    void buildBoxes();
    void rebuildLists();
    bool print(AccountList &list);
    static void showCode(AccountList &list);

    DateBox *day_;
    AccountList tax_;
    AccountList penalty_;
};
