/*
 * Reads the office's settings through setting(), which looks in the section "kantor" of the ini
 * file the login state names; nothing is kept here between calls. Functions that need more than
 * text parse the value and answer unusable text with a default or nullopt.
 */
#include "shell/office_settings.h"

#include "common/ini_file.h"
#include "common/number_list.h"
#include "shell/login_state.h"

#include <QStringList>

namespace {

QString setting(const char *key, const char *byDefault = "")
{
    return QString::fromUtf8(ReadIni(loginState().confIni(), "kantor", key, QByteArray(byDefault)));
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

QString summonsPlace()
{
    // The value holds a backslash and an "n" as two characters, which become one real line break.
    return setting("tempatundangan").replace(QLatin1String("\\n"), QLatin1String("\n"));
}

QString nopRegionPrefix()
{
    return setting("prefixnop", "00.00.");
}

std::optional<OrganisationParts> instalmentSlipOrganisation()
{
    // Empty parts are kept, so "1.20.1.20.26." counts six parts and is refused.
    const QStringList parts = setting("organisasiangsuran", "1.20.1.20.26").split(QLatin1Char('.'));
    if (parts.size() != 5)
        return std::nullopt;
    int values[5];
    for (int i = 0; i < 5; ++i) {
        const auto value = parseWholeNumber(parts[i]);
        if (!value)
            return std::nullopt;
        values[i] = static_cast<int>(*value);
    }
    return OrganisationParts{values[0], values[1], values[2], values[3], values[4]};
}

QString pbbAccountText()
{
    return setting("rekeningpbb", "1.20.01.20.26.00.00.4.1.1.10.00");
}

qint64 excludedTaxpayer()
{
    return parseWholeNumber(setting("wpdikecualikan")).value_or(150000);
}

QDate advertisingArrearsHeaderDate()
{
    const QDate date = QDate::fromString(setting("tanggaltunggakanreklame"), QStringLiteral("yyyy-MM-dd"));
    // A missing key and a wrongly written date such as "01-12-2015" both parse as invalid and give
    // the default.
    return date.isValid() ? date : QDate(2015, 12, 1);
}

} // namespace office_settings
