#pragma once
#include <QVariant>

// A value that holds one of the built-in integer or floating types, as a
// database driver hands numbers over.
bool isBuiltInNumber(const QVariant &value);

// A value that holds a number: the built-in types and Decimal.
bool isNumberValue(const QVariant &value);
