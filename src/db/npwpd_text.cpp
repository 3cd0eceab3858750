/*
 * Writes a taxpayer's number as dotted text in two ways: from values already read, and as an SQL
 * expression the database evaluates for a row. Both return empty text when the number is missing,
 * before any part is joined.
 */
#include "db/npwpd_text.h"

#include "common/text_routines.h"
#include "db/triple_date_sql.h"

#include <QStringList>

namespace {

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

namespace npwpd_text {

QString of(const QVariant &pr, const QVariant &gol, const QVariant &nopok, const QVariant &bkec, const QVariant &bkel)
{
    if (text(nopok).isEmpty())
        return QString();
    // Only the number is padded, so 1234 becomes 0001234; an empty part still keeps its dot.
    return QStringList{text(pr), text(gol), ZeroPad(text(nopok), 7), text(bkec), text(bkel)}.join(QLatin1Char('.'));
}

QString sql(const QString &alias)
{
    const auto column = [&alias](const char *name) { return alias + QLatin1Char('.') + QLatin1String(name); };
    // the register's NOPOK is never NULL: a NULL is a row an outer join did not find
    const auto asText = [&column](const char *name) {
        return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(20)), '')").arg(column(name));
    };
    // The NULL test comes first because the COALESCEd parts would otherwise leave bare dots.
    return QStringLiteral("(CASE WHEN %6 IS NULL THEN '' ELSE TRIM(COALESCE(%1, '')) || '.'"
                          " || %2 || '.' || %3 || '.' || %4 || '.' || %5 END)")
        .arg(column("PR"), asText("GOL"), triple_date_sql::zeroPadded(column("NOPOK"), 7), asText("BKEC"),
             asText("BKEL"), column("NOPOK"));
}

} // namespace npwpd_text
