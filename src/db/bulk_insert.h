#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// Writes many rows: on PostgreSQL with COPY (the values sent as data), else
// with multi-row INSERT statements, every value bound: one
// statement per several rows rather than one per row (which is what
// QSqlQuery::execBatch amounts to on PostgreSQL). Table and column names come
// from the caller's code. Throws DbError.
void insertRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows);
