#pragma once
#include <QString>

// Where the program keeps its files: the program folder, the data folder
// named in conf.ini, and the "Outfile" folder.

// The program folder: the environment variable BELUNOR_HOME when set, else
// the folder of the executable.
QString programFolder();

// The path itself when it exists; otherwise the same path with every name
// that is missing as written replaced by an existing entry of its folder that
// differs only in letter case (the office's folders come from a
// case-insensitive file system). Names without such an entry stay as written.
QString findIgnoringCase(const QString &path);

// The data folder: key `path` of section `koneksi` in conf.ini of the program
// folder, or "Dataaplikasi" beside the program when the file, section or key
// is missing or the value is empty. A relative value counts from the program
// folder; backslashes are taken as separators.
QString dataFolderFromConf(const QString &programFolder);

// Creates "Outfile" in the program folder when it is missing (one level).
// A failure is ignored: nothing at start-up depends on the folder.
void ensureOutfileFolder(const QString &programFolder);
