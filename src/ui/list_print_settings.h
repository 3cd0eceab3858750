#pragma once
#include "db/list_query.h"
#include "ui/criteria_fields.h"
#include "ui/dataset_grid_model.h"
#include "ui/report_job.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The header fields of a print, from the criteria of the last search and the
// window (its letter boxes, its rows and ticks).
using ListHeader = std::function<QList<ReportJob::Field>(const Criteria &search, const QWidget *window)>;

// One button of a list window's bottom bar: what it prints, from which rows.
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
    // Set: this print's header instead of the window's.
    ListHeader header = {};
};

// A box of the letter panel: read when printing, never part of the search.
struct LetterField {
    const char *name;
    QString caption;
    int maxLength = 50;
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
    QString table; // whose column types decide how the grid shows numbers
    QList<GridColumn> columns;
    QString rowIdField = QStringLiteral("id");
    QString keyField = QStringLiteral("NOPOK");
    QList<ListAction> actions;
    // What "Cari" says when no row fits the criteria.
    QString notFound = QStringLiteral("Data tidak ditemukan");
    ListHeader header = {};
    // False: the rows come only from an opener (showRows); "Cari" stays disabled.
    bool searchable = true;
};
