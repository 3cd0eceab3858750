#include "db/connection.h"

#include "common/file_error_text.h"
#include "common/ini_file.h"
#include "common/quoted_text.h"
#include "common/text_routines.h"
#include "db/conf_ini_check.h"
#include "db/db_error.h"
#include "db/db_error_texts.h"
#include "db/migrations.h"
#include "db/postgres_cursor.h"
#include "db/postgres_read_ahead.h"
#include "db/sqlite_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>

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
    s.connectTimeout = connectTimeoutOf(confIni);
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
           && writeScrambled(confIni, "hostname", s.hostname) && writeScrambled(confIni, "databasename", s.databasename)
           && writeScrambled(confIni, "username", s.username) && writeScrambled(confIni, "password", s.password);
}

namespace {

const QString kSqliteReadOnly = QStringLiteral("QSQLITE_OPEN_READONLY");
const QString kImmutableQuery = QStringLiteral("immutable=1");

// Creates the missing folders of path one by one, each for the owner only.
bool makeOwnerOnlyFolders(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir();
    if (!makeOwnerOnlyFolders(info.absolutePath()))
        return false;
    // another set-up may make it at this moment
    return QDir().mkdir(info.absoluteFilePath(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
           || QFileInfo(info.absoluteFilePath()).isDir();
}

// A name written into conf.ini by hand, not scrambled, comes out of the
// unscrambling as bytes that are no text: unprintable characters or
// characters that could not be read at all.
bool looksGarbled(const QString &name)
{
    return std::any_of(name.begin(), name.end(),
                       [](QChar c) { return !c.isPrint() || c == QChar::ReplacementCharacter; });
}

QString garbledNameMessage(const QString &name)
{
    return QStringLiteral("Nama database di conf.ini tidak terbaca: %1\nNama itu tidak tersandi (mungkin ditulis "
                          "langsung di conf.ini). Tulis ulang nama database di jendela Pengaturan, lalu simpan.")
        .arg(quotedText(name));
}

// Why an existing-looking database file cannot be found: a folder on its way
// this user may not enter, or no such file.
QString missingFileMessage(const QString &file)
{
    for (QFileInfo folder(QFileInfo(file).absolutePath()); !folder.isRoot();
         folder = QFileInfo(folder.absolutePath())) {
        if (folder.exists() && (!folder.isReadable() || !folder.isExecutable()))
            return QStringLiteral("Folder %1 tidak dapat dibuka: tidak ada hak akses. File database: %2")
                .arg(quotedText(folder.absoluteFilePath()), quotedText(file));
    }
    return QStringLiteral("File database %1 tidak ditemukan. Buat database dengan perintah \"belunor init-db\", "
                          "atau periksa nama file %2.")
        .arg(quotedText(file), settingsWindowHint());
}

// The register is personal data: a new database file and its new folders
// are readable by their owner only (SQLite gives its -wal and -shm files the
// same permissions as the database).
QString prepareSqliteFile(const QString &file, bool create)
{
    if (QFileInfo::exists(file))
        return QString();
    if (!create)
        return missingFileMessage(file);
    const QString folder = QFileInfo(file).absolutePath();
    if (!makeOwnerOnlyFolders(folder))
        return QStringLiteral("Folder database %1 tidak dapat dibuat. Periksa bahwa foldernya dapat ditulis dan "
                              "tidak ada file bernama sama, atau pilih file database lain %2.")
            .arg(quotedText(folder), settingsWindowHint());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (QFileInfo::exists(file))
            return QString(); // made at this moment by another set-up: opened as it is
        return QStringLiteral("File database tidak dapat dibuat: %1\nRincian: %2")
            .arg(quotedText(file), writeFailureText(file, f.error()));
    }
    return QString(); // an empty file is an empty SQLite database
}

// A file or folder the program may not write is opened read-only, so that
// reading works and each write fails plainly. A file whose owner may not
// write it counts as read-only even for the superuser, who could otherwise
// write a file the office marked read-only.
bool sqliteFileIsReadOnly(const QString &file)
{
    const QFileInfo info(file);
    return !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)
           || !QFileInfo(info.absolutePath()).isWritable();
}

bool folderIsReadOnly(const QString &file)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    return !folder.isWritable() || !(folder.permissions() & QFileDevice::WriteOwner);
}

