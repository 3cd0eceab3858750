#pragma once
#include "report/report_document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QPrinter;

// The outputs of a laid-out report. Each returns false and sets `error`
// (when given) with a message for the operator when it fails.

// A PDF file with one PDF page per report page.
bool writeReportPdf(const ReportDocument &document, const QString &path, QString *error = nullptr);

// Prints the pages the printer's range asks for (all when none is set).
bool printReport(const ReportDocument &document, QPrinter &printer, QString *error = nullptr);

// An .xlsx workbook with one sheet for the whole report: each text in the
// cell its position on the page gives (columns from the left edges of the
// texts, rows from their tops, page after page with a page break between),
// numbers as numbers, with the text's fill (or the band's under it) as the
// cell's background and the sides of its frame as the cell's borders.
bool writeReportXlsx(const ReportDocument &document, const QString &path, QString *error = nullptr);

// An RTF document with one section per page, each text in a frame at its
// place on the page, in its font, over the page's lines, fills and shapes as
// drawing objects and its barcodes, check boxes and pictures as PNG pictures.
QByteArray reportRtf(const ReportDocument &document);
bool writeReportRtf(const ReportDocument &document, const QString &path, QString *error = nullptr);

// Plain text for a dot-matrix printer: the texts of every page on a grid of
// 10 characters per inch and lines of 17 page pixels, without frames or
// lines, lines ended by CR LF, pages separated by a form feed, in Latin-1.
// A number, amount or date is never cut: a value wider than its field
// takes the blank space beside it, or else is written whole over its
// neighbour and named in `log`.
QByteArray reportPlainText(const ReportDocument &document, QStringList *log = nullptr);
bool writeReportText(const ReportDocument &document, const QString &path, QString *error = nullptr,
                     QStringList *log = nullptr);
