#pragma once
#include "db/list_query.h"
#include "ui/criteria_fields.h"
#include "ui/dataset_grid_model.h"
#include "ui/office_texts.h"
#include "ui/report_job.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ListPrintWindow;
class QWidget;

// The header fields of a print, from the criteria of the last search and the
// window (its letter boxes, its rows and ticks).
using ListHeader = std::function<QList<ReportJob::Field>(const Criteria &search, const QWidget *window)>;
using HeaderForCriteria = ListHeader;
// A statement that depends on the criteria of a search: a table chosen by
// the tax kind (from the fixed map), years bound as values.
using QueryForCriteria = std::function<ListQuery(const Criteria &search)>;

// The rows a print sets under each of its rows (the terms of a plan under
// their record): its own statement, the column the print's ids or keys are
// bound into, and the pairs (detail field, row field) that tie them.
struct ListDetail {
    QString dataset;
    QueryForCriteria rowsFor;
    QString idColumn;
    QList<QPair<QString, QString>> link;
};

// One button of a list window's bottom bar (or of its letter panel): what it
// prints, from which rows.
struct ListAction {
    enum class Rows { Ticked, All };
    const char *button; // object name
    QString caption;
    ReportJob::Output output = ReportJob::Output::Preview;
    Rows rows = Rows::Ticked;
    QString templateName = {};
    // For the status bar after the print; "%1" is the number of rows shown.
    QString done = {};
    // Set: the statement this print reads instead of the window's. The search's
    // filter and the ticks apply to it, so it names the same columns.
    std::optional<ListQuery> printRows = {};
    std::optional<ReportJob::Words> words = {};
    // False: the button is shown disabled and does nothing.
    bool enabled = true;
    // The letter boxes that must be filled, checked in this order before
    // anything else (each box's own message).
    QStringList required = {};
    // Set: the print's own statement (grouped otherwise than the grid, say),
    // in place of the search's; it applies the criteria it needs itself, and
    // the ticked rows are bound by their ids into `idColumn`.
    QueryForCriteria rowsFor = {};
    QString idColumn = {};
    // Set: the template depends on the search (the tax kind's table, say).
    std::function<QString(const Criteria &search)> templateFor = {};
    // Set: this print's header instead of the window's.
    ListHeader header = {};
    // Counts of the printed rows, each as a one-row dataset of its own.
    QList<ReportJob::Count> counts = {};
    // Set: when the print finds no row, this message and nothing printed.
    QString emptyMessage = {};
    // PrintGrid: the preview grid offers its "Print Cepat " button.
    bool showPrintCepat = false;
    // Columns whose criteria this print leaves out.
    QStringList leavesOut = {};
    // Set: a message box after the print succeeded.
    QString doneMessage = {};
    bool inLetterPanel = false; // its button stands in the letter panel
    // Set: runs the job built for this button in place of the report side
    // (a book that reads its header in the same read as its rows).
    std::function<bool(const ReportJob &job, const Criteria &search, QWidget *window)> print = {};
    // PrintGrid: the window stays open behind the grid.
    bool keepsWindow = false;
    // The window closes once this print has succeeded.
    bool closesWindow = false;
    // Conditions of the search on the first column compare the second in
    // this print (the same date boxes read as another date of the record).
    QList<QPair<QString, QString>> comparesInstead = {};
    // True: the ticked rows stand for their keys (the settings' `keyField`):
    // the print's own rows are bound by the different keys into `idColumn`.
    bool byKey = false;
    std::optional<ListDetail> detail = {};
};

// A box of the letter panel: read when printing, never part of the search.
struct LetterField {
    enum class Kind {
        Text,   // free text
        Digits, // digits and commas only
        Date,   // a date box that may be empty
        Memo,   // several lines; the line breaks reach the print
    };
    const char *name;
    QString caption;
    Kind kind = Kind::Text;
    QString emptyMessage = {}; // shown when an action requires the box and it is empty
    QString preset = {};       // what the box holds when the window opens
    int maxLength = 50;
};

// The letter panel's group and, when it is hidden until asked for, the
// button of the bottom bar that shows it and the panel's own that hides it.
struct LetterPanel {
    const char *name = "grpsurat";
    QString title = QStringLiteral("Surat");
    const char *showButton = nullptr;
    QString showCaption = {};
    const char *hideButton = nullptr;
    QString hideCaption = {};
};

// A second, read-only grid under the list with the rows that belong to the
// focused row (the plan of a record), and the sums of some of its fields
// under it. `query` reads the focused row's fields through `row`.
struct FocusedRowGrid {
    const char *name;    // the grid's object name
    const char *dataset; // its query's name
    QString table;       // whose column types decide how numbers show
    QList<GridColumn> columns;
    QStringList sums = {};
    std::function<ListQuery(const Criteria &search, const std::function<QVariant(const QString &)> &row)> query = {};
};

// Everything that makes one list window: its name and caption, criteria, the
// fixed statement, the grid's columns and the buttons. A window of this
// shape is a value of this struct and a ListPrintWindow over it.
struct ListPrintSettings {
    const char *objectName;
    QString title;
    QList<CriteriaField> criteria;
    QList<LetterField> letterFields = {};
    ListQuery query = {};
    // Set: the statement for these criteria (the tax table of the chosen
    // kind, say) in place of `query`; nothing, after telling the operator
    // why, when they select no table.
    std::function<std::optional<ListQuery>(const Criteria &search, QWidget *window)> queryFor = {};
    QString table = {}; // whose column types decide how the grid shows numbers
    QList<GridColumn> columns = {};
    QString rowIdField = QStringLiteral("id");
    QString keyField = QStringLiteral("NOPOK");
    QList<ListAction> actions;
    // What "Cari" says when no row fits the criteria.
    QString notFound = office_texts::noDataFound();
    ListHeader header = {};
    LetterPanel letterPanel = {};
    bool tickAll = true; // "Centang Semua" shown
    // False: the rows come only from an opener (showRows); "Cari" stays disabled.
    bool searchable = true;
    // False: a print window without "Cari" and grid: each button reads the
    // criteria when pressed and prints every row they select.
    bool searchGrid = true;
    QString panelTitle = QStringLiteral("  Pilih Data Sumber  ");
    const char *closeButton = "cxButton4"; // null: no "&Keluar"
    // Set: called once the window is built, to link its boxes and buttons
    // (a tax kind that shows the fields it has and hides the others).
    std::function<void(ListPrintWindow &window)> link = {};
    std::optional<FocusedRowGrid> focusedRowGrid = {};
    // False: no tick column and no "Centang Semua"; prints take every row.
    bool ticks = true;
};
