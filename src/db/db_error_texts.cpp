#include "db/db_error_texts.h"

#include "common/quoted_text.h"
#include "db/db_error.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QUrl>

namespace {

// %1 the SQLite file or the server (host:port), %2 the PostgreSQL database,
// %3 the connect timeout in seconds, %4 the error's code, %5 where the
// connection settings are changed.
struct Explanation {
    bool sqlite;         // the engine it belongs to
    int sqliteCode;      // primary SQLite result code, 0: match by text only
    const char *pattern; // in the driver's text, case-insensitive
    const char *text;
};

const Explanation kExplanations[] = {
    {true, 26, "not a database",
     "File %1 bukan database SQLite atau sudah rusak. Periksa file database yang dipilih %5, atau pulihkan file itu "
     "dari cadangan."},
    {true, 11, "malformed", "File database %1 rusak."},
    {true, 8, "readonly database",
     "File database %1 hanya dapat dibaca: perubahan tidak dapat disimpan. Periksa hak tulis file dan foldernya."},
    {true, 14, "unable to open database file",
     "File database %1 tidak dapat dibuka. Periksa bahwa foldernya ada dan hak akses file dan foldernya."},
    {true, 5, "database is locked", "File database %1 sedang dikunci oleh komputer lain. Coba lagi sebentar lagi."},
    {true, 6, "table is locked", "File database %1 sedang dikunci oleh komputer lain. Coba lagi sebentar lagi."},
    {true, 13, "database or disk is full",
     "Disk tempat file database %1 penuh: tidak ada yang disimpan. Kosongkan ruang di disk itu lalu coba lagi."},
    {true, 10, "disk i/o error",
     "File database %1 tidak dapat ditulis atau dibaca di disk (kode %4): tidak ada yang disimpan. Periksa bahwa "
     "disknya tidak penuh dan foldernya dapat ditulis."},
    {true, 19, "constraint failed",
     "Data tidak disimpan: melanggar aturan database (data ganda, atau data yang "
     "masih dipakai data lain)."},
    {false, 0, "timeout expired",
     "Server database %1 tidak menjawab dalam %3 detik. Periksa jaringan dan alamat server %5."},
    {false, 0, "connection refused",
     "Server database %1 menolak koneksi: server tidak berjalan, atau alamat atau port-nya salah. Periksa alamat "
     "dan port server %5, atau minta pengelola server menjalankannya."},
    {false, 0, "could not translate host name|name or service not known|unknown host",
     "Nama server database %1 tidak dikenal. Periksa alamat server %5."},
    {false, 0, "no route to host|network is unreachable",
     "Server database %1 tidak dapat dicapai dari komputer ini. Periksa jaringan dan alamat server %5."},
    {false, 0, "authentication failed|password authentication|no password supplied|role \"[^\"]*\" does not exist",
     "User atau password database ditolak oleh server %1. Periksa user dan password %5."},
    {false, 0, "database \"[^\"]*\" does not exist",
     "Database %2 tidak ada di server %1. Periksa nama database %5, atau minta pengelola server membuatnya lalu "
     "jalankan \"belunor init-db\"."},
    {false, 0,
     "server closed the connection|no connection to the server|terminating connection|connection to server was lost",
     "Koneksi ke server database %1 terputus."},
    {false, 0, "read-only transaction", "Database %2 di server %1 hanya dapat dibaca: perubahan tidak dapat disimpan."},
    {false, 0, "permission denied", "User database tidak berhak atas data ini di server %1."},
};

// A statement the server refused, by its SQLSTATE: a full code, or the two
// characters of its class. The server's own text goes to the log only.
struct ServerState {
    const char *state;
    const char *text;
};

const ServerState kServerStates[] = {
    {"53100", "Disk server database %1 penuh: data tidak dapat disimpan. Hubungi pengelola server."},
    {"53", "Server database %1 kehabisan memori atau koneksi: data tidak dapat disimpan. Coba lagi sebentar lagi."},
    {"22001", "Teks terlalu panjang untuk kolomnya di database: data tidak disimpan."},
    {"22003", "Angka terlalu besar untuk kolomnya di database: data tidak disimpan."},
    {"22", "Nilai yang diketik tidak dapat disimpan di database (kode %4): data tidak disimpan."},
    {"23", "Data tidak disimpan: melanggar aturan database (data ganda, atau data yang masih dipakai data lain)."},
    {"25006", "Database %2 di server %1 hanya dapat dibaca: perubahan tidak dapat disimpan."},
    {"42501", "User database tidak berhak atas data ini di server %1."},
    {"08", "Koneksi ke server database %1 terputus."},
    {"57P0", "Koneksi ke server database %1 terputus."},
    {"57014", "Perintah database dibatalkan oleh server %1 karena terlalu lama."},
    {"40", "Data yang sama sedang diubah di komputer lain: tidak ada yang disimpan. Ulangi sebentar lagi."},
};

// What a refused statement says when its code is not in the table above.
const char *const kOtherServerState = "Server database %1 menolak perintah (kode %4): tidak ada yang disimpan.";
const char *const kOtherSqliteFailure = "Perintah pada file database %1 gagal (kode %4): tidak ada yang disimpan.";
// A failure of the driver itself, without a code of the database.
const char *const kServerDriverFailure =
    "Perintah pada database %2 di server %1 gagal: tidak ada yang disimpan. Coba lagi; bila berulang, hubungi "
    "pengelola server.";
const char *const kSqliteDriverFailure = "Perintah pada file database %1 gagal: tidak ada yang disimpan.";

const ServerState *serverStateOf(const QString &sqlstate)
{
    if (sqlstate.size() != 5)
        return nullptr;
    for (const ServerState &s : kServerStates) {
        if (sqlstate.startsWith(QLatin1String(s.state)))
            return &s;
    }
    return nullptr;
}

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

// A file opened by its URI (read-only, immutable) is named by its path.
QString sqliteFileOf(const QSqlDatabase &db)
{
    if (db.connectOptions().contains(QLatin1String("QSQLITE_OPEN_URI")))
        return QUrl(db.databaseName()).toLocalFile();
    return db.databaseName();
}

QString serverOf(const QSqlDatabase &db)
{
    return QStringLiteral("%1:%2").arg(db.hostName()).arg(db.port() > 0 ? db.port() : 5432);
}

QString connectTimeoutOf(const QSqlDatabase &db)
{
    static const QRegularExpression timeout(QStringLiteral("connect_timeout=(\\d+)"));
    const auto match = timeout.match(db.connectOptions());
    return match.hasMatch() ? match.captured(1) : QStringLiteral("?");
}

// The text with %1, %2, ... replaced by values[0], values[1], ...
QString fill(const QString &text, const QStringList &values)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int n = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        if (text[i] == QLatin1Char('%') && n >= 1 && n <= values.size()) {
            out += values[n - 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

const Explanation *explanationOf(const QSqlError &error, bool sqlite)
{
    const QString text = driverMessage(error);
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff; // extended codes keep the primary in the low byte
    for (const Explanation &e : kExplanations) {
        if (e.sqlite != sqlite)
            continue;
        if (sqlite && numeric && e.sqliteCode == code)
            return &e;
        const QRegularExpression pattern(QString::fromLatin1(e.pattern), QRegularExpression::CaseInsensitiveOption);
        if (pattern.match(text).hasMatch())
            return &e;
    }
    return nullptr;
}

} // namespace

QString settingsWindowHint()
{
    return QStringLiteral("di jendela Pengaturan (Ctrl+Shift+F12 di jendela Login)");
}

QString databaseWhere(const QSqlDatabase &db)
{
    if (isSqlite(db))
        return QStringLiteral("file SQLite %1").arg(quotedText(sqliteFileOf(db)));
    return QStringLiteral("database %1 di server %2").arg(quotedText(db.databaseName()), quotedText(serverOf(db)));
}

QString explainDbError(const QSqlError &error, const QSqlDatabase &db)
{
    const QString detail = driverMessage(error);
    if (!db.isValid())
        return detail;
    const bool sqlite = isSqlite(db);
    const QString code = error.nativeErrorCode();
    const QStringList values = sqlite ? QStringList{quotedText(sqliteFileOf(db)), QString(), QString(), code,
                                                    settingsWindowHint()}
                                      : QStringList{quotedText(serverOf(db)), quotedText(db.databaseName()),
                                                    connectTimeoutOf(db), code, settingsWindowHint()};
    // a refusal a trigger or function of the database raises in its own
    // words (class P0; SQLite's SQLITE_CONSTRAINT_TRIGGER) is shown as written
    if (sqlite && code == QLatin1String("1811"))
        return error.databaseText().trimmed();
    if (!sqlite) {
        if (code.startsWith(QLatin1String("P0")))
            return detail;
        if (const ServerState *state = serverStateOf(code)) {
            qWarning("%s: %s", qPrintable(databaseWhere(db)), qPrintable(detail));
            return fill(QString::fromUtf8(state->text), values);
        }
    }
    // the driver's and the server's English go to the log only
    qWarning("%s: %s", qPrintable(databaseWhere(db)), qPrintable(detail));
    if (const Explanation *e = explanationOf(error, sqlite))
        return fill(QString::fromUtf8(e->text), values);
    if (code.isEmpty()) // the driver's own failure, no statement the database refused
        return fill(QString::fromUtf8(sqlite ? kSqliteDriverFailure : kServerDriverFailure), values);
    return fill(QString::fromUtf8(sqlite ? kOtherSqliteFailure : kOtherServerState), values);
}

QSqlDatabase connectionOfDriver(const QSqlDriver *driver)
{
    if (driver) {
        for (const QString &name : QSqlDatabase::connectionNames()) {
            const QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.driver() == driver)
                return db;
        }
    }
    return QSqlDatabase();
}

QString textTooLongMessage(const QString &caption, int width)
{
    return QStringLiteral("Isian %1 terlalu panjang: paling banyak %2 huruf. Data tidak disimpan.")
        .arg(caption)
        .arg(width);
}
