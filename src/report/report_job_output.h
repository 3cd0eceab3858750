#pragma once
#include "report/freportprintgrid.h"
#include "report/report_window_host.h"
#include "ui/report_job.h"

#include <QString>

class QAbstractItemModel;
class QStandardItemModel;
class QWidget;

// The report side of a list window's print: the job's rows go to the
// preview, the preview grid, the small print or a spreadsheet.

// Hands the job's rows, read by its caller (report_jobs::readRows), and its
// header on as row sets. False, after a message, when nothing was printed.
bool runReportJob(const ReportJob &job, ReportJobRows rows, const ReportWindowHost &host, QWidget *parent = nullptr);

// Hands row sets already read ("frxDBDataset1" the rows, "frxDBvDataset" the
// header) to the job's output. The small print goes whole to "nota.prn" in
// the Outfile folder; the status line names the file. A spreadsheet takes
// the job's columns under their captions, numbers as numbers.
bool handOverReportJob(const ReportJob &job, const ReportModels &models, const ReportWindowHost &host,
                       QWidget *parent = nullptr);

// Packed rows as a table model over them.
QAbstractItemModel *rowsModel(ListRows rows, QObject *parent);

// The job's header as the one-row set "frxDBvDataset" binds.
QStandardItemModel *headerModel(const QList<ReportJob::Field> &header, QObject *parent);
