#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <memory>

class PostgresCopy;

// Writes many rows: on PostgreSQL with COPY (the values sent as data), else
// with multi-row INSERT statements, every value bound: one
// statement per several rows rather than one per row (which is what
// QSqlQuery::execBatch amounts to on PostgreSQL). Table and column names come
// from the caller's code. Throws DbError.
void insertRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows);

// The same for a load too big to hold at once, a row at a time as it is
// made: on PostgreSQL one COPY, whose first rows the server takes in while
// the next are made; else insertRows of a few thousand rows at a time.
// finish() writes the rest; a writer dropped without it (an exception on the
// way) leaves the caller's transaction to be rolled back.
class RowWriter {
public:
    RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns);
    ~RowWriter();
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    void add(QVariantList row);
    void finish();

private:
    QSqlDatabase db_;
    QString table_;
    QStringList columns_;
    std::unique_ptr<PostgresCopy> copy_;
    QVector<QVariantList> rows_; // the rows not yet written, without a COPY
};
