#pragma once
#include "ui/search_grid_window.h"

class DatasetGridView;
class QPushButton;

// The result of the tax-data search ("Data Pendaftaran WP/WR"): the records
// of one tax kind with their taxpayers, in the data module's
// ZQpendataanview. From here the operator searches again ("Cari"), opens the
// chosen record in the entry window of its kind ("Ubah Data") or deletes it
// ("&Hapus Data").
//
// Named controls: the grid `gridpendaftaran` with `lblkosong` over an empty
// result, and the buttons `cxButton3` ("Cari"), `btnedit` ("Ubah Data"),
// `btnhapus` ("&Hapus Data") and `cxButton2` ("&Keluar").
class Tfpendataangrid : public SearchGridWindow {
    Q_OBJECT
public:
    explicit Tfpendataangrid(QWidget *parent = nullptr);

    // Shows the rows of the last search and their count in the status bar.
    void showResult();
    DatasetGridView *grid() const { return grid_; }

protected:
    void reopenSearch() override;

private:
    void buildForm();
    void showCount();
    void btnhapusClick();

    DatasetGridView *grid_ = nullptr;
    QPushButton *btnedit_ = nullptr;
};
