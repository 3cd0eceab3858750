#include "app/init_db.h"

#include "app/demo_data.h"
#include "app/demo_month.h"
#include "app/held_log.h"
#include "app/operator_account.h"
#include "db/conf_ini_check.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/db_error_texts.h"
#include "db/dialect.h"
#include "db/kept_statements.h"
#include "db/migrations.h"
#include "db/server_clock.h"
#include "db/transaction.h"
#include "shell/program_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

const char *const kRegisterNotEmpty = "Database sudah memuat wajib pajak: data contoh hanya ditambahkan ke database "
                                      "tanpa wajib pajak, data contoh tidak ditambahkan. Untuk mencobanya, buat "
                                      "database baru di folder program lain (BELUNOR_HOME)\n";
const char *const kUsage = "Pemakaian: belunor init-db [--demo [--taxpayers N]] [--operator ID --name NAMA]\n";

struct Options {
    bool demo = false;
    int taxpayers = 40;
    QString operatorId;
    QString operatorName;
};

bool parse(const QStringList &args, Options &o, QString &error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        auto value = [&](QString &target) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 perlu nilai").arg(a);
                return false;
            }
            target = args[++i];
            return true;
        };
        QString text;
        if (a == QLatin1String("--demo")) {
            o.demo = true;
        } else if (a == QLatin1String("--taxpayers")) {
            if (!value(text))
                return false;
            bool ok = false;
            o.taxpayers = text.toInt(&ok);
            if (!ok || o.taxpayers < 1 || o.taxpayers > 10000000) {
                error = QStringLiteral("Jumlah wajib pajak tidak sah: %1").arg(text);
                return false;
            }
        } else if (a == QLatin1String("--operator")) {
            if (!value(o.operatorId))
                return false;
        } else if (a == QLatin1String("--name")) {
            if (!value(o.operatorName))
                return false;
        } else {
            error = QStringLiteral("Pilihan tidak dikenal: %1").arg(a);
            return false;
        }
    }
    if (o.operatorId.isEmpty() != o.operatorName.isEmpty()) {
        error = QStringLiteral("--operator dan --name dipakai bersama");
        return false;
    }
    return true;
}

// What init-db is about to do, and to which database.
QString plan(const QSqlDatabase &db, bool newFile, const SchemaState &state)
{
    const QString where = databaseWhere(db);
    if (!state.unknown.isEmpty())
        return QStringLiteral("Database lebih baru dari program: %1").arg(where);
    // a file another set-up made a moment ago holds its schema already
    if (schemaVersion(db) == 0)
        return (newFile ? QStringLiteral("Membuat database baru: %1")
                        : QStringLiteral("Membuat skema di database kosong: %1"))
            .arg(where);
    if (!state.missing.isEmpty())
        return QStringLiteral("Memperbarui database versi %1 dengan %2 migrasi yang belum diterapkan: %3")
            .arg(schemaVersion(db))
            .arg(state.missing.size())
            .arg(where);
    if (isReadOnlyConnection(db))
        return QStringLiteral("Database sudah versi terbaru, tidak diubah (hanya dapat dibaca): %1").arg(where);
    return QStringLiteral("Database sudah versi terbaru, skema tidak diubah: %1").arg(where);
}

bool registerHasTaxpayers(const QSqlDatabase &db)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT COUNT(*) FROM wpr"));
    return q.next() && q.value(0).toInt() > 0;
}

// The demo goes in whole or not at all: one transaction over its parts, so a
// killed run leaves none of it. The register is found empty inside that
// transaction, under its lock: of two runs at one moment the second finds
// the first one's demo and adds nothing (false).
bool addDemo(const QSqlDatabase &db, int taxpayers)
{
    // with a page cache that holds the whole demo, SQLite writes each page
    // once at the commit instead of spilling the same index pages again and
    // again; the statement journal of each multi-row insert (the pages it
    // changed, to undo it alone) stays in memory instead of a file
    if (engineOf(db) == Engine::SQLite) {
        runSql(db, QStringLiteral("PRAGMA cache_size = -262144"));
        runSql(db, QStringLiteral("PRAGMA temp_store = MEMORY"));
    }
    const KeptStatements kept(db); // freed after the transaction, even a failed one
    Transaction tx(db);
    const server_clock::TransactionMoment now;
    dialect::lockScope(db, QStringLiteral("demo"));
    if (registerHasTaxpayers(db))
        return false;
    addDemoData(db, taxpayers);
    addDemoMonth(db, QDate::currentDate());
    tx.commit();
    return true;
}

