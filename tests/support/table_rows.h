#pragma once
#include "db/connection.h"
#include "db/db_error.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>

// Rows of named columns that a test writes into its fresh database.
using NamedValues = QList<QPair<QString, QVariant>>;

// Replaces the values of the columns `more` names and appends the others.
inline void overrideValues(NamedValues &columns, const NamedValues &more)
{
    for (const auto &[name, value] : more) {
        auto same = std::find_if(columns.begin(), columns.end(), [&](const auto &c) { return c.first == name; });
        if (same != columns.end())
            same->second = value;
        else
            columns.append({name, value});
    }
}

// Inserts one row on conn_record; the table name comes from the test itself.
inline void insertRow(const QString &table, const NamedValues &columns)
{
    QStringList names;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        names << name;
        values << value;
    }
    runSql(recordDb(),
           QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(table, names.join(", "), QStringList(names.size(), "?").join(", ")),
           values);
}

// Every row of every table of conn_record as text, sorted: equal before and
// after a refused action when it wrote nothing anywhere.
inline QStringList everyRowOfEveryTable()
{
    QStringList rows;
    const QSqlDatabase db = recordDb();
    for (const QString &table : db.tables()) {
        QSqlQuery q = runSql(db, QStringLiteral("SELECT * FROM %1").arg(table));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << table + QLatin1Char('|') + values.join(QLatin1Char('|'));
        }
    }
    rows.sort();
    return rows;
}
