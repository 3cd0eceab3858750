#pragma once
#include "common/decimal.h"
#include "report/template_model.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// How a value appears in a memo, in the Indonesian locale of the office
// machines: "%2.2n" gives 1.234.567,50, "#,##0" gives 1.234.568,
// "dd mmmm yyyy" gives 05 Januari 2024.

// The text of a value under a memo's display format; hideZeros blanks a
// numeric zero.
QString formatValue(const QVariant &value, const DisplayFormat &format, bool hideZeros);

// A value without a display format: text as is, numbers with a decimal
// comma and no grouping, dates as dd/mm/yyyy.
QString defaultText(const QVariant &value);

// A number under a Delphi Format spec ("%2.2n", "%d", "%.0f", "Rp %2.2n")
// or a FormatFloat pattern ("#,##0.00", "0.00;(0.00)", "#,##0"). An empty
// decimalSeparator means the locale's comma.
QString formatNumber(const Decimal &value, const QString &format, const QString &decimalSeparator = {});

// A date and time under a Delphi FormatDateTime pattern ("dd/mm/yyyy",
// "d mmmm yyyy", "hh:nn"), month and day names in Indonesian.
QString formatDateTime(const QDateTime &value, const QString &format);

// Text that is a plain number as a database gives it ("1500000", "-12.50"),
// without a leading zero that would make it a code ("007").
bool isPlainNumber(const QString &text);

// A value as a date and time: QDate, QDateTime, or text in ISO or
// dd/mm/yyyy form; an invalid QDateTime for anything else.
QDateTime toDateTime(const QVariant &value);
