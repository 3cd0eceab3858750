#pragma once
#include <QString>

// Where a template name leads inside the data folder.
struct TemplateLookup {
    enum class Status { Found, Missing, Refused };
    Status status = Status::Missing;
    QString path;  // the file to read (Found), or where it was looked for (Missing)
    QString error; // why a name was refused
};

// Looks up <data folder>/template/<name>. A name without an extension gets
// ".fr3"; when the exact file is missing, a file whose name differs only in
// letter case is used (the office's templates come from a case-insensitive
// file system), and the same holds for the "template" folder. A name that
// holds a path separator or ".." is refused: template names are file names.
TemplateLookup findTemplate(const QString &dataFolder, const QString &templateName);

// The name a template is shown under: its file name without ".fr3".
QString templateTitle(const QString &templateName);
