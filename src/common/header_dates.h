#pragma once
#include <QDate>
#include <QString>

#include <optional>

// The date texts of list and letter headers, in Indonesian whatever the
// workstation's settings.
namespace header_dates {

// "Januari" .. "Desember"; empty outside 1..12.
QString monthName(int month);
// "05 Januari 2024"; empty for an invalid date.
QString longDate(const QDate &date);
// "Januari 2024".
QString monthYear(int month, int year);
// A period as far as it is given: a day as its date "05/03/2024", a month
// as "Maret 2024", a year alone as "2024"; empty without a year, and a day
// counts only with its month.
QString period(std::optional<int> year, std::optional<int> month = {}, std::optional<int> day = {});
// The two digits the records keep for a year: 2014 gives "14".
QString twoDigitYear(int year);
// The year as written: "2014".
QString plainYear(int year);

} // namespace header_dates
