#pragma once
#include "register/data_card_query.h"

#include "ui/list_print_window.h"

class Dataset;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The data-card lists ("Cetak Kartu Data"): for one tax kind, the tax records
// of the registered taxpayers, optionally narrowed to a period, an entry date,
// a sub-kind, a district, a street, an assessment method and, for
// advertising, the advertising kind and size. "&Cetak" fills the main report
// row sets and opens the preview grid while this window stays open; "&Print
// Kecil" writes the same rows as the small dot-matrix print and closes the
// window. Nothing is written to the database.
//
// Named controls: the period `Edit13` (year), `Edit14` (month), `Edit15`
// (day); the tax kind `DBLookupComboBox1` over `ZQjenispajak` and the
// sub-kind `DBLookupComboBox2` over `ZQsubjenispajak` (which follows the
// chosen kind through :PEND, :PAD, :PJK and :AYT); the entry date `thetahun`,
// `bletahun`, `hretahun`; the district `DBLookupComboBox3`; the street
// `DBLookupComboBox4` with its label `Label5`; the method `Edit16`; the
// advertising kind `Edit17` with its labels `Label21`, `Label22`; the size
// class `ComboBox1`; the buttons `cxButton1` ("&Cetak"), `btreset` ("&Print
// Kecil") and `btkeluar` ("&Keluar", disabled); the hidden server date
// `dateentryspt`. The menu's entries replace the statements of the two kind
// lists; the lists follow. A print window of the list skeleton.
class TFormcetakkartudata : public ListPrintWindow {
    Q_OBJECT
public:
    explicit TFormcetakkartudata(QWidget *parent = nullptr);

    Dataset *ZQjenispajak() const { return kinds_; }
    Dataset *ZQsubjenispajak() const { return subKinds_; }

    // What the window would print with its current choices and texts.
    DataCardInput input() const;

private:
    static ListPrintSettings listSettings();
    QWidget *buildLayout();
    void openLists();
    void kindsOpened();
    void subKindsOpened();
    void followKind();
    void kindChosen(int index);
    void subKindChosen(int index);

    // "&Cetak" and "&Print Kecil"
    bool cxButton1Click();
    bool btresetClick();
    // Fills the main report rows and header; false after telling why not.
    bool prepare(DataCardQuery &query);

    Dataset *kinds_;
    Dataset *subKinds_;
    Dataset *districts_;
    Dataset *streets_;
    QLineEdit *periodYear_ = nullptr;
    QLineEdit *periodMonth_ = nullptr;
    QLineEdit *periodDay_ = nullptr;
    QLineEdit *entryYear_ = nullptr;
    QLineEdit *entryMonth_ = nullptr;
    QLineEdit *entryDay_ = nullptr;
    QComboBox *kind_ = nullptr;
    QComboBox *subKind_ = nullptr;
    QComboBox *district_ = nullptr;
    QComboBox *street_ = nullptr;
    QLineEdit *method_ = nullptr;
    QLineEdit *advertisingKind_ = nullptr;
    QComboBox *size_ = nullptr;
    QDateEdit *today_ = nullptr;
    bool following_ = false; // the sub-kind list is being reopened for the kind
};
