/*
 * Reopens a dataset on a query, setting the SQL before its named parameters.
 */
#include "payments/bound_query.h"

#include "db/dataset.h"

void openBound(Dataset *dataset, const BoundQuery &query)
{
    dataset->close();
    dataset->setSql(query.sql);
    for (const auto &[name, value] : query.params)
        dataset->setParam(name, value);
    dataset->open();
}
