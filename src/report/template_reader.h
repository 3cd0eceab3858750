#pragma once
#include "report/template_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct TemplateReadResult {
    std::optional<ReportTemplate> report; // empty when the file cannot be used
    QString error;                        // why, in the operator's words
    QStringList warnings;                 // what was skipped
};

// Reads the banded XML of a .fr3 template. Unknown elements and attributes
// are ignored by the engine but kept in each item's source, so the layout
// editor saves them unchanged; objects with impossible geometry are skipped
// with a warning (and kept the same way), and scripts are never run. A file that is not a well-formed report gives
// an error, never a crash.
TemplateReadResult readTemplate(const QByteArray &xml, const QString &name);
TemplateReadResult readTemplateFile(const QString &path);

// Files larger than this are refused.
constexpr qint64 kMaxTemplateBytes = 32 * 1024 * 1024;