// SQLite reads a database in WAL mode through a -shm index made beside it.
// While another workstation has the file open, its index is there to read
// through, and a plain read-only connection sees what that workstation
// saves. Otherwise, in a folder this user (or, as for the file, its owner)
// may not write, the index cannot be made and the file is opened as
// immutable (by its URI): read as it stands at the login.
bool needsImmutableOpen(const QString &file)
{
    const QFileInfo index(file + QLatin1String("-shm"));
    const bool indexReadable = index.exists() && index.isReadable() && (index.permissions() & QFileDevice::ReadOwner)
                               && QFileInfo::exists(file + QLatin1String("-wal"));
    return folderIsReadOnly(file) && !indexReadable;
}

void setSqliteFile(QSqlDatabase &db, const QString &file, int busyTimeoutMs, bool immutable)
{
    QStringList options{QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs)};
    QString name = file;
    if (sqliteFileIsReadOnly(file)) {
        options << kSqliteReadOnly;
        if (immutable) {
            QUrl uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
            uri.setQuery(kImmutableQuery);
            name = uri.toString(QUrl::FullyEncoded);
            options << QStringLiteral("QSQLITE_OPEN_URI");
        }
    }
    db.setDatabaseName(name);
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

// SQLite opens any file lazily: read its catalogue once so that a file that
// is not a database fails at the connection with a message naming it. The
// journal mode is written into the file, so only into one of ours.
QString startSqliteSession(const QSqlDatabase &db, bool forInitDb)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
        return queryFailure(q);
    if (!forInitDb && !isProgramDatabase(db))
        return notProgramDatabaseMessage(db);
    if (!isReadOnlyConnection(db) && mayHoldProgramSchema(db))
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    addWalkMark(db); // a grid's steps mark the rows they pass
    return QString();
}

// Host "name:port" into the connection; false for a port that is no number.
bool setPostgresServer(QSqlDatabase &db, const ConnectionSettings &s, QString &error)
{
    QString host = s.hostname;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int port = host.mid(colon + 1).toInt(&ok);
        if (!ok) {
            error = QStringLiteral("Port database tidak sah: %1").arg(host.mid(colon + 1));
            return false;
        }
        db.setPort(port);
        host.truncate(colon);
    }
    db.setHostName(host);
    db.setDatabaseName(s.databasename);
    db.setUserName(s.username);
    db.setPassword(s.password);
    // A server that takes the connection but never answers must not hold the
    // program for longer than the office allows.
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(s.connectTimeout));
    return true;
}

// The server's notices ("... already exists, skipping") are not for the
// operator; warnings and errors still come through. A wait for another
// workstation's lock (a row being saved, a numbering scope) is bounded as
// SQLite's busy timeout bounds it; PostgreSQL reads 0 as "no limit", so no
// wait at all becomes the shortest one. The pages a scan finds through an
// index are asked of the disk many at a time.
void startPostgresSession(const QSqlDatabase &db, int busyTimeoutMs)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_min_messages TO warning"));
    q.exec(QStringLiteral("SET lock_timeout = %1").arg(qMax(busyTimeoutMs, 1)));
    q.exec(QString::fromLatin1(postgresReadAhead(false)));
}

