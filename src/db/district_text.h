#pragma once
#include <QString>

// A district and a sub-district (names or codes) printed in one place, as an
// SQL expression the same on both engines: "KEC / KEL" when both are there,
// the one that is there alone, and empty without either, so an empty part
// never leaves its separator behind.
namespace district_text {

QString sql(const QString &first, const QString &second, const QString &separator);

// The select column KECKEL of the data cards: the district and sub-district
// codes KEC, KEL of the tax record known as `alias`, as "5/7".
QString cardColumn(const QString &alias);

} // namespace district_text
