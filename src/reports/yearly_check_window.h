#pragma once
#include "reports/yearly_check_query.h"
#include "ui/list_print_window.h"

#include <QList>
#include <QString>

#include <optional>

class NumberBox;
class QLabel;
class QLineEdit;

// What makes one per-taxpayer yearly check: its names, the list and its
// totals, and the print.
struct YearlyCheckSettings {
    const char *objectName;
    QString caption;
    QString searchCaption; // of `cxButton2`, which lists
    bool taxpayerSearch;   // "Cari" (`cxButton5`) opens the taxpayer search in mode "3"
    ListQuery (*list)(const YearlyCheckKey &key);
    QString rowIdField;
    QList<GridColumn> columns;
    YearlyTotals (*totals)(const ListRows &rows);
    ListQuery (*report)(const YearlyCheckKey &key);
    // The payments check: the template follows the rows, the header names
    // the taxpayer, and nothing is printed without rows. Else the records
    // check: one template, the title and "JIN" in the header, and an empty
    // list printed before the message.
    bool paymentsPrint;
};

// The two checks.
const YearlyCheckSettings &yearlyPaymentsCheck(); // FormPembukuanPajakV2
const YearlyCheckSettings &yearlyRecordsCheck();  // FormPembukuanPajak

// The per-taxpayer yearly check: the list-and-print window with the kind
// `lookpajak`, the year `date1` and the number `enomor` (digits only; Enter
// lists), the taxpayer's name and address (`cxDBLabel1`, `cxDBLabel2`) and
// the four totals (`cxCurrencyEdit1` to `cxCurrencyEdit4`) under the list,
// "CETAK" (`cxButton3`), which prints what the boxes hold now, and for the
// payments check "Cari" (`cxButton5`).
class YearlyCheckWindow : public ListPrintWindow {
    Q_OBJECT
public:
    explicit YearlyCheckWindow(const YearlyCheckSettings &settings, QWidget *parent = nullptr);

    // "View" (or "Cari" of the records check): true when rows were found.
    bool view();
    // "CETAK": true when a report was shown.
    bool print();
    // "Cari": the taxpayer search in mode "3", this window staying open.
    void findTaxpayer();

private:
    // The key of what the boxes hold; none after a message.
    std::optional<YearlyCheckKey> keyNow();
    void showTaxpayer(qint64 nopok);
    void showTotals(const YearlyTotals &totals);

    const YearlyCheckSettings &check_;
    QLineEdit *number_ = nullptr; // enomor
    QLabel *name_;
    QLabel *address_;
    QList<NumberBox *> totals_;
};

class TFormPembukuanPajakV2 : public YearlyCheckWindow {
    Q_OBJECT
public:
    TFormPembukuanPajakV2()
        : YearlyCheckWindow(yearlyPaymentsCheck())
    {
    }
};

class TFormPembukuanPajak : public YearlyCheckWindow {
    Q_OBJECT
public:
    TFormPembukuanPajak()
        : YearlyCheckWindow(yearlyRecordsCheck())
    {
    }
};
