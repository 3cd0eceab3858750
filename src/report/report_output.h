#pragma once
#include "report/dot_matrix_text.h"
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
// Past the report's memory limit it gives nothing and sets `stopped`.
QByteArray reportRtf(const ReportDocument &document, QString *stopped = nullptr);
bool writeReportRtf(const ReportDocument &document, const QString &path, QString *error = nullptr);

// Every output stops with a message (in `error`) where writing would take
// the report past its memory limit (ReportDocument::maxBytes).

// Plain text for a dot-matrix printer: the report's bands and values laid
// out again on a grid of 10 characters per inch, or condensed 17.14 where
// the report's texts need it (dotMatrixPitch()) and then 8 lines to the
// inch, a text line for every 17 page pixels, without frames or lines, lines ended by CR LF, sheets separated
// by a form feed, in Latin-1 (src/report/dot_matrix_text.cpp holds its
// rules: values whole, labels wrapped at blanks, a blank between any two
// texts, sheets no longer than their paper, the page footer at the foot of
// the last sheet of its page). What it moved or broke is named in `log`,
// once per template object. Past the report's memory limit it gives
// nothing and sets `stopped`. The file written holds a condensed print
// between the printer's codes for it (SI ESC 0 ... ESC 2 DC2); the text
// given here does not.
QByteArray reportPlainText(const ReportDocument &document, QStringList *log = nullptr, QString *stopped = nullptr);
// The text at the given pitch, whatever the report's own would be.
QByteArray reportPlainTextAt(const ReportDocument &document, DotMatrixPitch pitch, QStringList *log = nullptr);
bool writeReportText(const ReportDocument &document, const QString &path, QString *error = nullptr,
                     QStringList *log = nullptr);
