#pragma once
#include "ui/search_grid_window.h"

#include <QVariant>

struct TaxpayerSearchMode;
class DatasetGridView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class GridColumnSizer;
class TaxpayerTickList;

// The result of the taxpayer search ("Data Pendaftaran WP/WR"). One grid
// with two views, one shown at a time: the result view over the data
// module's Qpendaftaranview, and the tick list of the card prints. From here
// the operator prints the register lists, the data cards and the
// confirmation letters, opens a taxpayer in the registration window, hands a
// number to the yearly view or goes back to the search.
//
// Named controls: the hidden marker `lblpenanda` (the search mode), the
// buttons `btcetak` (caption by mode), `btcari` ("&Pengukuhan WP"),
// `cxButton1` ("&Cetak Daftar Status"), `cxButton3` ("Cari"), `btnedit`
// ("Ubah Data") and `cxButton2` ("&Keluar"); the views `gridhasil` and
// `gridcentang`, and `lblkosong` over an empty result.
class Tfpendaftarangrid : public SearchGridWindow {
    Q_OBJECT
public:
    explicit Tfpendaftarangrid(QWidget *parent = nullptr);

    // What the search gives its result window: the mode in lblpenanda, the
    // print caption, the buttons of the mode and its view; the tick list is
    // filled from Qpendaftaranview. Throws DbError.
    void showResultOf(const TaxpayerSearchMode &mode);

    QString mode() const;
    bool showsTickList() const;
    TaxpayerTickList *tickList() const { return tickList_; }

protected:
    Tfpendaftarangrid(const QString &windowName, QWidget *parent);
    void reopenSearch() override;

private:
    void buildForm();
    void buildButtons();
    QVariant currentNopok() const;
    // The print buttons of the result: mode "3" hands the number to the
    // yearly view, the tick list prints the ticked rows, the result view the
    // whole result.
    void printOrHandBack(const QString &tickedTemplate, const QString &resultTemplate);

    void btcetakClick();
    void btcariClick();
    void cxButton1Click();
    void btneditClick();

    QLabel *lblpenanda_ = nullptr;
    QStackedWidget *views_ = nullptr;
    DatasetGridView *result_ = nullptr;
    QTableView *ticks_ = nullptr;
    TaxpayerTickList *tickList_ = nullptr;
    GridColumnSizer *ticksSizer_ = nullptr;
    QPushButton *btcetak_ = nullptr;
    QPushButton *btcari_ = nullptr;
    QPushButton *btnedit_ = nullptr;
};
