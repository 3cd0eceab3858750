#pragma once

#include "common/ini_file.h"
#include "common/text_routines.h"

#include <QDir>
#include <QString>

// Writes the program folder's connection settings as the settings window
// stores them, the names turned as the program keeps them.
inline void writeConf(const QString &home, const QString &protocol, const QString &host, const QString &db,
                      const QString &user)
{
    const QString conf = QDir(home).filePath("conf.ini");
    WriteIni(conf, "koneksi", "protocol", protocol.toUtf8());
    WriteIni(conf, "koneksi", "hostname", InvertText(host.toUtf8()));
    WriteIni(conf, "koneksi", "databasename", InvertText(db.toUtf8()));
    WriteIni(conf, "koneksi", "username", InvertText(user.toUtf8()));
}
