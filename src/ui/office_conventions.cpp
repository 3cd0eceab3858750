/*
 * Applies the program-wide conventions to the application object: the default locale and window
 * icon first, then one installer after another.
 */
#include "ui/office_conventions.h"

#include "ui/button_texts.h"
#include "ui/file_dialogs.h"
#include "ui/focus_in_view.h"
#include "ui/mask_typing.h"
#include "ui/office_locale.h"
#include "ui/print_dialog_texts.h"
#include "ui/shared_letters.h"
#include "ui/typed_input_guard.h"
#include "ui/wheel_guard.h"
#include "ui/window_build.h"

#include <QApplication>

void useOfficeConventions(QApplication &app)
{
    // QLocale::setDefault() leaves QLocale objects that already exist unchanged, so this goes
    // first.
    useOfficeLocale();
    // a working window shows it in the menu bar when maximised, not Qt's logo
    app.setWindowIcon(programIcon());
    installButtonTexts(app);
    file_dialogs::installTexts(app);
    installPrintDialogTexts(app);
    installWheelGuard(app);
    installMaskTyping(app);
    installFocusInView(app);
    installTypedInputGuard(app);
    installSharedLetters(app);
}
