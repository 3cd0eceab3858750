#pragma once
#include "db/list_query.h"
#include "ui/criteria_fields.h"
#include "ui/dataset_grid_model.h"
#include "ui/report_job.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// A statement that depends on the criteria of a search: a table chosen by
// the tax kind (from the fixed map), years bound as values.
using QueryForCriteria = std::function<ListQuery(const Criteria &search)>;
// The header fields of a print, from the criteria of the last search and the
// letter boxes of the window.
using HeaderForCriteria = std::function<QList<ReportJob::Field>(const Criteria &search, const QWidget *window)>;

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
    // Set: replaces the window's header for this print.
    HeaderForCriteria header = {};
    // Counts of the printed rows, each as a one-row dataset of its own.
    QList<ReportJob::Count> counts = {};
    // Set: when the print finds no row, this message and nothing printed.
    QString emptyMessage = {};
    // Set: a message box after the print succeeded.
    QString doneMessage = {};
    bool inLetterPanel = false; // its button stands in the letter panel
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

// Everything that makes one list window: its name and caption, criteria, the
// fixed statement, the grid's columns and the buttons. A window of this
// shape is a value of this struct and a ListPrintWindow over it.
struct ListPrintSettings {
    const char *objectName;
    QString title;
    QList<CriteriaField> criteria;
    QList<LetterField> letterFields = {};
    ListQuery query;
    // Set: the statement is built from the criteria of each search (and
    // `query` is not used).
    QueryForCriteria queryFor = {};
    QString table; // whose column types decide how the grid shows numbers
    QList<GridColumn> columns;
    QString rowIdField = QStringLiteral("id");
    QString keyField = QStringLiteral("NOPOK");
    QList<ListAction> actions;
    HeaderForCriteria header = {};
    LetterPanel letterPanel = {};
    bool tickAll = true; // "Centang Semua" shown
};
