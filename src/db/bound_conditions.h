#pragma once
#include "db/dialect.h"
#include "db/paged_select.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The conditions of a search, each added with " AND ", and the values of
// their named placeholders.
class BoundConditions {
public:
    explicit BoundConditions(Engine engine)
        : engine_(engine)
    {
    }

    // Binds the value to the name; gives its placeholder (":name").
    QString bind(const QString &name, const QVariant &value);
    void add(const QString &condition);
    void addEqual(const QString &column, const QString &name, const QVariant &value);
    // The typed text anywhere in the column, letter case told apart on both
    // engines; "%" and "_" taken literally.
    void addContains(const QString &column, const QString &name, const QString &text);
    // The same in any of the columns, bound as name1, name2 ...
    void addContains(const QStringList &columns, const QString &name, const QString &text);
    // The column holds one of the numbers; no condition without numbers.
    void addOneOf(const QString &column, const QString &name, const QList<qint64> &numbers);
    // Binds the numbers as name0, name1 ...; gives their placeholder list.
    QString bindList(const QString &name, const QList<qint64> &numbers);

    Engine engine() const { return engine_; }
    const QString &sql() const { return sql_; }
    const QHash<QString, QVariant> &params() const { return params_; }
    // A condition no index serves holds: the matching rows lie scattered
    // along any order (PagedSelect::scattered).
    bool scattered() const { return scattered_; }
    // The ids an index gives for the texts (PagedSelect::idSets).
    const QList<PagedSelect::IdSet> &idSets() const { return idSets_; }

private:
    void addIndexedIds(const QStringList &columns, const QString &name, const QString &text);

    Engine engine_;
    QString sql_;
    QHash<QString, QVariant> params_;
    bool scattered_ = false;
    QList<PagedSelect::IdSet> idSets_;
};

// A code picked in a lookup list: neither null nor blank.
bool codeChosen(const QVariant &code);
