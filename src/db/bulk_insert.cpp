#include "db/bulk_insert.h"

#include "db/db_error.h"

#include <QSqlQuery>

namespace {

// well below the bound values either engine takes in one statement
constexpr int kValuesPerStatement = 10000;

} // namespace

void insertRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows)
{
    if (columns.isEmpty())
        return;
    const int perStatement = qMax(1, kValuesPerStatement / static_cast<int>(columns.size()));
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
