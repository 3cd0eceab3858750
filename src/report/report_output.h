#pragma once
#include "report/report_document.h"

#include <QByteArray>
#include <QString>

class QPrinter;

// The outputs of a laid-out report. Each returns false and sets `error`
// (when given) with a message for the operator when it fails.

// A PDF file with one PDF page per report page.
bool writeReportPdf(const ReportDocument &document, const QString &path, QString *error = nullptr);

// Prints the pages the printer's range asks for (all when none is set).
bool printReport(const ReportDocument &document, QPrinter &printer, QString *error = nullptr);

// Plain text for a dot-matrix printer: the texts of every page on a grid of
// 10 characters per inch and lines of 17 page pixels, without frames or
// lines, lines ended by CR LF, pages separated by a form feed, in Latin-1.
QByteArray reportPlainText(const ReportDocument &document);
bool writeReportText(const ReportDocument &document, const QString &path, QString *error = nullptr);
