/*
 * Turns a template name and bound row sets into a finished document, then opens it in the preview
 * window or writes it as plain text. Both outputs go through prepareReport, which finds the
 * template, reads it, lays it out and gathers the log. Its result carries either a document or an
 * error. The layout is complete before an output starts, so the outputs work on the pages and no
 * longer need the row sets.
 */
#include "report/report_engine.h"

#include "report/default_layout.h"
#include "report/report_fonts.h"
#include "report/report_layout.h"
#include "report/report_memory.h"
#include "report/report_messages.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "report/template_lookup.h"
#include "report/template_reader.h"

#include <QFontDatabase>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(reportLog, "belunor.report", QtWarningMsg) // enable with QT_LOGGING_RULES

// The template faces of a document printed in the system's substitute:
// neither they nor a face of their widths is installed. Each named once.
QStringList substitutedFaces(const ReportDocument &doc)
{
    QStringList faces;
    for (const FontSpec &font : doc.fonts) {
        // printedFamily gives the name back unchanged when neither the face nor its counterpart is
        // installed, so hasFamily fails just for those. With Liberation Sans installed and Arial
        // not, "Arial" resolves to "Liberation Sans" and stays off the list.
        if (!faces.contains(font.family, Qt::CaseInsensitive) && !QFontDatabase::hasFamily(printedFamily(font.family)))
            faces << font.family;
    }
    return faces;
}

void logDocument(const PreparedReport &report)
{
    if (!report.document)
        return;
    for (const QString &entry : report.document->log)
        qCInfo(reportLog).noquote() << report.templateName << ":" << entry;
}
} // namespace

QString PreparedReport::statusText() const
{
    QStringList notes;
    if (templateMissing) {
        notes << QStringLiteral("Template laporan \"%1\" tidak ditemukan; dicetak dengan tata letak bawaan")
                     .arg(templateName);
    }
    // A failed report has no document to take fonts from, and templateMissing is false then too,
    // so its status text is empty.
    const QStringList faces = document ? substitutedFaces(*document) : QStringList();
    if (!faces.isEmpty()) {
        notes << QStringLiteral("Huruf \"%1\" dari template tidak terpasang; dicetak dengan huruf pengganti sistem "
                                "dan lebarnya bisa berbeda")
                     .arg(faces.join(QStringLiteral("\", \"")));
    }
    return notes.join(QStringLiteral(". "));
}

PreparedReport prepareReport(const QString &dataFolder, const QString &templateName, const ReportBindings &bindings,
                             const ReportOptions &options)
{
    PreparedReport result;
    result.templateName = templateName;
    const TemplateLookup lookup = findTemplate(dataFolder, templateName);
    result.templatePath = lookup.path;
    // The heap is read before the template is loaded, so that the memory limit also counts the
    // template's own objects.
    const LayoutOptions layoutOptions{options.now, options.maxPages, options.maxPageBytes, heapInUse()};

    switch (lookup.status) {
    case TemplateLookup::Status::Refused: result.error = lookup.error; return result;
    case TemplateLookup::Status::Missing: {
        result.templateMissing = true;
        const ReportTemplate fallback = defaultTemplate(templateTitle(templateName), bindings);
        result.document = std::make_shared<ReportDocument>(layoutReport(fallback, bindings, layoutOptions));
        logDocument(result);
        return result;
    }
    case TemplateLookup::Status::Found: break;
    }
    TemplateReadResult read = readTemplateFile(lookup.path);
    if (!read.report) {
        result.error = QStringLiteral("%1\n%2").arg(read.error, lookup.path);
        return result;
    }
    // Must be set before the layout, which copies the name into the document's title.
    read.report->name = templateTitle(templateName);
    auto document = std::make_shared<ReportDocument>(layoutReport(*read.report, bindings, layoutOptions));
    // A layout that passes a limit comes back with its pages cleared and the reason in `stopped`.
    // With maxPages at 10, adding the 11th page ends it.
    if (!document->stopped.isEmpty()) {
        result.error = QStringLiteral("%1\n%2").arg(document->stopped, lookup.path);
        return result;
    }
    // The reader's warnings go first, in the order the work was done. This needs the document
    // while it is still non-const; the result holds it as const.
    document->log = read.warnings + document->log;
    result.document = std::move(document);
    logDocument(result);
    return result;
}

ReportPreview *showReport(const QString &dataFolder, const QString &templateName, const ReportBindings &bindings,
                          QWidget *parent, PreparedReport *outcome, const ReportOptions &options)
{
    PreparedReport prepared = prepareReport(dataFolder, templateName, bindings, options);
    // Copied before the check, so the caller receives the error as well as a success. The copy
    // shares the document with the preview.
    if (outcome)
        *outcome = prepared;
    if (!prepared.ok()) {
        showReportMessage(prepared.error, parent);
        return nullptr;
    }
    auto *preview = new ReportPreview(prepared.document, parent);
    preview->open();
    return preview;
}

PreparedReport writeSmallPrint(const QString &dataFolder, const QString &templateName, const ReportBindings &bindings,
                               const QString &filePath, const ReportOptions &options)
{
    PreparedReport prepared = prepareReport(dataFolder, templateName, bindings, options);
    QStringList log;
    // A failed write sets the error but leaves the document, so ok() stays true; callers have to
    // test `error` to learn whether the file was written.
    if (prepared.ok())
        writeReportText(*prepared.document, filePath, &prepared.error, &log);
    for (const QString &entry : log)
        qCInfo(reportLog).noquote() << prepared.templateName << ":" << entry;
    return prepared;
}
