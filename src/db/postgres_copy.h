#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// Writes rows to a PostgreSQL table with COPY on the connection Qt opened.
// Qt's driver writes every bound value into the text of an EXECUTE, and on a
// bulk load the server spent most of its time parsing those statements;
// COPY takes the values as data, never as statement text. Returns false,
// writing nothing, when the connection cannot take a COPY now (not Qt's
// PostgreSQL driver, or a read still streaming on it). Throws DbError.
bool copyRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
              const QVector<QVariantList> &rows);
