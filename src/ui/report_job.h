#pragma once
#include "db/list_query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

// One print of a list window, as a value: the template, the rows (the
// list's fixed statement under a structured filter, read when the job runs)
// and the header fields as values. The report side turns it into a preview,
// the preview grid, the small print or a spreadsheet.
struct ReportJob {
    enum class Output {
        Preview,     // the template over the rows, in the preview window
        PrintGrid,   // the rows in the preview grid ("freportprintgrid")
        SmallPrint,  // the template's plain text, written whole to "nota.prn" in the Outfile folder
        Spreadsheet, // the rows under their captions, written to filePath as .xlsx
    };
    using Field = QPair<QString, QVariant>;
    // The amount in words of each row: the whole-rupiah sum of the amount
    // fields, in words, beside the row's key ("frxDBvDataset2", columns
    // "terbilang" and the key field), so a detail band linked by the key
    // prints each row's own words.
    struct Words {
        QString keyField;
        QStringList amountFields;
    };
    // A count of the printed rows as a one-row dataset: all rows, or the
    // different values of one field.
    struct Count {
        QString dataset;
        QString field;
        QString distinctOf = {};
    };

    Output output = Output::Preview;
    QString templateName;
    ListQuery rows;
    ListFilter filter;
    QList<Field> header;
    std::optional<Words> words = {};
    QList<Count> counts = {};
    // Set: when no row is found, this message is shown and nothing printed.
    QString emptyMessage = {};
    // PrintGrid: the preview grid offers its "Print Cepat " button.
    bool showPrintCepat = false;
    // Spreadsheet: the file and the columns written (field, caption), in order.
    QString filePath;
    QList<QPair<QString, QString>> columns;
    // PrintGrid: the printing window that stays open behind the grid.
    QString keepWindow = {};
    // Rows printed under each row by a detail band ("frxDBDatasetDetail"),
    // tied to their row by the pairs (detail field, row field).
    struct Detail {
        QString dataset;
        ListQuery rows;
        ListFilter filter;
        QList<QPair<QString, QString>> link;
    };
    std::optional<Detail> detail = {};
};

// The rows of one print, read: the list's rows, then each count's and the
// detail's, in the job's order.
struct ReportJobRows {
    ListRows rows;
    QList<ListRows> counts = {};
    std::optional<ListRows> detail = {};
};

namespace report_jobs {

// Reads the job's row sets, each with one statement finished before this
// returns, so the report side only lays out what it is handed. Throws DbError.
ReportJobRows readRows(const ReportJob &job);

// The statement of a count over the job's rows, with the rows' placeholders.
QString countSql(const ReportJob &job, const ReportJob::Count &count);

// Runs the job through the installed handler; false when nothing was printed
// (the handler has shown why). Without a handler nothing is printed.
bool run(const ReportJob &job, QWidget *parent = nullptr);

// The program's main window installs the report side here; tests install
// their own to capture the jobs. An empty function removes it.
using Handler = std::function<bool(const ReportJob &, QWidget *)>;
void setHandler(Handler handler);
Handler handler();

// The words of each row, as (key, words), in the rows' order. `value` reads
// a field of a row.
QList<QPair<QVariant, QString>> rowWords(const ReportJob::Words &words, int rowCount,
                                         const std::function<QVariant(int row, const QString &field)> &value);

} // namespace report_jobs
