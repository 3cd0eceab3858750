#pragma once
#include "reports/control_book_settings.h"
#include "ui/list_print_window.h"

class BookLookups;
struct BookChoices;
struct BookHeader;
struct TaxKindHeading;
class DateBox;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;

// The control-book window and its members (control_book_settings.h), a print
// window of the list skeleton: a tax kind, a period year (and month),
// district, street, assessment method and, in the control book, a taxpayer
// and for advertising the SKPD group. The print ("&Cetak") hands the book to
// the preview grid and the window closes after it; a print refused with a
// message leaves the window as it was. Nothing is written to the database.
//
// Named controls: `Edit13` (year), `Edit14` (month), the lists of
// lookup_lists.h (`DBLookupComboBox1` .. `DBLookupComboBox4`), `Edit16`
// (method), `edtnopok` (taxpayer), the group `GroupBox1` with `cxCheckTahun`,
// `DateTimePicker3`, `cxCheckBulan`, `DateTimePicker1`, `DateTimePicker2` and
// `cxDateEdit1` (cut-off), the hidden marker `lblpenanda` that "Buku Kendali
// SKPD" sets, the hidden server date `dateentryspt`, and the buttons
// `cxButton1` "&Cetak", `btreset` "&Print Kecil" (disabled) and `btkeluar`
// "&Keluar".
class ControlBookWindow : public ListPrintWindow {
    Q_OBJECT
public:
    explicit ControlBookWindow(const ControlBookSettings &settings, QWidget *parent = nullptr);

    // The template a print would use now.
    QString templateName() const;

    // "&Cetak": true when the book went to the preview grid.
    bool print();
    // One of the member's own prints: true when the book was shown.
    bool print(const BookPrint &print);

    // The window heights without and with the SKPD group.
    static constexpr int kHeight = 332;
    static constexpr int kHeightWithSkpd = 462;

private:
    QWidget *buildBoxes();
    void kindChosen();
    bool advertisingShown() const;
    // The header both kinds of print share: the kind, when and by whom, the
    // year and the method chosen.
    BookHeader headerOf(const TaxKindHeading &kind, const BookChoices &choices) const;
    void setWindowHeight(int height);

    const ControlBookSettings &book_;
    BookLookups *lookups_;
    QLineEdit *year_ = nullptr;
    QLineEdit *month_ = nullptr;
    QLineEdit *method_ = nullptr;
    QLineEdit *taxpayer_ = nullptr;
    QGroupBox *skpd_ = nullptr;
    QCheckBox *skpdYear_ = nullptr;
    QCheckBox *skpdMonths_ = nullptr;
    QDateEdit *skpdYearPicker_ = nullptr;
    QDateEdit *skpdMonthFrom_ = nullptr;
    QDateEdit *skpdMonthTo_ = nullptr;
    DateBox *cutOff_ = nullptr;
    QLabel *marker_ = nullptr;
    QDateEdit *today_ = nullptr;
};

// The members under their window names.
class TFormcetakBukukendali : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakBukukendali()
        : ControlBookWindow(controlBookSettings())
    {
    }
};

class TFormcetakRealisasiTunggakan : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakRealisasiTunggakan()
        : ControlBookWindow(arrearsRealisationSettings())
    {
    }
};

class TFormcetakRealisasiPembukuan : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakRealisasiPembukuan()
        : ControlBookWindow(receiptsRealisationSettings())
    {
    }
};
