#pragma once
#include "document_texts.h"
#include "report/report_document.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "shipped_templates.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The text of a laid-out print once written to PDF, as pdftotext reads it
// back in layout mode: what the taxpayer finally reads.
inline QString pdfTextOf(const ReportDocument &document)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing (scripts/packages.sh installs it)";
        return {};
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    QString error;
    EXPECT_TRUE(writeReportPdf(document, pdf, &error)) << error.toStdString();
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(60000));
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The print previews the windows opened, wherever they hang.
inline QList<ReportPreview *> openPreviews()
{
    QSet<ReportPreview *> found;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *preview = qobject_cast<ReportPreview *>(top))
            found.insert(preview);
        for (ReportPreview *preview : top->findChildren<ReportPreview *>())
            found.insert(preview);
    }
    return found.values();
}

// The text of what the windows printed: each open preview written to PDF and
// read back, laid out from its template without a complaint, then closed.
// The one-line texts its boxes cut short are added to `cutShort`.
inline QString previewedPdfText(QStringList *cutShort = nullptr)
{
    const QList<ReportPreview *> previews = openPreviews();
    EXPECT_FALSE(previews.isEmpty()) << "nothing was printed";
    QString text;
    for (ReportPreview *preview : previews) {
        const ReportDocument &document = preview->document();
        const QStringList problems = layoutProblems(document.log);
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        text += pdfTextOf(document);
        if (cutShort)
            *cutShort += textsCutShort(document);
    }
    qDeleteAll(previews);
    return text;
}
