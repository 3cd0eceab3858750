#pragma once
#include "common/list_rows.h"
#include "db/paged_select.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The statement of a list window, fixed in the window's code: what it
// selects, from where, the conditions that always hold and the order. The
// order keys are ascending, never NULL and together unique (the last is the
// row id), so the grid can page over an index in that order.
struct ListQuery {
    QString columns = {};
    QString from = {};
    QString where = {}; // fixed conditions; may use named placeholders of `params`
    QHash<QString, QVariant> params = {};
    QStringList keys = {};
    QString rowId = {}; // the row id column, as written in the statement ("t.id")
    // Set: the rows are groups (a summary list). The filter's conditions
    // select the records grouped; `having` keeps groups. The keys then order
    // the groups by their output names under the alias "g" ("g.NOPOK").
    QString groupBy = {};
    QString having = {};
};

// What the operator asked a list for, as values: each condition names a
// column the window's settings fix and carries the values to bind. Never SQL
// text from outside.
class ListFilter {
public:
    enum class Op { Equal, Between, OneOf, Contains, Excluding, Range };
    struct Condition {
        QString column;
        Op op;
        QList<QVariant> values;
        bool operator==(const Condition &) const = default;
    };

    void equal(const QString &column, const QVariant &value) { add(column, Op::Equal, {value}); }
    void between(const QString &column, const QVariant &low, const QVariant &high)
    {
        add(column, Op::Between, {low, high});
    }
    void oneOf(const QString &column, const QList<QVariant> &values) { add(column, Op::OneOf, values); }
    // Upper-case text containing the text (wildcards typed are taken literally).
    void contains(const QString &column, const QString &text) { add(column, Op::Contains, {text}); }
    void excluding(const QString &column, const QList<QVariant> &values) { add(column, Op::Excluding, values); }
    // From `low` (included) to below `high`; a null bound leaves that side open.
    void range(const QString &column, const QVariant &low, const QVariant &high)
    {
        add(column, Op::Range, {low, high});
    }
    // The same filter without the conditions on that column.
    ListFilter without(const QString &column) const;
    // The same filter with the conditions on `column` comparing `other`
    // instead (the same boxes read as another date of the record).
    ListFilter comparing(const QString &column, const QString &other) const;

    const QList<Condition> &conditions() const { return conditions_; }
    bool isEmpty() const { return conditions_.isEmpty(); }
    bool operator==(const ListFilter &) const = default;

    // The query's select with these conditions added, and the values of
    // every placeholder it holds.
    PagedSelect select(const ListQuery &query) const;
    QHash<QString, QVariant> params(const ListQuery &query) const;

private:
    void add(const QString &column, Op op, const QList<QVariant> &values) { conditions_.append({column, op, values}); }
    QList<Condition> conditions_;
};

// Reads every row of the query under the filter, in order, with one
// statement on the record connection that is finished before this returns.
// The rows are read once, one at a time, into the packed rows. Throws DbError.
ListRows readListRows(const ListQuery &query, const ListFilter &filter);
// The same for a statement built around a list's (a count over it, say).
ListRows readRows(const QString &sql, const QHash<QString, QVariant> &params);
