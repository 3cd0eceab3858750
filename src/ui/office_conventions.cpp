#include "ui/office_conventions.h"

#include "ui/mask_typing.h"
#include "ui/office_locale.h"
#include "ui/wheel_guard.h"

#include <QApplication>

void useOfficeConventions(QApplication &app)
{
    useOfficeLocale();
    installWheelGuard(app);
    installMaskTyping(app);
}
