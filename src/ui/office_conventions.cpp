#include "ui/office_conventions.h"

#include "ui/button_texts.h"
#include "ui/mask_typing.h"
#include "ui/office_locale.h"
#include "ui/wheel_guard.h"

#include <QApplication>

void useOfficeConventions(QApplication &app)
{
    useOfficeLocale();
    installButtonTexts(app);
    installWheelGuard(app);
    installMaskTyping(app);
}
