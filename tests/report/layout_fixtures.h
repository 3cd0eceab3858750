/*
 * Builds small templates as XML text and lays them out, so that a test spells out just the bands
 * it is about. The output of memo() goes into band(), that into report(), and lay() reads the
 * result and fills it from bindings such as rowsOf(numbered(3)). The pieces are joined without
 * escaping, so callers write quotes and angle brackets in attribute values as character
 * references.
 */
#pragma once
// Templates built in a test from a few bands, and the pages laid out of them.
#include "report_fixtures.h"

#include "report/report_layout.h"
#include "report/template_reader.h"

#include <gtest/gtest.h>

namespace fixtures {

// A one-page template around the given bands; `ds` is bound directly.
inline QByteArray report(const QByteArray &bands, const QByteArray &datasets = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport>" + datasets
           + "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" LeftMargin=\"10\" "
             "RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\">"
           + bands + "</TfrxReportPage></TfrxReport>";
}

inline QByteArray memo(const QByteArray &text, const QByteArray &extra = {})
{
    // `extra` may not repeat an attribute given here, because XML forbids duplicates.
    return "<TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"400\" Height=\"18\" " + extra + " Text=\"" + text
           + "\"/>";
}

inline QByteArray band(const QByteArray &kind, const QByteArray &attrs, const QByteArray &content = {})
{
    return "<" + kind + " " + attrs + ">" + content + "</" + kind + ">";
}

inline ReportDocument lay(const QByteArray &xml, const ReportBindings &bindings)
{
    TemplateReadResult read = readTemplate(xml, QStringLiteral("uji"));
    // After a failed read the caller gets an empty document, so it should check for pages before
    // indexing them.
    EXPECT_TRUE(read.report.has_value()) << read.error.toStdString();
    if (!read.report)
        return {};
    // A fixed clock keeps printed dates and times the same on every run.
    return layoutReport(*read.report, bindings, {QDateTime(QDate(2024, 1, 5), QTime(9, 7, 3))});
}

inline ReportBindings rowsOf(std::shared_ptr<MemoryDataSet> rows)
{
    ReportBindings b;
    b.bind(QStringLiteral("ds"), std::move(rows));
    return b;
}

inline std::shared_ptr<MemoryDataSet> numbered(int n)
{
    // The values run from 1 to n, so their sum is n * (n + 1) / 2: 6 for three rows. Zero gives a
    // set with its column and no rows.
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"N"});
    for (int i = 1; i <= n; ++i)
        rows->addRow({i});
    return rows;
}

} // namespace fixtures
