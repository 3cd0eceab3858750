#pragma once
#include <QString>
#include <QStringList>

// The named placeholders of a statement, in order of first use; quoted text
// and PostgreSQL's "::type" casts are skipped.
QStringList namedPlaceholders(const QString &sql);

// The statement with each named placeholder replaced by PostgreSQL's "$n",
// n counting the names in order of first use (a name used twice keeps its
// number); the names in that order go to names.
QString positionalPlaceholders(const QString &sql, QStringList *names);
