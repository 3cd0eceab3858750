/*
 * Builds the SELECT that lists tblrek accounts for an AccountFilter and hands it to a dataset,
 * which the caller then opens. The text is assembled clause by clause while the values are
 * collected beside it under matching placeholder names, and they are bound only after setSql has
 * taken the finished statement. Column names come from the filter, so they pass a fixed list
 * before they enter the text; the values themselves travel as parameters.
 */
#include "taxrecord/account_list.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/typed_text.h"

namespace {

// Columns of tblrek that a filter may name (names in SQL come only from here).
const QStringList &filterColumns()
{
    static const QStringList columns = accountParts() + QStringList{QStringLiteral("NMREK"), QStringLiteral("PCT"),
                                                                    QStringLiteral("KDTAR"), QStringLiteral("NMJEN"),
                                                                    QStringLiteral("THPD"),  QStringLiteral("NOPD"),
                                                                    QStringLiteral("JENPR"), QStringLiteral("SATUAN")};
    return columns;
}

const QString &checkedColumn(const QString &name)
{
    // The test ignores letter case because the list is in upper case, but the name is returned as
    // given; callers upper-case it themselves.
    if (!filterColumns().contains(name.toUpper()))
        throw DbError(QStringLiteral("tblrek: column '%1' cannot be filtered").arg(name));
    return name;
}

} // namespace

QString dottedAccountSql(const QStringList &columns)
{
    // The list must hold at least one column, since first() is read without a test.
    QString sql = QStringLiteral("tblrek.") + columns.first();
    for (qsizetype i = 1; i < columns.size(); ++i)
        sql = dialect::concat(dialect::concat(sql, QStringLiteral("'.'")), QStringLiteral("tblrek.") + columns[i]);
    return sql;
}

const QStringList &accountParts()
{
    static const QStringList parts{"URS",  "PEM", "ORG", "PRG", "KGT", "DIN", "BID",
                                   "PEND", "PAD", "PJK", "AYT", "JEN", "SUB"};
    return parts;
}

AccountFilter AccountFilter::forTaxKind(int ayt)
{
    // The dot after the number ends the part: kind 1 gives "4.1.1.1.%", which does not match a
    // heading such as 4.1.1.10.1.
    AccountFilter f;
    f.pattern = QStringLiteral("4.1.1.%1.%").arg(ayt);
    return f;
}

void setAccountList(Dataset *list, const AccountFilter &filter)
{
    // Positions 7 to 11 of the thirteen parts, PEND to JEN; the order in accountParts() therefore
    // matters here.
    const QString ayat = dottedAccountSql(accountParts().mid(7, 5));
    QString sql = QStringLiteral("SELECT tblrek.*, %1 AS rekening, %2 AS ayat FROM tblrek "
                                 "WHERE tblrek.NMREK IS NOT NULL AND %2 LIKE :pola")
                      .arg(dottedAccountSql(accountParts()), ayat);
    QList<QPair<QString, QVariant>> values;
    const auto compare = [&](const QList<QPair<QString, QVariant>> &conditions, const char *op) {
        for (const auto &[column, value] : conditions) {
            // The number is the count of values so far, shared by both lambdas, so names never
            // collide: two equal conditions take p0 and p1, and a list of two after them p2 and
            // p3.
            const QString param = QStringLiteral("p%1").arg(values.size());
            sql +=
                QStringLiteral(" AND tblrek.%1 %2 :%3").arg(checkedColumn(column).toUpper(), QLatin1String(op), param);
            values << qMakePair(param, value);
        }
    };
    compare(filter.equal, "=");
    compare(filter.notEqual, "<>");
    const auto inList = [&](const QList<QPair<QString, QVariantList>> &conditions, const char *op) {
        for (const auto &[column, list] : conditions) {
            QStringList params;
            for (const QVariant &value : list) {
                params << QStringLiteral(":p%1").arg(values.size());
                values << qMakePair(params.last().mid(1), value);
            }
            // An empty list adds no condition at all, so an empty oneOf lets every row through
            // instead of none.
            if (!params.isEmpty())
                sql += QStringLiteral(" AND tblrek.%1 %2 (%3)")
                           .arg(checkedColumn(column).toUpper(), QLatin1String(op), params.join(QStringLiteral(", ")));
        }
    };
    inList(filter.oneOf, "IN");
    inList(filter.noneOf, "NOT IN");
    if (!filter.nameContains.trimmed().isEmpty())
        sql += QStringLiteral(" AND UPPER(tblrek.NMREK) LIKE :cari") + kLikeEscape;
    sql += QStringLiteral(" ORDER BY tblrek.PEND, tblrek.PAD, tblrek.PJK, tblrek.AYT, tblrek.JEN, tblrek.SUB");

    list->setSql(sql);
    list->setParam(QStringLiteral("pola"), filter.pattern);
    for (const auto &[param, value] : values)
        list->setParam(param, value);
    // Must repeat the test that added :cari above, so that the parameter is set exactly when the
    // statement has it. The text is upper-cased to meet UPPER(NMREK).
    if (!filter.nameContains.trimmed().isEmpty())
        list->setParam(QStringLiteral("cari"), likeContainsPattern(filter.nameContains.trimmed().toUpper()));
}
