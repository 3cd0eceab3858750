/*
 * Turns the three stored parts of a register date into one date for display, and the shown date
 * back into parts for storing.
 */
#include "register/registration_date_field.h"

namespace {

bool missing(const QVariant &part)
{
    // Besides blanks, only the exact text "0" counts as missing; "00" is passed on to
    // GabungTanggal.
    const QString text = part.toString().trimmed();
    return text.isEmpty() || text == QLatin1String("0");
}

} // namespace

QDate tripleDate(const QVariant &year2, const QVariant &month, const QVariant &day)
{
    if (missing(year2) || missing(month) || missing(day))
        return QDate();
    return GabungTanggal(year2, month, day);
}

void RegistrationDateField::showTriple(const QVariant &year2, const QVariant &month, const QVariant &day)
{
    const QDate date = tripleDate(year2, month, day);
    setValue(date);
}

std::optional<DateTriple> RegistrationDateField::triple() const
{
    return isEmpty() ? std::nullopt : PecahTanggal(date());
}
