#pragma once
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The templates folder of the source tree. Its path comes from the build,
// not from __FILE__, which a compiler cache may leave relative.
inline QDir shippedTemplatesFolder()
{
    return QDir(QStringLiteral(BELUNOR_TEMPLATES_DIR));
}

// Copies the report templates the program ships into the "template" folder
// of a data folder, as a new installation has them: a copy an earlier run
// left there is replaced.
inline void installShippedTemplates(const QString &dataFolder)
{
    const QDir shipped = shippedTemplatesFolder();
    const QDir target(QDir(dataFolder).filePath(QStringLiteral("template")));
    QDir().mkpath(target.path());
    for (const QString &file : shipped.entryList({QStringLiteral("*.fr3")}, QDir::Files)) {
        QFile::remove(target.filePath(file));
        QFile::copy(shipped.filePath(file), target.filePath(file));
    }
}

// The layout's log less its notes that a number wider than its box was
// printed whole in a smaller font: what is left was dropped or cut.
inline QStringList layoutProblems(const QStringList &log)
{
    return QStringList(log).filter(QRegularExpression(QStringLiteral("^(?!Angka di )")));
}

// Every field a template names: `ds."FIELD"` in its texts, or a DataField.
inline QStringList fieldsNamed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << path.toStdString();
    QString xml = QString::fromUtf8(file.readAll());
    xml.replace(QStringLiteral("&#34;"), QStringLiteral("\"")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    static const QRegularExpression field(QStringLiteral(R"re(\."([^"\[\]<>]+)")re")),
        dataField(QStringLiteral(R"re(DataField="([^"]+)")re"));
    QStringList fields;
    for (const QRegularExpression *pattern : {&field, &dataField}) {
        for (auto it = pattern->globalMatch(xml); it.hasNext();)
            fields << it.next().captured(1);
    }
    fields.removeDuplicates();
    return fields;
}