// Opens db and starts its session; the message of a failure, the connection
// closed again.
QString startConnection(QSqlDatabase &db, bool postgres, bool forInitDb, int busyTimeoutMs)
{
    if (!db.open())
        return explainDbError(db.lastError(), db);
    QString error;
    try {
        if (postgres) {
            startPostgresSession(db, busyTimeoutMs);
            error = forInitDb || isProgramDatabase(db) ? QString() : notProgramDatabaseMessage(db);
        } else {
            error = startSqliteSession(db, forInitDb);
        }
    } catch (const DbError &e) {
        error = e.message();
    }
    if (!error.isEmpty())
        db.close();
    return error;
}

} // namespace

QString openConnection(const QString &name, const ConnectionSettings &s, bool forInitDb)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    if (!s.isPostgres() && s.protocol != QLatin1String("sqlite"))
        return QStringLiteral("Protokol database tidak dikenal: %1").arg(s.protocol);
    // refused before anything is opened, so init-db makes no file of that name
    if (looksGarbled(s.databasename))
        return garbledNameMessage(s.databasename);

    QSqlDatabase db = QSqlDatabase::addDatabase(s.isPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                                name);
    QString error;
    if (s.isPostgres()) {
        if (!setPostgresServer(db, s, error))
            return error;
        error = startConnection(db, true, forInitDb, s.busyTimeoutMs);
    } else {
        // Never create a database by opening it: a mistyped file name must fail.
        error = prepareSqliteFile(s.databasename, forInitDb);
        if (!error.isEmpty())
            return error;
        const bool immutable = needsImmutableOpen(s.databasename);
        setSqliteFile(db, s.databasename, s.busyTimeoutMs, immutable);
        error = startConnection(db, false, forInitDb, s.busyTimeoutMs);
        // another workstation's index that this user may read but SQLite
        // cannot read through: the file is read as it stands instead
        if (!error.isEmpty() && !immutable && isReadOnlyConnection(db) && folderIsReadOnly(s.databasename)) {
            setSqliteFile(db, s.databasename, s.busyTimeoutMs, true);
            if (startConnection(db, false, forInitDb, s.busyTimeoutMs).isEmpty())
                error.clear();
        }
    }
    return error;
}

bool isReadOnlyConnection(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE") && db.connectOptions().contains(kSqliteReadOnly);
}

namespace {

// A read-only connection that reads the file as it stood at the login
// (immutable): what another workstation saves afterwards shows after the
// next login.
bool isReadAsAtLogin(const QSqlDatabase &db)
{
    return isReadOnlyConnection(db) && db.databaseName().endsWith(kImmutableQuery);
}

// Read as it stands, a file whose journal holds frames lacks the saves still
// in that journal: while another workstation has the file open, it saves into
// the journal, and the file gets them only at a checkpoint.
QString unreadJournalOf(const QSqlDatabase &db)
{
    const QString journal = QUrl(db.databaseName()).toLocalFile() + QLatin1String("-wal");
    return QFileInfo(journal).size() > 0 ? journal : QString();
}

} // namespace

QString readOnlyNote(const QSqlDatabase &db)
{
    QString note = QStringLiteral("Database hanya dapat dibaca (%1): data dapat dilihat, tetapi perubahan tidak dapat "
                                  "disimpan. Periksa hak tulis file dan foldernya.")
                       .arg(databaseWhere(db));
    if (!isReadAsAtLogin(db))
        return note;
    const QString journal = unreadJournalOf(db);
    if (!journal.isEmpty())
        note += QStringLiteral("\nFile jurnal database %1 tidak dapat dibaca: data yang tampil mungkin belum memuat "
                               "data yang terakhir disimpan komputer lain.")
                    .arg(quotedText(journal));
    else
        note += QStringLiteral("\nData yang tampil adalah data saat login: yang disimpan komputer lain sesudahnya "
                               "baru tampil setelah login ulang.");
    return note;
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
    PostgresCursor::endIdleSession();
    for (const QString &name : {kConnUser, kConnRecord}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

QSqlDatabase userDb()
{
    return QSqlDatabase::database(kConnUser, false);
}
QSqlDatabase recordDb()
{
    return QSqlDatabase::database(kConnRecord, false);
}
