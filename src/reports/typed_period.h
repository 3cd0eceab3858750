#pragma once
#include <QString>

#include <optional>

// What an operator types into the period and taxpayer boxes of a report
// window, checked before anything is built. A value that fails gives a
// message naming the field; an empty box is no value and no error.
struct TypedNumber {
    std::optional<int> value;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// A year as the records keep it: two digits, the year less 2000 ("16" and
// "2016" both give 16). Years before 2000 have no value and are refused.
TypedNumber readYear(const QString &text, const QString &field);
// A month from 1 to 12; "7" and "07" give the same month.
TypedNumber readMonth(const QString &text, const QString &field);

// A taxpayer number: digits only.
struct TypedTaxpayer {
    std::optional<qint64> value;
    QString error;

    bool ok() const { return error.isEmpty(); }
};
TypedTaxpayer readTaxpayer(const QString &text, const QString &field);
