#include "shell/login_hooks.h"

#include "shell/formlogin.h"
#include "shell/formpengaturan.h"
#include "shell/formubahpassworduser.h"
#include "shell/formutama.h"
#include "shell/routines.h"
#include "ui/floating_window.h"

#include <functional>

namespace {

// The menu's way of opening a window: every other window closes, an open
// window of the same name is kept, and the window comes to the front.
QWidget *openWindow(const QString &name, const std::function<QWidget *()> &make)
{
    CloseOtherForms(name);
    QWidget *window = FindForm(name);
    if (!window)
        window = make();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// A window opened over the main one to change a setting, which Esc closes as
// it closes every other floating window.
void openSettingWindow(const QString &name, const std::function<QWidget *()> &make)
{
    floating_window::closeOnEscape(openWindow(name, make));
}

} // namespace

void installLoginHooks(Tformutama &main)
{
    main.onLogin = [] { openWindow(QStringLiteral("formlogin"), [] { return new Tformlogin; }); };
    main.onUbahPassword = [] {
        openSettingWindow(QStringLiteral("FormUbahPasswordUser"), [] { return new TFormUbahPasswordUser; });
    };
    main.onPengaturan = [] { openSettingWindow(QStringLiteral("formpengaturan"), [] { return new Tformpengaturan; }); };
}
