#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QVector>

// The first row of a statement with its values bound in order; an empty
// record (isEmpty()) when the statement finds none. Throws DbError.
QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The values of every row a statement run has still to give; the statement
// is finished after them.
QVector<QVector<QVariant>> remainingRows(QSqlQuery &q);
