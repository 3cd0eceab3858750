#pragma once
#include <QStringView>

// A number, an amount or a date as printed: digits with their separators,
// an optional sign, currency or percent. Such a value is never cut, broken
// or clipped on any output.
bool isValueText(QStringView text);
