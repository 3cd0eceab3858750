#pragma once
#include <QString>
#include <QStringList>

// The name of a result column as SQLite gives it, on either engine.
// PostgreSQL folds every unquoted name to lower case ("rpset"); SQLite names
// a column by its alias as the statement writes it ("AS Totaltagihan") and a
// column it reads as the schema declares it ("RPSET", "id"). A grid heading
// a print's rows by their names so reads alike on both engines.
namespace column_spelling {

// The result columns' names, in their order, as SQLite gives them.
QStringList asWritten(const QStringList &names, const QString &sql);

} // namespace column_spelling