// A database file that was not there when init-db started goes again when
// the set-up fails before its schema is whole, with the data folder made for
// it, so that the next start or run does not take a half-made file for a
// database. A whole one stays: another set-up of the same moment may have
// made it, or only the demo was refused.
class NewFileGuard {
public:
    explicit NewFileGuard(QString file)
        : file_(std::move(file))
        , folder_(QFileInfo(file_).absolutePath())
        , folderMade_(!file_.isEmpty() && !QFileInfo::exists(folder_))
    {
    }
    NewFileGuard(const NewFileGuard &) = delete;
    NewFileGuard &operator=(const NewFileGuard &) = delete;
    ~NewFileGuard()
    {
        if (file_.isEmpty() || kept_ || !QFileInfo::exists(file_) || whole())
            return;
        closeConnections();
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(file_ + QLatin1String(suffix));
        if (folderMade_)
            QDir().rmdir(folder_); // only while empty
    }
    void keep() { kept_ = true; }

private:
    static bool whole()
    {
        try {
            const QSqlDatabase db = recordDb();
            return db.isOpen() && schemaState(db).upToDate();
        } catch (const std::exception &) {
            return false; // a file that cannot be read is no database
        }
    }

    QString file_;
    QString folder_;
    bool folderMade_;
    bool kept_ = false;
};

int setUp(const Options &o, InitDbIo &io, const HeldLog &log);

} // namespace

int runInitDb(const QStringList &args, InitDbIo &io)
{
    Options o;
    QString error;
    if (!parse(args, o, error)) {
        io.err << error << "\n" << kUsage;
        return 2;
    }
    const HeldLog log;
    const int code = setUp(o, io, log);
    io.out.flush();
    io.err.flush();
    return code;
}

namespace {

int setUp(const Options &o, InitDbIo &io, const HeldLog &log)
{
    QString error;

    const QString home = programFolder();
    const QString confIni = QDir(home).filePath(QStringLiteral("conf.ini"));
    error = confIniProblem(confIni);
    if (!error.isEmpty()) {
        io.err << error.simplified() << "\n";
        return 1;
    }
    const ConnectionSettings settings = readConnectionSettings(confIni, home, dataFolderFromConf(home));
    const bool newFile = !settings.isPostgres() && !QFileInfo::exists(settings.databasename);
    NewFileGuard made(newFile ? settings.databasename : QString());
    error = openConnection(kConnRecord, settings, true);
    if (!error.isEmpty()) {
        io.err << "Database tidak dapat dihubungi (" << settings.protocol << "): " << error.simplified() << "\n";
        // the server's own words name what it refused (the database, the user)
        const QString said = log.serverWords();
        if (!said.isEmpty())
            io.err << "Rincian dari server: " << said << "\n";
        return 1;
    }
    const QSqlDatabase db = recordDb();
    try {
        // Another application's database is left as it is. The whole set-up
        // runs under one lock: a set-up of this database started at the same
        // moment is waited for, and what this one says it does is what it
        // found when the lock was its own.
        bool ours = false;
        int applied = 0;
        underSetUpLock(db, [&] {
            ours = mayHoldProgramSchema(db);
            if (!ours)
                return;
            applied = migrate(db, bundledMigrations(), [&](const SchemaState &found) {
                io.out << plan(db, newFile, found) << "\n";
                io.out.flush();
            });
        });
        if (!ours) {
            io.err << "Database ini bukan database program ini dan tidak kosong, tidak diubah: " << databaseWhere(db)
                   << ". Pilih database kosong atau database program ini " << settingsWindowHint() << ".\n";
            return 1;
        }
        io.out << "Skema database versi " << schemaVersion(db) << " (" << applied << " migrasi diterapkan)\n";
        io.out.flush();
        // refused before the password is asked; checked again as the demo goes in
        if (o.demo && registerHasTaxpayers(db)) {
            io.err << kRegisterNotEmpty;
            return 1;
        }
        if (!o.operatorId.isEmpty()) {
            const QString password = io.readPassword(QStringLiteral("Password untuk operator %1: ").arg(o.operatorId));
            if (password.isEmpty()) {
                io.err << "Password operator tidak boleh kosong\n";
                return 1;
            }
            saveOperatorWithAllRights(db, o.operatorId, o.operatorName, password);
            io.out << "Operator " << o.operatorId << " disimpan dengan semua hak akses\n";
        }
        if (o.demo) {
            if (!addDemo(db, o.taxpayers)) {
                io.err << kRegisterNotEmpty;
                return 1;
            }
            io.out << "Data contoh: " << o.taxpayers << " wajib pajak\n";
        }
        if (applied > 0 || o.demo)
            dialect::refreshStatistics(db); // the seeds and the demo rows, for the planner
    } catch (const std::exception &e) {
        io.err << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    made.keep();
    return 0;
}

} // namespace
