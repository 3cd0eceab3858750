#include "app/init_db.h"

#include "app/demo_data.h"
#include "app/demo_tax_objects.h"
#include "app/operator_account.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/migrations.h"
#include "shell/program_folders.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char *const kUsage =
    "Pemakaian: belunor init-db [--demo [--taxpayers N]] [--operator ID --name NAMA]\n";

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

} // namespace

int runInitDb(const QStringList &args, InitDbIo &io)
{
    Options o;
    QString error;
    if (!parse(args, o, error)) {
        io.err << error << "\n" << kUsage;
        return 2;
    }

    const QString home = programFolder();
    const ConnectionSettings settings =
        readConnectionSettings(QDir(home).filePath(QStringLiteral("conf.ini")), home, dataFolderFromConf(home));
    if (!settings.isPostgres())
        QDir().mkpath(QFileInfo(settings.databasename).absolutePath());
    error = openConnection(kConnRecord, settings, true);
    if (!error.isEmpty()) {
        io.err << "Database tidak dapat dihubungi (" << settings.protocol << "): " << error.simplified() << "\n";
        return 1;
    }
    const QSqlDatabase db = recordDb();
    try {
        const int applied = migrate(db);
        io.out << "Skema database versi " << schemaVersion(db) << " (" << applied
               << " migrasi diterapkan)\n";
        if (!o.operatorId.isEmpty()) {
            const QString password =
                io.readPassword(QStringLiteral("Password untuk operator %1: ").arg(o.operatorId));
            if (password.isEmpty()) {
                io.err << "Password operator tidak boleh kosong\n";
                return 1;
            }
            saveOperatorWithAllRights(db, o.operatorId, o.operatorName, password);
            io.out << "Operator " << o.operatorId << " disimpan dengan semua hak akses\n";
        }
        if (o.demo) {
            addDemoData(db, o.taxpayers);
            addAdvertisingDemo(db, QDate::currentDate());
            addGroundwaterDemo(db, QDate::currentDate());
            io.out << "Data contoh: " << o.taxpayers << " wajib pajak\n";
        }
    } catch (const std::exception &e) {
        io.err << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    io.out.flush();
    return 0;
}
