/*
 * Turns a template name into a file path inside the data folder, with a status that tells found,
 * missing and refused apart. The trimmed name is checked first, so a refused one never reaches the
 * disk; then the folder and the file are each resolved without regard to letter case. The result
 * starts as missing and changes only on a refusal or a hit.
 */
#include "report/template_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kTemplateFolder = QStringLiteral("template");

// The entry of folder named `name`, matching letter case exactly first and
// then without regard to it; empty when there is none.
QString entryIgnoringCase(const QDir &folder, const QString &name, QDir::Filters filter)
{
    if (QFileInfo::exists(folder.filePath(name)))
        return name;
    const QStringList entries = folder.entryList(filter | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

// Gives the reason a name cannot be used; an empty text means it is accepted.
QString refusal(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Nama template laporan kosong");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("Nama template laporan tidak boleh memuat folder: %1").arg(name);
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("Nama template laporan tidak boleh memuat \"..\": %1").arg(name);
    if (name.contains(QChar(0)) || name.contains(QLatin1Char(':')))
        return QStringLiteral("Nama template laporan tidak sah: %1").arg(name);
    return {};
}

} // namespace

TemplateLookup findTemplate(const QString &dataFolder, const QString &templateName)
{
    TemplateLookup result;
    const QString name = templateName.trimmed();
    if (const QString why = refusal(name); !why.isEmpty()) {
        result.status = TemplateLookup::Status::Refused;
        result.error = why;
        return result;
    }
    // "nota" becomes "nota.fr3", while "nota.v2" already has a suffix and stays as it is.
    const QString fileName = QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".fr3") : name;

    const QDir data(dataFolder);
    QString folderName = entryIgnoringCase(data, kTemplateFolder, QDir::Dirs | QDir::NoDotAndDotDot);
    // The plain name stands in so that a missing result can still tell where the file was
    // expected.
    if (folderName.isEmpty())
        folderName = kTemplateFolder;
    const QDir folder(data.filePath(folderName));
    result.path = folder.filePath(fileName);

    const QString entry = entryIgnoringCase(folder, fileName, QDir::Files);
    // An exact match skips the entry filter, so a folder named like the template has to be ruled
    // out here.
    if (!entry.isEmpty() && QFileInfo(folder.filePath(entry)).isFile()) {
        result.status = TemplateLookup::Status::Found;
        result.path = folder.filePath(entry);
    }
    return result;
}

QString templateTitle(const QString &templateName)
{
    QString title = templateName.trimmed();
    if (title.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        title.chop(4);
    return title;
}
