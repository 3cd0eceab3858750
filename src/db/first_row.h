#pragma once
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

// The first row of a statement with its values bound in order; an empty
// record (isEmpty()) when the statement finds none. Throws DbError.
QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
