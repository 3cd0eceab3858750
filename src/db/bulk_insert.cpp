#include "db/bulk_insert.h"

#include "db/db_error.h"
#include "db/dialect.h"

#include <QSqlQuery>

namespace {

// Bound values per statement. Qt's drivers spend time on each bound value
// that grows with the number of values of the statement (SQLite's looks up
// every value among those already bound, PostgreSQL's writes them into the
// statement's text), so the fastest statements carry a few hundred values:
// measured, 20,000 rows of 28 columns take 0.35 s on SQLite and 0.9 s on
// PostgreSQL so, against 3.2 s and 4.8 s with 10,000 values a statement.
int valuesPerStatement(const QSqlDatabase &db)
{
    return engineOf(db) == Engine::SQLite ? 250 : 500;
}

} // namespace

void insertRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows)
{
    if (columns.isEmpty())
        return;
    const int perStatement = qMax(1, valuesPerStatement(db) / static_cast<int>(columns.size()));
    const QString rowMarks = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                             + QLatin1Char(')');
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")));
    QSqlQuery insert(db);
    int prepared = 0; // rows of the prepared statement
    for (int start = 0; start < rows.size(); start += perStatement) {
        const int count = qMin(perStatement, static_cast<int>(rows.size()) - start);
        if (count != prepared) {
            prepareOrThrow(insert, head + QStringList(count, rowMarks).join(QLatin1Char(',')));
            prepared = count;
        }
        for (int r = start; r < start + count; ++r) {
            if (rows[r].size() != columns.size())
                throw DbError(QStringLiteral("%1: a row has %2 values for %3 columns")
                                  .arg(table)
                                  .arg(rows[r].size())
                                  .arg(columns.size()));
            for (const QVariant &value : rows[r])
                insert.addBindValue(value);
        }
        execOrThrow(insert);
    }
}
