#pragma once
#include "report/report_dataset.h"
#include "report/report_document.h"
#include "report/report_layout.h"

#include <QDateTime>
#include <QString>

#include <memory>

class ReportPreview;
class QWidget;

// The dot-matrix file of the small prints, written into the Outfile folder.
inline const QString kSmallPrintFileName = QStringLiteral("nota.prn");

struct ReportOptions {
    QDateTime now; // [Date] and [Time]: the server clock; invalid means the workstation's
    // Past these a report stops with a message (see LayoutOptions).
    int maxPages = LayoutOptions().maxPages;
    qint64 maxPageBytes = LayoutOptions().maxPageBytes;
};

// A report laid out and ready for the preview, the printer, PDF or the
// dot-matrix file.
struct PreparedReport {
    std::shared_ptr<const ReportDocument> document; // null when nothing can be printed
    QString error;                                  // why not, for a message box
    bool templateMissing = false;                   // printed in the default layout
    QString templateName;
    QString templatePath;

    bool ok() const { return document != nullptr; }
    // For the status bar: names a missing template and, once each, the
    // template's faces printed in a system substitute; empty otherwise.
    QString statusText() const;
};

// Reads <data folder>/template/<name> and lays it out over the bound row
// sets. A missing file gives the default layout (templateMissing is set);
// a refused name or a damaged file gives an error and no document. The
// document's log (expressions printed empty, skipped objects) also goes to
// the logging category "belunor.report" (shown when enabled).
PreparedReport prepareReport(const QString &dataFolder, const QString &templateName, const ReportBindings &bindings,
                             const ReportOptions &options = {});

// The print step of the printing windows: prepares the report and opens the
// preview window over its pages (window-modal, deleted when closed). An
// error is shown in a message box and gives null. `outcome`, when given,
// receives the prepared report (for the status bar).
ReportPreview *showReport(const QString &dataFolder, const QString &templateName, const ReportBindings &bindings,
                          QWidget *parent = nullptr, PreparedReport *outcome = nullptr,
                          const ReportOptions &options = {});

// The small dot-matrix print: prepares the report and writes its plain text
// to filePath (the "nota.prn" file in the Outfile folder). Writing errors
// are returned in the result's error, and the document is kept.
PreparedReport writeSmallPrint(const QString &dataFolder, const QString &templateName, const ReportBindings &bindings,
                               const QString &filePath, const ReportOptions &options = {});
