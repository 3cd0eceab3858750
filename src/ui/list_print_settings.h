#pragma once
#include "db/list_query.h"
#include "ui/criteria_fields.h"
#include "ui/dataset_grid_model.h"
#include "ui/report_job.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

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
    // The header fields of a print, from the criteria of the last search and
    // the letter boxes of the window.
    std::function<QList<ReportJob::Field>(const Criteria &search, const QWidget *window)> header = {};
};
