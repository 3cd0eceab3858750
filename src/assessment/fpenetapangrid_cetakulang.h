#pragma once
#include "assessment/candidate_search.h"
#include "assessment/reprint_prints.h"
#include "ui/search_grid_window.h"

class IssuingGridModel;
class QTableView;

// The reprint grid ("Data Cetak Ulang Penetapan WP/WR"): the issued
// assessments a reprint search found, ticked and showing their numbers
// unless the search asked for a manual check list. It writes nothing: its
// buttons print the notes, lists and letters of the ticked rows, or of the
// whole result of the search ("semua"). The batch print of groundwater
// ("Data Cetak Mail Merge Penetapan") is the same grid with the list of the
// ticked rows and the notes and list of the whole result only.
//
// Named controls: the grid `cxGrid1TableView1` and the buttons `cxButton3`
// ("Cari", disabled), `cxButton1` ("Cetak Nota"), `btcari` ("&Cetak
// Daftar"), `ctkskpd` ("&Cetak SKPD"), `cxButton4` ("Cetak Nota semua"),
// `cxButton5` ("&Cetak SKPD semua"), `cxButton6` ("&Cetak daftar semua") and
// `cxButton2` ("&Keluar"), as far as the grid has them.
class ReprintGridWindow : public SearchGridWindow {
    Q_OBJECT
public:
    ReprintGridWindow(bool batchPrint, QWidget *parent = nullptr);

    void showResult(const ReprintHandOver &handOver, const Candidates &result);
    const ReprintHandOver &handOver() const { return handOver_; }
    IssuingGridModel *model() const { return model_; }

protected:
    void reopenSearch() override;

private:
    void buildForm(bool batchPrint);
    int monthColumn() const;
    void printClick(ReprintPrint print);

    ReprintHandOver handOver_;
    IssuingGridModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
};

class TfpenetapangridCetakulang : public ReprintGridWindow {
    Q_OBJECT
public:
    explicit TfpenetapangridCetakulang(QWidget *parent = nullptr);
};

class TfCetakpenetapangridMailmerge : public ReprintGridWindow {
    Q_OBJECT
public:
    explicit TfCetakpenetapangridMailmerge(QWidget *parent = nullptr);
};

// A new grid (of the batch print when the hand-over says so) over the
// result of a search, in front; a grid of that name still open is closed.
ReprintGridWindow *openReprintGrid(const ReprintHandOver &handOver, const Candidates &result);
