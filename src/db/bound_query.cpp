/*
 * Opens a dataset on a statement with named values, and writes placeholder lists for statements
 * built elsewhere.
 */
#include "db/bound_query.h"

#include "db/dataset.h"

#include <QStringList>

void openBound(Dataset *dataset, const BoundQuery &query)
{
    dataset->close();
    dataset->setSql(query.sql);
    for (const auto &[name, value] : query.params)
        dataset->setParam(name, value);
    dataset->open();
}

QString placeholderList(qsizetype count)
{
    // A count of 0 gives an empty string, and PostgreSQL rejects the resulting IN ().
    return QStringList(count, QStringLiteral("?")).join(QLatin1String(", "));
}

QString placeholderList(const QString &name, qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QLatin1Char(':') + name + QString::number(i);
    return marks.join(QLatin1String(", "));
}
