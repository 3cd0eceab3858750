#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Copies the report templates the program ships into the "template" folder
// of a data folder, as a new installation has them.
inline void installShippedTemplates(const QString &dataFolder)
{
    const QDir shipped(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../templates")));
    const QDir target(QDir(dataFolder).filePath(QStringLiteral("template")));
    QDir().mkpath(target.path());
    for (const QString &file : shipped.entryList({QStringLiteral("*.fr3")}, QDir::Files))
        QFile::copy(shipped.filePath(file), target.filePath(file));
}
