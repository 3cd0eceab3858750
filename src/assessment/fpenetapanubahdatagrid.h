#pragma once
#include "assessment/issued_search.h"
#include "ui/search_grid_window.h"

class AssessmentCancelPanel;
class AssessmentEditPanel;
class IssuedGridModel;
class QTableView;

// The grid of the edit and cancel windows ("Data Penetapan "): the issued
// records a search found. The operator focuses a row and edits its number and
// dates in the panel "Edit Data SKPD", or cancels its assessment (and, when
// asked, deletes the record) in the panel "Pembatalan SKPD". A panel works on
// the record it was opened for, by row id, whichever row has the focus later.
//
// Named controls: the grid `cxGrid1TableView1`, the buttons `cxButton3`
// ("Cari", disabled: the grid is made by a search), `btedit`, `btbatal`,
// `cxButton2` ("&Keluar"), and the panels `pnledit`, `pnlbatal`.
class TFPenetapanUbahDatagrid : public SearchGridWindow {
    Q_OBJECT
public:
    explicit TFPenetapanUbahDatagrid(QWidget *parent = nullptr);

    void showRecords(const QString &table, const IssuedRecords &records, bool manual);
    IssuedGridModel *model() const { return model_; }

private:
    void buildForm();
    int focusedRow() const;
    void editClick();
    void processEditClick();
    void cancelClick();
    void processCancelClick();

    QString table_;
    IssuedGridModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    AssessmentEditPanel *editPanel_ = nullptr;
    AssessmentCancelPanel *cancelPanel_ = nullptr;
    qint64 editing_ = 0;    // the record the edit panel was opened for
    qint64 cancelling_ = 0; // the record the cancel panel was opened for
};

// Opens the grid over the records of a search (one grid at a time, refilled
// by every search) and brings it to the front.
TFPenetapanUbahDatagrid *openEditGrid(const QString &table, const IssuedRecords &records, bool manual);
