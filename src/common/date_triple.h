#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// A record date stored as three digit columns TH.., BL.., HR..: the year less
// 2000, the month and the day. Only the years 2000 to 2099 can be stored.
struct DateTriple {
    int year2 = 0; // 15 for 2015
    int month = 0;
    int day = 0;

    bool operator==(const DateTriple &) const = default;
};

// Joins a triple to the text "dd/MM/20yy" (each part zero-padded to two).
QString GabungTanggalText(const QString &year2, const QString &month, const QString &day);

// Joins a triple to a date; an impossible or empty triple gives an invalid date.
QDate GabungTanggal(const QVariant &year2, const QVariant &month, const QVariant &day);
QDate GabungTanggal(const DateTriple &t);

// The first and the last day a triple can hold.
QDate firstStorableDate();
QDate lastStorableDate();

// Splits a date into its triple. A date outside 2000..2099 or an invalid date
// gives nullopt: it cannot be stored.
std::optional<DateTriple> PecahTanggal(const QDate &date);
