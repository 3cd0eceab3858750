/*
 * Makes the locale of Decimal::indonesian() the default for later QLocale objects.
 */
#include "ui/office_locale.h"

#include "common/decimal.h"

#include <QLocale>

void useOfficeLocale()
{
    QLocale::setDefault(Decimal::indonesian());
}
