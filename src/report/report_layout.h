#pragma once
#include "report/report_dataset.h"
#include "report/report_document.h"
#include "report/template_model.h"

#include <QDateTime>

struct LayoutOptions {
    // The moment [Date] and [Time] show; the database server's clock in the
    // program, pinned in tests. Invalid: the workstation's clock.
    QDateTime now;
    // A report past either limit stops with a message instead of taking the
    // workstation's memory: its pages, and the memory the report takes.
    int maxPages = 20000;
    qint64 maxPageBytes = qint64(512) * 1024 * 1024;
    // The process's heap before the template was read (heapInUse()), so its
    // objects count too; -1: the heap when the layout starts.
    qint64 heapBefore = -1;
};

// Lays a template out over its bound row sets, once, into pages.
// Expressions that cannot be evaluated print empty and are named in the
// document's log.
ReportDocument layoutReport(const ReportTemplate &report, const ReportBindings &bindings,
                            const LayoutOptions &options = {});
