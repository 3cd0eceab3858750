/*
 * Builds the SELECT of the assessment searches and reads its rows back by position, so the same
 * column list must go to both steps. The statement holds the id, the columns that have an
 * expression, the three entry-date parts and then the extras; the reader recounts the columns to
 * find where the parts begin. Conditions are gathered separately, as text with question marks and
 * a parallel list of values that must be bound in the same order.
 */
#include "assessment/record_columns.h"

#include "assessment/candidate_search.h"
#include "common/date_triple.h"
#include "db/db_error.h"
#include "ui/office_texts.h"

#include <algorithm>

QString selectRecordColumns(const char *table, const QList<RecordColumn> &columns, const QStringList &extra)
{
    QStringList exprs{QStringLiteral("t.id")};
    for (const RecordColumn &c : columns)
        if (c.expr)
            exprs << QLatin1String(c.expr);
    exprs << QStringLiteral("t.THESPT") << QStringLiteral("t.BLESPT") << QStringLiteral("t.HRESPT") << extra;
    return QStringLiteral("SELECT %1 FROM %2 t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK ")
        .arg(exprs.join(QLatin1String(", ")), QLatin1String(table));
}

QStringList recordColumnNames(const QList<RecordColumn> &columns)
{
    QStringList names;
    for (const RecordColumn &c : columns)
        names << QLatin1String(c.name);
    return names;
}

QVariantList readRecordColumns(const QList<RecordColumn> &columns, const QSqlQuery &q, int *extraAt)
{
    // Position 0 is t.id, and a column without an expression takes no place in the SELECT. With
    // three columns, one of them the entry date, two are counted: the parts stand at 3, 4 and 5
    // and the first extra at 6.
    const int entryAt = 1 + int(std::count_if(columns.begin(), columns.end(), [](const RecordColumn &c) {
                            return c.expr != nullptr;
                        }));
    const QVariant year2 = q.value(entryAt), month = q.value(entryAt + 1), day = q.value(entryAt + 2);
    const QString entered = year2.isNull() && month.isNull() && day.isNull()
                                ? QString()
                                : GabungTanggalText(year2.toString(), month.toString(), day.toString());
    QVariantList values;
    int at = 1;
    for (const RecordColumn &c : columns)
        values << (c.expr ? q.value(at++) : QVariant(entered));
    if (extraAt)
        *extraAt = entryAt + 3;
    return values;
}

std::pair<QString, QVariant> advertisingKindCondition(const QString &kind)
{
    if (!advertisingKinds().contains(kind))
        throw DbError(office_texts::advertisingCodeOneOf().arg(advertisingKinds().join(QLatin1String(", "))));
    if (kind == QLatin1String("I"))
        return {QStringLiteral("t.KDRE <> ?"), QStringLiteral("T")};
    return {QStringLiteral("t.KDRE = ?"), kind};
}

QVariantList searchedTriple(const QDate &date, const QString &caption)
{
    const auto parts = PecahTanggal(date);
    if (!parts)
        throw DbError(office_texts::invalidValue().arg(caption));
    return {parts->year2, parts->month, parts->day};
}

void SearchConditions::add(const QString &condition, const QVariantList &bound)
{
    // The leading AND means this text has to follow an existing WHERE condition.
    sql += QStringLiteral(" AND ") + condition;
    values << bound;
}

void SearchConditions::period(int year, std::optional<int> month, const QDate &entryDate)
{
    // THP holds the year less 2000, so 2025 is compared as 25.
    add(QStringLiteral("t.THP = ?"), {year - 2000});
    if (month)
        add(QStringLiteral("t.BLP = ?"), {*month});
    if (entryDate.isValid())
        add(QStringLiteral("t.THESPT = ? AND t.BLESPT = ? AND t.HRESPT = ?"),
            searchedTriple(entryDate, QStringLiteral("Tgl. Entry SPT")));
}
