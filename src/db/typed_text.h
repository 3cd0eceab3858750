#pragma once
#include "db/dialect.h"

#include <QString>
#include <QVariant>

// Typed text reaches the database as typed, on both engines alike.

// A value as it is bound: text loses the control characters a box can carry
// but no column should hold (NUL and its kin; tab and line breaks stay).
// PostgreSQL would refuse a NUL and SQLite cut the text there.
QVariant bindableValue(const QVariant &value);

// A LIKE pattern that finds the text anywhere, its "%" and "_" taken
// literally; the statement adds kLikeEscape after the pattern.
QString likeContainsPattern(const QString &text);
inline const QString kLikeEscape = QStringLiteral(" ESCAPE '!'");

// The same for SQLite's GLOB (which tells letter case apart, as PostgreSQL's
// LIKE does): "*", "?" and "[" taken literally.
QString globContainsPattern(const QString &text);

// "The column holds the text", letter case told apart on both engines:
// the condition on column with the named placeholder, and its value.
QString containsCondition(Engine engine, const QString &column, const QString &placeholder);
QString containsPattern(Engine engine, const QString &text);
