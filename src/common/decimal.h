#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>

#include <compare>
#include <optional>
#include <stdexcept>

// Exact decimal number for money, rates and quantities: a 128-bit integer
// count of millionths. Never binary floating point, so 35 % of 90 is exactly
// 31.5. Results that leave the range (about 10^25) throw DecimalOverflow
// instead of wrapping.
class DecimalOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class Decimal {
public:
    static constexpr int kScale = 6; // digits kept after the decimal point

    enum class Rounding { HalfEven, HalfUp, Down };

    constexpr Decimal() = default;
    Decimal(int whole)
        : Decimal(static_cast<long long>(whole))
    {
    }
    Decimal(long long whole);

    // Parses "1.234.567,50" in the Indonesian locale or "1234567.50" in the C
    // locale; group separators must stand every three digits. Nothing but an
    // optional sign, digits and separators is accepted. Fractions beyond six
    // digits are rounded half to even.
    static std::optional<Decimal> parse(const QString &text, const QLocale &locale = QLocale::c());
    // The locale of the office machines.
    static QLocale indonesian();
    // From a database value: integers, numeric text, or a double (rounded to
    // the 15 significant digits a double carries). Null or empty gives zero;
    // anything else gives nullopt.
    static std::optional<Decimal> fromVariant(const QVariant &value);
    static Decimal fromDouble(double value);

    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator-() const;
    Decimal operator*(const Decimal &o) const; // rounded half to even
    Decimal operator/(const Decimal &o) const; // rounded half to even; throws on zero
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }
    Decimal &operator/=(const Decimal &o) { return *this = *this / o; }

    std::strong_ordering operator<=>(const Decimal &o) const { return raw_ <=> o.raw_; }
    bool operator==(const Decimal &o) const { return raw_ == o.raw_; }

    // Rounds to the given number of places (0 = whole rupiah).
    Decimal rounded(int places = 0, Rounding mode = Rounding::HalfEven) const;
    Decimal roundedToRupiah() const { return rounded(0, Rounding::HalfEven); }
    Decimal abs() const { return raw_ < 0 ? -*this : *this; }
    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }
    bool isWhole() const;
    // The whole part, truncated towards zero; throws when it does not fit.
    long long toLongLong() const;
    double toDouble() const;

    // Plain C-locale text with no group separators and no trailing zeros
    // ("31.5", "-2", "0.000001"): the form bound to SQL parameters.
    QString toString() const;
    // Text in a locale with group separators and exactly `places` decimals,
    // rounded half to even: format(indonesian(), 2) gives "1.234.567,50".
    QString format(const QLocale &locale, int places = 2) const;
    // The value to bind to a NUMERIC column.
    QVariant toVariant() const { return toString(); }

private:
    using Raw = __int128;
    static Decimal fromRaw(Raw raw);
    Raw raw_ = 0;
};

using Money = Decimal;

Q_DECLARE_METATYPE(Decimal)
