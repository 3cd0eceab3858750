#include "app/all_windows.h"
#include "app/init_db.h"
#include "app/password_prompt.h"
#include "db/data_module.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "shell/login_hooks.h"
#include "shell/report_designer_hook.h"
#include "ui/guarded.h"
#include "ui/guarded_application.h"
#include "ui/messages.h"
#include "ui/office_conventions.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace {

int initDbCommand(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(2);
    QTextStream out(stdout), err(stderr);
    InitDbIo io{out, err, readPasswordFromConsole};
    return runInitDb(args, io);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "init-db") == 0)
        return initDbCommand(argc, argv);

    GuardedApplication app(argc, argv);
    useOfficeConventions(app);
    QApplication::setApplicationName(QString::fromUtf8(Tformutama::kApplicationTitle));
    registerAllWindows();

    // The main window first (its show step reads only conf.ini), then the
    // data module; nothing connects to the database until the login.
    Tformutama main;
    installDispatch(main);
    installLoginHooks(main);
    installReportDesigner(main);
    main.show();
    Tdm dataModule;
    setDm(&dataModule);
    int code = 1;
    try {
        code = app.exec();
    } catch (...) {
        // the last resort: say what went wrong instead of vanishing
        messages::error(guarded::failureText());
    }
    setDm(nullptr);
    return code;
}
