/*
 * Replaces the program's database connections in one pass: close the old ones, check and read the
 * settings, open, migrate, ask the server's date, then report. Failures after the settings are
 * read are gathered in one error text, which decides between the closing path and the success
 * texts.
 */
#include "shell/connection_step.h"

#include "db/conf_ini_check.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/migrations.h"
#include "db/server_clock.h"
#include "shell/connecting_indicator.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/program_folders.h"
#include "shell/routines.h"
#include "ui/messages.h"

#include <QLocale>

namespace {

// The shared queries hold results of the connections about to be replaced.
void closeSharedQueries()
{
    if (Tdm *module = dm()) {
        for (Dataset *query : module->all())
            query->close();
    }
}

// A database that lacks migrations gets them; one holding a migration the
// program does not know makes migrate() throw with a message that says so.
void bringSchemaUpToDate()
{
    // The count is 0 for a database that is already current, and then no status is shown.
    const int applied = migrate(recordDb());
    if (applied > 0)
        ShowStatus(QStringLiteral("Database diperbarui ke versi %1").arg(latestSchemaVersion()), true);
}

} // namespace

QString serverDateText(const QDate &date)
{
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    return QStringLiteral("Tanggal Server :") + indonesian.toString(date, QStringLiteral("dddd, dd MMMM yyyy"));
}

bool SambungKoneksi(QWidget *messageParent)
{
    LoginState &state = loginState();
    // The queries and old connections go before conf.ini is checked, so a refused conf.ini leaves
    // the program without a connection.
    closeSharedQueries();
    closeConnections();
    const QString problem = confIniProblem(state.confIni());
    if (!problem.isEmpty()) {
        messages::error(problem, messageParent);
        return false;
    }
    // Has to precede readConnectionSettings, which is given this folder.
    state.FolderDataAplikasi = dataFolderFromConf(state.FolderAplikasi);
    const ConnectionSettings settings = readConnectionSettings(state.confIni(), state.FolderAplikasi,
                                                               state.FolderDataAplikasi);

    QString error;
    QDate today;
    {
        // The block ends the indicator before any message box opens and before the outcome is
        // written to the panel.
        ConnectingIndicator connecting;
        error = openConnections(settings);
        try {
            if (error.isEmpty()) {
                bringSchemaUpToDate();
                today = WaktuServer().date();
            }
        } catch (const DbError &e) {
            // openConnections reports by its return value, the later steps by throwing; both end
            // in the same text.
            error = e.message();
        }
    }
    if (!error.isEmpty()) {
        // A migration or date query can fail after the connections were opened, so they are closed
        // again here.
        closeConnections();
        messages::error(error, messageParent);
        return false;
    }
    const bool readOnly = isReadOnlyConnection(recordDb());
    if (Tformutama *main = formutama()) {
        main->setStatusText(Tformutama::PanelKoneksi, readOnly ? QStringLiteral("Koneksi Berhasil (hanya baca)")
                                                               : QStringLiteral("Koneksi Berhasil"));
        main->setStatusText(Tformutama::PanelWaktuServer, serverDateText(today));
    }
    if (readOnly)
        messages::warning(readOnlyNote(recordDb()), messageParent);
    return true;
}
