/*
 * Works out the program's folders. The program folder is the base from which conf.ini and the data
 * folder are found; the data path then goes through findIgnoringCase(), which climbs until a
 * folder exists and corrects the names on the way back down.
 */
#include "shell/program_folders.h"

#include "common/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programFolder()
{
    const QString home = qEnvironmentVariable("BELUNOR_HOME");
    const QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    return QDir(folder).absolutePath();
}

QString findIgnoringCase(const QString &path)
{
    const QFileInfo info(path);
    // These cases end the recursion; folders are listed only for a path that does not exist as
    // written.
    if (path.isEmpty() || info.exists() || info.isRoot())
        return path;
    // Resolve the folders above first: any of them may differ in case too.
    const QDir parent(findIgnoringCase(info.path()));
    const QStringList names = parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return parent.filePath(name);
    }
    return parent.filePath(info.fileName());
}

QString dataFolderFromConf(const QString &programFolder)
{
    const QDir program(programFolder);
    QString stored = QString::fromUtf8(ReadIni(program.filePath(QStringLiteral("conf.ini")), "koneksi", "path"));
    // Done before the path is joined and cleaned, so that "..\data" from /opt/app gives /opt/data.
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = stored.isEmpty() ? QStringLiteral("Dataaplikasi") : stored;
    return findIgnoringCase(QDir::cleanPath(program.filePath(folder)));
}

void ensureOutfileFolder(const QString &programFolder)
{
    QDir(programFolder).mkdir(QStringLiteral("Outfile"));
}
