/*
 * Joins stored year, month and day columns to a date and splits a date back. Joining goes through
 * text and leaves it to QDate to reject impossible days; splitting refuses years that don't fit.
 */
#include "common/date_triple.h"

#include "common/text_routines.h"

QString GabungTanggalText(const QString &year2, const QString &month, const QString &day)
{
    return ZeroPad(day, 2) + QLatin1Char('/') + ZeroPad(month, 2) + QLatin1String("/20") + ZeroPad(year2, 2);
}

QDate GabungTanggal(const QVariant &year2, const QVariant &month, const QVariant &day)
{
    // 15, 3 and 7 become "07/03/2015", padded as the pattern requires; 31/02/2015 gives an invalid
    // date.
    const QString text = GabungTanggalText(year2.toString().trimmed(), month.toString().trimmed(),
                                           day.toString().trimmed());
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

QDate GabungTanggal(const DateTriple &t)
{
    return GabungTanggal(t.year2, t.month, t.day);
}

QDate firstStorableDate()
{
    return QDate(2000, 1, 1);
}

QDate lastStorableDate()
{
    return QDate(2099, 12, 31);
}

std::optional<DateTriple> PecahTanggal(const QDate &date)
{
    if (!date.isValid() || date < firstStorableDate() || date > lastStorableDate())
        return std::nullopt;
    return DateTriple{date.year() - 2000, date.month(), date.day()};
}
