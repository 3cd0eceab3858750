#pragma once
#include <QString>
#include <QVariant>

// The taxpayer's NPWPD as the register defines it and every window and print
// of the office writes it: prefix, group, the number filled with zeros to 7
// places, district and sub-district as they are, joined by ".":
// "P.3.0001234.2.7". A longer number is kept whole. Without a number (a
// taxpayer not in the register) it is empty, never a number made of zeros.
namespace npwpd_text {

QString of(const QVariant &pr, const QVariant &gol, const QVariant &nopok, const QVariant &bkec, const QVariant &bkel);

// The same as an SQL expression over the register row `wpr` known as
// `alias`, the same on both engines.
QString sql(const QString &alias);

} // namespace npwpd_text
