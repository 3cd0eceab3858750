#include "shell/office_settings.h"

#include "common/ini_file.h"
#include "shell/login_state.h"

namespace {

QString setting(const char *key, const char *fallback = "")
{
    return QString::fromUtf8(ReadIni(loginState().confIni(), "kantor", key, fallback));
}

} // namespace

namespace office_settings {

QString accountPrefix()
{
    return setting("rekeningorganisasi", "1-20- 1-20-26-0-0-");
}

QString giroClearingBranch()
{
    return setting("kliringbg");
}

} // namespace office_settings
