#pragma once
#include "report/freportprintgrid.h"
#include "report/report_dataset.h"
#include "report/report_window_host.h"
#include "ui/report_job.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVariant>

class Dataset;
class QStandardItemModel;
class Tfreportprintgrid;

// The main window's report row sets, under the names the templates bind:
// ZQreport "frxDBDataset1", ZQvreport "frxDBvDataset" (one header row),
// ZQvreport2 "frxDBvDataset2" (the amount in words), ZQreport2
// "frxDBDataset4", ZQreport3 "frxDBDataset5", ZQreportdetail
// "frxDBDatasetDetail". The row queries run on conn_record; the header and
// the words are plain values, never SQL text. A list's print hands its rows
// over read and packed instead of the row queries (setPrinted).
class MainReports : public QObject {
    Q_OBJECT
public:
    MainReports();
    ~MainReports() override;

    Dataset *ZQreport;
    Dataset *ZQreport2;
    Dataset *ZQreport3;
    Dataset *ZQreportdetail;

    using Field = QPair<QString, QVariant>;
    // The one header row of ZQvreport: its fields in order, with their values.
    void setHeader(const QList<Field> &fields);
    // The one row of ZQvreport2: the column "terbilang".
    void setTerbilang(const QString &words);
    // The words of every report row, keyed by a field of those rows: a
    // template prints them beside each row through a detail band of
    // ZQvreport2 linked by that key; the first row stands for the one-row form.
    void setTerbilangRows(const QString &keyField, const QList<QPair<QVariant, QString>> &rows);
    QAbstractItemModel *ZQvreport() const;
    QAbstractItemModel *ZQvreport2() const;

    // The rows of a list's print, read once and packed (report_jobs::readRows),
    // bound as ZQreport and as its counts' row sets in place of the row
    // queries, which are closed. They stay until the next print, a row
    // query opens, or the window they are handed to (shownBy) closes.
    void setPrinted(const ReportJob &job, ReportJobRows rows);
    void shownBy(QObject *window);
    // Closes the row queries and lets the printed rows go.
    void closeRows();

    // Every row set that holds something, under its template name.
    ReportModels models() const;
    ReportBindings bindings() const;

private:
    void releasePrinted();
    QAbstractItemModel *printedModel(const QString &name) const;

    QStandardItemModel *header_;
    QStandardItemModel *words_;
    QPointer<QObject> printed_; // owns the printed rows' models
    ReportModels printedModels_;
};

// The program's one set of report row sets.
MainReports &mainReports();

// The main window's side of the report windows: its window registry, MDI
// area, data and Outfile folders, current template, status bar and the
// server clock.
ReportWindowHost mainReportHost();

// The print step of the printing windows: lays out the template over the
// main report row sets and shows the preview. A missing template prints the
// default layout and the status bar says so. Returns false when nothing
// could be printed (the message has been shown).
bool CetakLaporan(const QString &templateName, QWidget *parent = nullptr);

// Hands ZQreport to the preview grid window, as the report windows do.
Tfreportprintgrid *TampilGridLaporan(const QString &templateName, const QString &keepWindow = {},
                                     bool showPrintCepat = false);

// The small dot-matrix print: writes the template's plain text to "nota.prn"
// in the Outfile folder and names the file in the status bar. Returns the
// file's path, or an empty string after showing why it failed.
QString CetakKecil(const QString &templateName);
