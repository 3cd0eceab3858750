#pragma once
#include "report/report_dataset.h"
#include "report/template_model.h"

#include <QString>

// The plain layout printed when a template file is missing: the template's
// name as the title, the fields of the header row, the rows as a table with
// a header repeated on every page, and page numbers. Numeric columns are
// right-aligned; the page turns to landscape when the columns need it.
ReportTemplate defaultTemplate(const QString &title, const ReportBindings &bindings);
