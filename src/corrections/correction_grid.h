#pragma once
#include "corrections/correction_removals.h"
#include "corrections/correction_search.h"
#include "ui/search_grid_window.h"

#include <QList>
#include <QString>

class DatasetGridView;
class QPushButton;

// One removal button of a correction grid. The question comes first; a
// removal with a confirmation tells its refusal (when there is one) before
// asking that second question.
struct RemovalButton {
    const char *name; // object name
    QString caption;
    Removal removal;
    QString question;
    QString confirmation = {};
    QString (*refusal)(const QString &table, const QVariant &id) = nullptr;
};

struct CorrectionGridSettings {
    const char *objectName;
    QList<RemovalButton> removals;
};

// The correction grid ("Data Pendaftaran WP/WR"): the records a correction
// search found, in the data module's ZQpendataanview. For the current row it
// offers the removals the enabling rule allows (each asks first, runs the
// removal and reads the rows again), "Ubah Data" (the record's entry
// window), "Cari" (the ordinary tax-data search) and "&Keluar". The removal
// buttons stay disabled until the rule has run on a current row.
//
// Named controls: the grid `gridpendaftaran` with `lblkosong` over an empty
// result, `cxButton3` ("Cari"), `btnedit` ("Ubah Data"), the removal buttons
// and `cxButton2` ("&Keluar").
class CorrectionGrid : public SearchGridWindow {
    Q_OBJECT
public:
    explicit CorrectionGrid(CorrectionGridSettings settings, QWidget *parent = nullptr);

    // Runs the search of the filter and shows its rows, the first current.
    // Throws DbError; nothing is shown then.
    void showSearch(const CorrectionFilter &filter);
    DatasetGridView *grid() const { return grid_; }

    // Asks, re-checks the rule and runs the removal on the current row.
    void remove(Removal removal);

protected:
    void reopenSearch() override;

private:
    void remove(const RemovalButton &button);
    void buildForm();
    void showRows();
    void applyRule();
    QVariant currentId() const;
    QVariant currentVersion() const;                   // the row_version the chosen row was shown with
    QVariant currentField(const QString &field) const; // of the chosen row, as shown

    CorrectionGridSettings settings_;
    CorrectionFilter filter_;
    QString table_;
    DatasetGridView *grid_ = nullptr;
    QList<QPushButton *> removalButtons_;
};

// The correction grid of "Menu Edit Super Admin".
class Tfadminpenghapusangrid : public CorrectionGrid {
    Q_OBJECT
public:
    explicit Tfadminpenghapusangrid(QWidget *parent = nullptr);
};

// The SKPDKB cancellation grid: the records with an SKPDKB that the SKPDKB
// search found, with the removals of their SKPDKB side.
class TfadminpenghapusanSKPDKBgrid : public CorrectionGrid {
    Q_OBJECT
public:
    explicit TfadminpenghapusanSKPDKBgrid(QWidget *parent = nullptr);
};
