#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>

// The first row of a statement with its values bound in order; an empty
// record (isEmpty()) when the statement finds none. Throws DbError.
QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The values of every row a statement run has still to give; the statement
// is finished after them. rowRead, where given, is told the rows read so far
// after each.
QVector<QVector<QVariant>> remainingRows(QSqlQuery &q, const std::function<void(int rowsRead)> &rowRead = {});
