#pragma once
#include "report/report_dataset.h"
#include "report/report_document.h"
#include "report/template_model.h"

#include <QDateTime>

struct LayoutOptions {
    // The moment [Date] and [Time] show; the database server's clock in the
    // program, pinned in tests. Invalid: the workstation's clock.
    QDateTime now;
};

// Lays a template out over its bound row sets, once, into pages.
// Expressions that cannot be evaluated print empty and are named in the
// document's log.
ReportDocument layoutReport(const ReportTemplate &report, const ReportBindings &bindings,
                            const LayoutOptions &options = {});
