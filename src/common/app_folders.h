#pragma once
#include <QString>

// The program folder: BELUNOR_HOME when set, else the executable's folder.
// conf.ini and "Outfile" live there.
QString programFolder();
QString confIniPath(const QString &programFolder);
// The data folder: key path of section koneksi in conf.ini, else the folder
// "Dataaplikasi" beside the program. A folder named only in another letter
// case (the office's files come from Windows) is found too.
QString dataFolder(const QString &programFolder);
// The folder's path as it exists on disk when it differs only in letter case
// from one that exists; the path itself otherwise.
QString resolveCaseInsensitive(const QString &path);
