#pragma once
#include "document_texts.h"
#include "pdf_text.h"
#include "report/report_engine.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shipped_templates.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The texts of the last print laid out through the template the program
// ships (not the default layout), with every expression evaluated.
inline QStringList shippedPrintTexts()
{
    QTemporaryDir dataFolder;
    EXPECT_TRUE(dataFolder.isValid());
    installShippedTemplates(dataFolder.path());
    const PreparedReport report = prepareReport(dataFolder.path(), loginState().NamaTemplate, mainReports().bindings());
    EXPECT_TRUE(report.ok()) << report.error.toStdString();
    EXPECT_FALSE(report.templateMissing) << loginState().NamaTemplate.toStdString();
    if (!report.document)
        return {};
    EXPECT_TRUE(report.document->log.isEmpty()) << report.document->log.join('\n').toStdString();
    return documentTexts(*report.document);
}

// Its text once written to PDF and read back.
inline QString shippedPrintPdfText()
{
    QTemporaryDir dataFolder;
    installShippedTemplates(dataFolder.path());
    const PreparedReport report = prepareReport(dataFolder.path(), loginState().NamaTemplate, mainReports().bindings());
    EXPECT_TRUE(report.ok()) << report.error.toStdString();
    EXPECT_FALSE(report.templateMissing) << loginState().NamaTemplate.toStdString();
    return report.document ? pdfTextOf(*report.document) : QString();
}

// Each of `expected` is one of the texts.
inline void expectPrinted(const QStringList &texts, const QStringList &expected)
{
    for (const QString &text : expected)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(" | ").toStdString();
}
