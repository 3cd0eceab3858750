// Opens the main working windows in a 1366x768 main window, one after the
// other, and saves a picture of the whole screen for each, as an operator
// would see it. Run by scripts/screenshots.sh under a virtual display.
//
//   belunor_screenshots OUTDIR USER PASSWORD ENTRY...
//
// The program folder comes from BELUNOR_HOME as for the program itself; each
// ENTRY is a menu entry name (for example dxBarButton31, "Pajak Hotel").
#include "app/all_windows.h"
#include "db/data_module.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "shell/login_hooks.h"
#include "ui/messages.h"
#include "ui/office_conventions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTextStream>
#include <QThread>

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

bool logIn(Tformutama &main, const QString &user, const QString &password)
{
    main.menuEntry(QStringLiteral("Mlogin"))->trigger();
    settle();
    QWidget *login = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("formlogin") && w->isVisible())
            login = w;
    if (!login)
        return false;
    login->findChild<QLineEdit *>(QStringLiteral("edituser"))->setText(user);
    login->findChild<QLineEdit *>(QStringLiteral("editpass"))->setText(password);
    login->findChild<QAbstractButton *>(QStringLiteral("btnLogin"))->click();
    settle();
    return main.menuEntry(QStringLiteral("Mlogout"))->isEnabled();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useOfficeConventions(app);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 4) {
        err << "usage: belunor_screenshots OUTDIR USER PASSWORD ENTRY...\n";
        return 2;
    }
    const QDir out(args[0]);
    QDir().mkpath(out.path());

    // A box that would wait for a person is answered and written down.
    messages::setResponder([&err](const messages::Message &m) {
        err << "message: " << m.text << '\n';
        return m.kind == messages::Kind::Question ? QMessageBox::No : QMessageBox::Ok;
    });

    registerAllWindows();
    Tformutama main;
    installDispatch(main);
    installLoginHooks(main);
    main.setGeometry(QApplication::primaryScreen()->availableGeometry());
    main.showMaximized();
    Tdm dataModule;
    setDm(&dataModule);
    settle();
    if (!logIn(main, args[1], args[2])) {
        err << "login failed\n";
        return 1;
    }

    int failures = 0;
    for (const QString &entry : args.mid(3)) {
        QAction *action = main.menuEntry(entry);
        if (!action || !action->isEnabled()) {
            err << entry << ": no such entry, or not allowed\n";
            ++failures;
            continue;
        }
        action->trigger();
        settle();
        const QString file = out.filePath(entry + QStringLiteral(".png"));
        if (!QApplication::primaryScreen()->grabWindow(0).save(file)) {
            err << entry << ": could not write " << file << '\n';
            ++failures;
        }
    }
    setDm(nullptr);
    return failures == 0 ? 0 : 1;
}
