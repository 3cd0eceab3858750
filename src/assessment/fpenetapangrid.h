#pragma once
#include "assessment/candidate_search.h"
#include "ui/search_grid_window.h"

#include <QDate>

class IssuingGridModel;
enum class IssuingPrint;
class QPushButton;
class QTableView;

// What a candidate search hands over to the issuing grid: the filter the
// grid reloads with, the run's numbers and dates, and the texts the prints
// of the run show in their header.
struct IssuingHandOver {
    CandidateFilter filter;
    int startNumber = 0;
    bool manual = false; // "Check List manual": rows arrive unticked
    QDate assessedOn;
    QDate dueOn;
    QString yearText;       // "yyyy"
    QString assessedOnText; // "dd MMMM yyyy"
    QString entryDateText;  // "dd MMMM yyyy", or empty
    QString placeText;      // the district's or the street's name
    QString kindText;       // the mode or kind letter
};

// The issuing grid ("Data Penetapan WP/WR"): the candidates of a search,
// ticked and numbered; "&Proses SKPD" issues the ticked rows in one run and
// shows the issued records, after which the prints are enabled. "Cari"
// opens the search of the table again.
//
// Named controls: the grid `cxGrid1TableView1` and the buttons `cxButton3`
// ("Cari"), `btcetak` ("&Proses SKPD"), `cxButton1` ("Cetak Nota"), `btcari`
// ("&Cetak Daftar"), `ctkskpd` ("&Cetak SKPD") and `cxButton2` ("&Keluar").
class Tfpenetapangrid : public SearchGridWindow {
    Q_OBJECT
public:
    explicit Tfpenetapangrid(QWidget *parent = nullptr);

    void showCandidates(const IssuingHandOver &handOver, const Candidates &candidates);
    const IssuingHandOver &handOver() const { return handOver_; }
    IssuingGridModel *model() const { return model_; }

protected:
    void reopenSearch() override;

private:
    void buildForm();
    void takeOutOfRun(qint64 id);
    void btcetakClick();
    void printClick(IssuingPrint print);

    IssuingHandOver handOver_;
    IssuingGridModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    QPushButton *process_ = nullptr;
    QList<QPushButton *> prints_;
};

// The window name of the candidate search of a tax table.
QString assessmentSearchOf(const QString &table);

// Opens the issuing grid over the search's candidates (a new grid for every
// search) and brings it to the front.
Tfpenetapangrid *openIssuingGrid(const IssuingHandOver &handOver, const Candidates &candidates);
