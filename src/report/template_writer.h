#pragma once
#include "report/template_model.h"

#include <QByteArray>
#include <QString>

// Writes a template as the banded XML of a .fr3 file. Pages, bands and
// objects read from a file keep their element name, every attribute in its
// place and the children the engine does not interpret (scripts, variables,
// styles, hidden objects, barcodes' own content); only the values changed
// since reading are rewritten. Items made in the layout editor are written
// in full.
QByteArray writeTemplate(const ReportTemplate &report);

// Saves through a temporary file, so a failed save leaves the old file whole.
// Returns false with the reason in `error` (when given).
bool writeTemplateFile(const ReportTemplate &report, const QString &path, QString *error = nullptr);
