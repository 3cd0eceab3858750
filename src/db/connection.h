#pragma once
#include <QSqlDatabase>
#include <QString>

// The two connections every window works on: ZConnection1 serves the login,
// the rights and the operators window; conn_record serves everything else.
inline const QString kConnUser = QStringLiteral("ZConnection1");
inline const QString kConnRecord = QStringLiteral("conn_record");

// Connection values of conf.ini, section koneksi. The four values are stored
// scrambled (InvertText); protocol is "sqlite" (the default) or "postgresql";
// timeout (plain, seconds) bounds the wait for a PostgreSQL server.
struct ConnectionSettings {
    static constexpr int kDefaultConnectTimeout = 5;

    QString protocol = QStringLiteral("sqlite");
    QString hostname;     // PostgreSQL: host, optionally "host:port"
    QString databasename; // SQLite: the database file
    QString username;
    QString password;
    // How long a write waits for another workstation's write (SQLite's
    // busy timeout) or lock (PostgreSQL's lock timeout) before it gives up
    // with DbBusy (conf.ini: busytimeout, in seconds).
    int busyTimeoutMs = 5000;
    int connectTimeout = kDefaultConnectTimeout;

    bool isPostgres() const { return protocol.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0; }
};

// Reads the values from confIni. A relative SQLite file is taken against the
// program folder; without a name the database is "belunor.db" in dataFolder.
ConnectionSettings readConnectionSettings(const QString &confIni, const QString &programFolder,
                                          const QString &dataFolder);
// Writes the values back, scrambled; false when the file cannot be written.
bool writeConnectionSettings(const QString &confIni, const ConnectionSettings &settings);

// Opens (or reopens) a connection under the given name. Returns an empty
// string on success, else the operator's message (db_error_texts.h). Only
// init-db (forInitDb) may create a missing SQLite file, and open a database
// that does not hold the program's schema; otherwise such a database (an
// empty or foreign file, a server database never filled) is refused before
// anything is written to it. A created file and its new folders are the
// owner's only. A file that is not a database fails here, not at the first
// statement. A SQLite file or folder without write permission is opened
// read-only (see isReadOnlyConnection).
QString openConnection(const QString &name, const ConnectionSettings &settings, bool forInitDb = false);
// True when the connection was opened read-only: reading works, every write
// fails with a message saying so.
bool isReadOnlyConnection(const QSqlDatabase &db);
// The note for the operator about such a connection.
QString readOnlyNote(const QSqlDatabase &db);

// Opens both ZConnection1 and conn_record with the same values.
QString openConnections(const ConnectionSettings &settings);
void closeConnections();

QSqlDatabase userDb();   // ZConnection1
QSqlDatabase recordDb(); // conn_record
