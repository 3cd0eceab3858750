/*
 * Builds the texts a register row is known by and parses a typed taxpayer number. The key columns
 * pass through valueText, so nulls become empty and outer blanks are trimmed.
 */
#include "register/registration_keys.h"

#include "common/text_routines.h"
#include "db/dataset.h"
#include "db/npwpd_text.h"

#include <QStringList>

namespace {

QString text(const Dataset &row, const char *field)
{
    return valueText(row.field(QString::fromLatin1(field)));
}

} // namespace

QString valueText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

RegisterKey RegisterKey::of(const Dataset &row)
{
    return {text(row, "PR"), text(row, "GOL"), text(row, "NOPOK"), text(row, "BKEC"), text(row, "BKEL")};
}

QString RegisterKey::npwpd() const
{
    return npwpd_text::of(pr, gol, nopok, bkec, bkel);
}

QString RegisterKey::auditText() const
{
    return QStringList{gol, nopok, bkec, bkel}.join(QLatin1Char('.'));
}

QVariant parseNopok(const QString &typed)
{
    const QString digits = typed.trimmed();
    // Nine digits reach at most 999999999, below the 32-bit limit of 2147483647, which ten digits
    // could exceed. Leading zeros count towards the nine but are lost in the result: "007" gives
    // 7.
    if (digits.isEmpty() || digits.size() > 9)
        return QVariant();
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QVariant();
    }
    return digits.toLongLong();
}
