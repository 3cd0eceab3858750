#pragma once
#include <QWidget>

class DatasetGridModel;
class DatasetGridView;
class QAbstractItemModel;
class QAbstractItemView;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QTableView;
class QVBoxLayout;

// The result grid of a search, the window a FloatingSearch opens: the rows
// the search found above a bar of buttons, "&Keluar" (`cxButton2`) last. A
// grid gives its view and model and its own buttons; the base lays them
// out, offers "Cari" (`cxButton3`, opening the search again) and the note
// `lblkosong` over a view without rows, and empties the status line when
// the window closes. The search finds the open grid or opens a new one
// (`showSearchResult` in shell/dispatch_window.h) and marks it with the
// rights the search was opened under.
class SearchGridWindow : public QWidget {
    Q_OBJECT
public:
    SearchGridWindow(const QString &name, const QString &title, QWidget *parent);

protected:
    // The grid, taking the room above the buttons: a view, or a stack of views.
    void setGrid(QWidget *grid);
    // A table view over a model the window fills itself, set as the grid:
    // its rows alternate and its columns fit every new fill.
    QTableView *setTableGrid(QTableView *view, const char *name, QAbstractItemModel *model);
    // Controls between the grid and the buttons (a window's panels).
    void addBelowGrid(QLayout *controls);

    // A button of the bar, left to right in the order added.
    QPushButton *addButton(const char *name, const QString &caption);
    // "Cari", which runs reopenSearch; disabled where only the search makes the grid.
    QPushButton *addSearchButton(bool enabled = true);
    // Opens the search that made this grid again; by default nothing.
    virtual void reopenSearch() {}

    // `lblkosong` over the view while its model shows no rows (or it has none).
    void addEmptyNote(QAbstractItemView *view);
    // The note follows the rows of a model newly shown in that view.
    void followRows(const QAbstractItemModel *model);
    // Shows a new model in a dataset view and frees the one it replaces; the
    // note follows the new one.
    void replaceGridModel(DatasetGridView *view, DatasetGridModel *model);

    // The office's cream-striped rows of the tax data grids.
    static void paintCreamRows(QTableView *view);

    void closeEvent(QCloseEvent *event) override;

private:
    void updateEmptyNote();

    QVBoxLayout *layout_ = nullptr;
    QHBoxLayout *buttons_ = nullptr;
    QPushButton *keluar_ = nullptr;
    QAbstractItemView *emptyView_ = nullptr;
    QLabel *empty_ = nullptr;
};
