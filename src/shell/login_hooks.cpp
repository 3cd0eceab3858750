#include "shell/login_hooks.h"

#include "shell/formlogin.h"
#include "shell/formpengaturan.h"
#include "shell/formubahpassworduser.h"
#include "shell/formutama.h"
#include "shell/routines.h"

#include <functional>

namespace {

// The menu's way of opening a window: every other window closes, an open
// window of the same name is kept, and the window comes to the front.
void openWindow(const QString &name, const std::function<QWidget *()> &make)
{
    CloseOtherForms(name);
    QWidget *window = FindForm(name);
    if (!window)
        window = make();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void installLoginHooks(Tformutama &main)
{
    main.onLogin = [] { openWindow(QStringLiteral("formlogin"), [] { return new Tformlogin; }); };
    main.onUbahPassword = [] {
        openWindow(QStringLiteral("FormUbahPasswordUser"), [] { return new TFormUbahPasswordUser; });
    };
    main.onPengaturan = [] { openWindow(QStringLiteral("formpengaturan"), [] { return new Tformpengaturan; }); };
}
