/*
 * Builds SQL text and runs nothing; each part is made non-NULL first, because a NULL operand would
 * turn the whole concatenation NULL.
 */
#include "db/district_text.h"

namespace {

QString text(const QString &part)
{
    return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(200)), '')").arg(part);
}

// A part of blanks only counts as empty.
QString filled(const QString &part)
{
    return QStringLiteral("TRIM(%1) <> ''").arg(text(part));
}

} // namespace

namespace district_text {

QString sql(const QString &first, const QString &second, const QString &separator)
{
    QString literal = separator;
    // The separator stands inside a quoted literal, so a quote in it is doubled; first and second
    // go in as SQL expressions.
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("(%1 || CASE WHEN %2 AND %3 THEN '%4' ELSE '' END || %5)")
        .arg(text(first), filled(first), filled(second), literal, text(second));
}

QString cardColumn(const QString &alias)
{
    return sql(alias + QStringLiteral(".KEC"), alias + QStringLiteral(".KEL"), QStringLiteral("/"))
           + QStringLiteral(" AS KECKEL");
}

} // namespace district_text
