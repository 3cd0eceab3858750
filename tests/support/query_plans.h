#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The statement with its placeholders written out as values (text quoted),
// since PostgreSQL explains no statement with parameters.
QString withValues(QString sql, const QHash<QString, QVariant> &values);

// Whether the engine sorts rows for the statement rather than reading them
// in the order of an index.
bool sorts(const QSqlDatabase &db, const QString &sql);
