/*
 * Finds the program folder, its conf.ini and the data folder. dataFolder() reads the configured
 * path, takes it against the given folder and only then has resolveCaseInsensitive() match it to
 * the names on disk.
 */
#include "common/app_folders.h"

#include "common/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programFolder()
{
    const QString home = qEnvironmentVariable("BELUNOR_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString confIniPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("conf.ini"));
}

QString resolveCaseInsensitive(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    // Parents come first, since a folder can be listed only under its real name. For
    // /srv/DATA/Hotel with /srv/data/hotel on disk, this gives /srv/data and the loop then finds
    // hotel. The recursion stops at the first parent that exists.
    const QString parent = resolveCaseInsensitive(info.path());
    const QDir dir(parent);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QDir(parent).filePath(info.fileName());
}

QString dataFolder(const QString &folder)
{
    QString configured = QString::fromUtf8(ReadIni(confIniPath(folder), "koneksi", "path")).trimmed();
    // conf.ini files written on Windows separate folders with backslashes
    configured.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A lone "/" is kept, as it is the root.
    while (configured.size() > 1 && configured.endsWith(QLatin1Char('/')))
        configured.chop(1);
    const QString path = configured.isEmpty()
        ? QDir(folder).filePath(QStringLiteral("Dataaplikasi"))
        : QDir(folder).filePath(configured); // a relative path is taken against the program folder
    return resolveCaseInsensitive(QDir::cleanPath(path));
}
