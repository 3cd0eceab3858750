// Opens the main working windows in a 1366x768 main window, one after the
// other, and saves a picture of the whole screen for each, as an operator
// would see it, the login window first (login.png). Run by scripts/screenshots.sh under a virtual display.
//
//   belunor_screenshots OUTDIR USER PASSWORD ENTRY...
//
// The program folder comes from BELUNOR_HOME as for the program itself; each
// ENTRY is a menu entry name (for example dxBarButton31, "Pajak Hotel"), or a
// step done in the window in front, pictured as <last entry>-<n>.png:
//   @type:NAME:KEYS   click into the box NAME and type KEYS ("\t" is Tab)
//   @wheel:NAME       turn the mouse wheel one notch down over NAME
//   @press:NAME       press the button NAME
//   @choose:NAME:TEXT choose the item TEXT of the drop-down NAME
//   @yes              answer the next question "Ya" (questions are answered
//                     "Tidak" otherwise); not pictured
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
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QWheelEvent>

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// Logs in as a person does, after a picture of the login window as it opens.
bool logIn(Tformutama &main, const QString &user, const QString &password, const QString &picture)
{
    main.menuEntry(QStringLiteral("Mlogin"))->trigger();
    settle();
    QWidget *login = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("formlogin") && w->isVisible())
            login = w;
    if (!login)
        return false;
    QApplication::primaryScreen()->grabWindow(0).save(picture);
    // the reserved keys on the window itself, which stays open: "Pengaturan"
    // (Mpengaturan) can be pictured too
    QKeyEvent settingsKeys(QEvent::KeyPress, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(login, &settingsKeys);
    settle();
    login->findChild<QLineEdit *>(QStringLiteral("edituser"))->setText(user);
    login->findChild<QLineEdit *>(QStringLiteral("editpass"))->setText(password);
    login->findChild<QAbstractButton *>(QStringLiteral("btnLogin"))->click();
    settle();
    return main.menuEntry(QStringLiteral("Mlogout"))->isEnabled();
}

QWidget *findShown(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (QWidget *w : top->findChildren<QWidget *>(name))
            if (w->isVisible())
                return w;
    return nullptr;
}

void typeKeys(QWidget *box, const QString &keys)
{
    for (const QChar c : keys) {
        // the focus as the keys move it; the box itself while no window is active
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        const bool tab = c == QLatin1Char('\t');
        const int key = tab ? int(Qt::Key_Tab) : int(c.toUpper().unicode());
        const QString text = tab ? QString() : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        settle();
    }
}

// A step in the window in front; false when its box is not there.
bool runStep(const QString &step)
{
    const QStringList parts = step.mid(1).split(QLatin1Char(':'));
    QWidget *box = parts.size() > 1 ? findShown(parts[1]) : nullptr;
    if (!box)
        return false;
    if (parts[0] == QLatin1String("type") && parts.size() > 2) {
        box->activateWindow();
        box->setFocus(Qt::MouseFocusReason);
        settle();
        typeKeys(box, parts.mid(2).join(QLatin1Char(':')).replace(QLatin1String("\\t"), QLatin1String("\t")));
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(box); button && parts[0] == QLatin1String("press")) {
        button->click();
        settle();
        return true;
    }
    if (auto *list = qobject_cast<QComboBox *>(box); list && parts[0] == QLatin1String("choose") && parts.size() > 2) {
        const int item = list->findText(parts.mid(2).join(QLatin1Char(':')));
        if (item < 0)
            return false;
        list->setCurrentIndex(item);
        settle();
        return true;
    }
    if (parts[0] == QLatin1String("wheel")) {
        const QPointF at = box->rect().center();
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        settle();
        return true;
    }
    return false;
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
    int yesAnswers = 0;
    messages::setResponder([&err, &yesAnswers](const messages::Message &m) {
        err << "message: " << m.text << '\n';
        if (m.kind != messages::Kind::Question)
            return QMessageBox::Ok;
        if (yesAnswers == 0)
            return QMessageBox::No;
        --yesAnswers;
        return QMessageBox::Yes;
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
    if (!logIn(main, args[1], args[2], out.filePath(QStringLiteral("login.png")))) {
        err << "login failed\n";
        return 1;
    }

    int failures = 0;
    QString lastEntry;
    int step = 0;
    for (const QString &entry : args.mid(3)) {
        if (entry == QLatin1String("@yes")) {
            ++yesAnswers;
            continue;
        }
        if (entry.startsWith(QLatin1Char('@'))) {
            if (!runStep(entry)) {
                err << entry << ": no such box in the window in front\n";
                ++failures;
                continue;
            }
            const QString file = out.filePath(QStringLiteral("%1-%2.png").arg(lastEntry).arg(++step));
            QApplication::primaryScreen()->grabWindow(0).save(file);
            continue;
        }
        lastEntry = entry;
        step = 0;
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
