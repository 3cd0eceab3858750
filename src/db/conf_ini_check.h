#pragma once
#include <QString>

// Checks of conf.ini before the program connects with it.

// Why conf.ini cannot be used, naming the file and what is missing, or an
// empty string. A missing file is fine (the defaults: SQLite in the data
// folder); a file that cannot be read, one without the section [koneksi]
// (empty or garbage) and a timeout that is no number of seconds are not.
QString confIniProblem(const QString &confIni);

// The key timeout of [koneksi] in seconds, or the default when it is missing
// or unusable.
int connectTimeoutOf(const QString &confIni);
