#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Dataset;

// A statement with named placeholders and the values bound to them, as the
// print windows hand it to a report row set.
struct BoundQuery {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// Closes the dataset, gives it the statement and its values and opens it.
// Throws DbError.
void openBound(Dataset *dataset, const BoundQuery &query);

// "?, ?, ?": the placeholders of `count` values bound in order, for an IN
// list or the VALUES of an insert.
QString placeholderList(qsizetype count);
// ":name0, :name1, :name2": the named placeholders of `count` values, each
// bound as `name` and its place in the list.
QString placeholderList(const QString &name, qsizetype count);
