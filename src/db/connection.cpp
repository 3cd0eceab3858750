#include "db/connection.h"

#include "common/ini_file.h"
#include "common/text_routines.h"
#include "db/db_error.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

QString readScrambled(const QString &confIni, const char *key)
{
    return QString::fromUtf8(InvertText(ReadIni(confIni, "koneksi", key)));
}

bool writeScrambled(const QString &confIni, const char *key, const QString &value)
{
    return WriteIni(confIni, "koneksi", key, InvertText(value.toUtf8()));
}

} // namespace

ConnectionSettings readConnectionSettings(const QString &confIni, const QString &programFolder,
                                          const QString &dataFolder)
{
    ConnectionSettings s;
    const QString protocol = QString::fromUtf8(ReadIni(confIni, "koneksi", "protocol")).trimmed();
    if (!protocol.isEmpty())
        s.protocol = protocol.toLower();
    s.hostname = readScrambled(confIni, "hostname");
    s.databasename = readScrambled(confIni, "databasename");
    s.username = readScrambled(confIni, "username");
    s.password = readScrambled(confIni, "password");
    bool ok = false;
    const int busySeconds = QString::fromUtf8(ReadIni(confIni, "koneksi", "busytimeout")).trimmed().toInt(&ok);
    if (ok && busySeconds >= 0)
        s.busyTimeoutMs = busySeconds * 1000;
    if (!s.isPostgres()) {
        if (s.databasename.isEmpty())
            s.databasename = QDir(dataFolder).filePath(QStringLiteral("belunor.db"));
        else if (QFileInfo(s.databasename).isRelative())
            s.databasename = QDir(programFolder).filePath(s.databasename);
    }
    return s;
}

bool writeConnectionSettings(const QString &confIni, const ConnectionSettings &s)
{
    return WriteIni(confIni, "koneksi", "protocol", s.protocol.toUtf8())
        && writeScrambled(confIni, "hostname", s.hostname)
        && writeScrambled(confIni, "databasename", s.databasename)
        && writeScrambled(confIni, "username", s.username)
        && writeScrambled(confIni, "password", s.password);
}

QString openConnection(const QString &name, const ConnectionSettings &s, bool createSqliteFile)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    if (!s.isPostgres() && s.protocol != QLatin1String("sqlite"))
        return QStringLiteral("Protokol database tidak dikenal: %1").arg(s.protocol);

    QSqlDatabase db = QSqlDatabase::addDatabase(s.isPostgres() ? QStringLiteral("QPSQL")
                                                               : QStringLiteral("QSQLITE"),
                                                name);
    if (s.isPostgres()) {
        QString host = s.hostname;
        const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            bool ok = false;
            const int port = host.mid(colon + 1).toInt(&ok);
            if (!ok)
                return QStringLiteral("Port database tidak sah: %1").arg(host.mid(colon + 1));
            db.setPort(port);
            host.truncate(colon);
        }
        db.setHostName(host);
        db.setDatabaseName(s.databasename);
        db.setUserName(s.username);
        db.setPassword(s.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        // Never create a database by opening it: a mistyped file name must fail.
        if (!createSqliteFile && !QFileInfo::exists(s.databasename))
            return QStringLiteral("File database tidak ditemukan: %1").arg(s.databasename);
        db.setDatabaseName(s.databasename);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(s.busyTimeoutMs));
    }
    if (!db.open())
        return driverMessage(db.lastError());
    if (!s.isPostgres()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    }
    return QString();
}

QString openConnections(const ConnectionSettings &settings)
{
    QString error = openConnection(kConnUser, settings);
    if (error.isEmpty())
        error = openConnection(kConnRecord, settings);
    return error;
}

void closeConnections()
{
    for (const QString &name : {kConnUser, kConnRecord}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

QSqlDatabase userDb() { return QSqlDatabase::database(kConnUser, false); }
QSqlDatabase recordDb() { return QSqlDatabase::database(kConnRecord, false); }
