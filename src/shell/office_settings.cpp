#include "shell/office_settings.h"

#include "common/ini_file.h"
#include "shell/login_state.h"

namespace {

QString setting(const char *key)
{
    return QString::fromUtf8(ReadIni(loginState().confIni(), "kantor", key));
}

} // namespace

namespace office_settings {

QString accountPrefix()
{
    return setting("rekeningorganisasi");
}

QString giroClearingBranch()
{
    return setting("kliringbg");
}

} // namespace office_settings
