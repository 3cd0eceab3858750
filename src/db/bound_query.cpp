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
    return QStringList(count, QStringLiteral("?")).join(QLatin1String(", "));
}
