#pragma once
#include "ui/list_print_settings.h"

#include <QWidget>

#include <functional>
#include <optional>

class CriteriaPanel;
class Dataset;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QTableView;
class TickedListModel;

// The search, tick and print window: the criteria panel, "Cari", a paged
// grid with the tick column and "Centang Semua", the letter boxes and a
// button per action. Every action uses the criteria of the last search (not
// what the boxes hold now), picks ticked rows by the record ids the grid
// keeps, and hands a report job to the report side.
//
// Named controls: `cxGroupBox1` (criteria), `cxButton2` "Cari", `grid`,
// `cek1` "Centang Semua", the letter panel and its boxes, the actions'
// buttons, `cxButton4` "&Keluar".
class ListPrintWindow : public QWidget {
    Q_OBJECT
public:
    explicit ListPrintWindow(ListPrintSettings settings, QWidget *parent = nullptr);
    ~ListPrintWindow() override;

    const ListPrintSettings &settings() const { return settings_; }
    Dataset *rows() const { return rows_; }
    TickedListModel *listModel() const { return model_; }
    QTableView *grid() const { return grid_; }
    // The criteria of the last search that found rows.
    const std::optional<Criteria> &lastSearch() const { return lastSearch_; }
    // The criteria panel.
    CriteriaPanel *criteria() const { return criteria_; }

    // A letter box's value as a print sends it: a text (a memo's with its
    // line breaks) or a date, null when the box is empty.
    static QVariant letterValue(const QWidget *window, const char *name);

    // Asks where to save a spreadsheet; empty: cancelled. The default is
    // the save dialog; tests replace it.
    std::function<QString(const QString &suggested)> chooseSaveFile;

    // "Cari": true when rows were found.
    bool search();
    // Shows the rows of that search, as "Cari" does with the boxes' criteria;
    // an opener fills a window that cannot search this way.
    bool showRows(const Criteria &criteria);
    // Empties the grid, as a search that found nothing does.
    void clearRows();
    // Runs the action of that button; false when it was refused or failed.
    bool runAction(const ListAction &action);

protected:
    // Boxes of a window's own under the criteria fields, in the criteria
    // group (the book lists that menu entries fill by their query names);
    // that window's actions read them in their `print`.
    void addToCriteria(QWidget *boxes);
    // Boxes of a window's own under the criteria group (a group of their own
    // with its prints). A window without criteria fields shows the group
    // only once boxes were added to it.
    void addBelowCriteria(QWidget *boxes);

private:
    QHBoxLayout *buildTop(QVBoxLayout *&panelButtons);
    void setUpGrid();
    QHBoxLayout *buildButtonBar(QVBoxLayout *panelButtons);
    void arrange(QHBoxLayout *top, QHBoxLayout *bottom);
    // The number of rows of the last search (counted once); 0 without one.
    int found();
    void showCount();
    std::optional<ReportJob> jobFor(const ListAction &action);
    // The criteria read now and their statement (print windows without a grid).
    bool searchNow();
    std::optional<ListQuery> statementFor(const Criteria &criteria);
    bool lettersFilled(const ListAction &action);
    QString exportPath();
    QWidget *letterPanel();
    // The focused row's own rows in the second grid; emptied when they
    // cannot be read (the error then goes to the operator).
    void showFocusedRows(int gridRow);
    QWidget *focusedRowGrid();

    ListPrintSettings settings_;
    CriteriaPanel *criteria_;
    Dataset *rows_;
    TickedListModel *model_;
    QTableView *grid_;
    QCheckBox *tickAll_;
    std::optional<Criteria> lastSearch_;
    ListQuery lastQuery_;
    Dataset *focusRows_ = nullptr;
    QLabel *focusSums_ = nullptr;
    QVBoxLayout *criteriaBox_ = nullptr;
    QWidget *criteriaGroup_ = nullptr;
    QVBoxLayout *layout_ = nullptr;
};
