/*
 * Keeps decimal amounts exactly, as one 128-bit integer raw_ counting millionths, so 12.5 is
 * 12500000. Text, doubles and variants enter through parse(), fromDouble() and fromVariant().
 * Results of arithmetic pass through fromRaw(), which holds the range, and products, quotients and
 * rounding share divideRounded(). toString() writes without a locale, format() with one.
 */
#include "common/decimal.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using Raw = __int128;

constexpr Raw pow10(int n)
{
    Raw r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr Raw kOne = pow10(Decimal::kScale);
// In whole units the limit is 10^25. Times 10^6 it gives 10^37, below the 1.7 * 10^38 a signed
// 128-bit value can hold.
constexpr Raw kMaxRaw = pow10(31); // keeps a * 10^6 inside 128 bits for division

[[noreturn]] void overflow()
{
    throw DecimalOverflow("Nilai terlalu besar");
}

// q = n / d rounded by mode (d > 0 or d < 0; n any sign).
Raw divideRounded(Raw n, Raw d, Decimal::Rounding mode)
{
    // Integer division cuts toward zero, which already is Rounding::Down: -27 / 10 gives -2.
    Raw q = n / d;
    Raw r = n % d;
    if (r == 0 || mode == Decimal::Rounding::Down)
        return q;
    const bool negative = (n < 0) != (d < 0);
    Raw absR = r < 0 ? -r : r;
    Raw absD = d < 0 ? -d : d;
    // compare 2|r| with |d| without overflowing
    const Raw twice = absR * 2;
    // Past the half goes away from zero. On the exact half, 25 / 10 stays 2 in HalfEven, as 2 is
    // even, and becomes 3 in HalfUp; 35 / 10 becomes 4 in both.
    bool up = false;
    if (twice > absD)
        up = true;
    else if (twice == absD)
        up = mode == Decimal::Rounding::HalfUp || (q % 2 != 0);
    if (up)
        q += negative ? -1 : 1;
    return q;
}

QString rawDigits(Raw v) // v >= 0
{
    // written from the end of a buffer: a report formats every amount of
    // every row, and a string grown digit by digit cost it more than the rest
    char16_t digits[40]; // a 128-bit value has at most 39
    int first = 40;
    while (v > Raw(std::numeric_limits<quint64>::max())) {
        digits[--first] = char16_t(u'0' + static_cast<int>(v % 10));
        v /= 10;
    }
    auto rest = static_cast<quint64>(v); // the common case: 64-bit division is far cheaper
    // The test comes last so that 0 still writes one digit.
    do {
        digits[--first] = char16_t(u'0' + static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest > 0);
    return QString(reinterpret_cast<const QChar *>(digits + first), 40 - first);
}

// "-123.45": the text a NUMERIC column gives, read without the locale and
// the separators parse() allows. Up to 15 whole digits and 6 decimals, as
// such columns hold; anything else gives nullopt and goes to parse().
std::optional<Raw> plainRaw(QStringView text)
{
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    const bool negative = i == 1;
    Raw whole = 0, frac = 0;
    int wholeDigits = 0, fracDigits = 0;
    for (; i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i, ++wholeDigits)
        whole = whole * 10 + (text[i].unicode() - u'0');
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i, ++fracDigits)
            frac = frac * 10 + (text[i].unicode() - u'0');
        if (fracDigits == 0)
            return std::nullopt;
    }
    if (i != text.size() || wholeDigits == 0 || wholeDigits > 15 || fracDigits > Decimal::kScale)
        return std::nullopt;
    // "12.5" has one decimal, so 12 * 10^6 + 5 * 10^5 = 12500000.
    const Raw raw = whole * kOne + frac * pow10(Decimal::kScale - fracDigits);
    return negative ? -raw : raw;
}

} // namespace

Decimal::Decimal(long long whole)
{
    // No range check is needed: the largest long long times 10^6 is about 9.2 * 10^24, well under
    // kMaxRaw.
    raw_ = static_cast<Raw>(whole) * kOne;
}

Decimal Decimal::fromRaw(Raw raw)
{
    // The sum or difference of two values in range still fits 128 bits, so checking the finished
    // result here is enough.
    if (raw > kMaxRaw || raw < -kMaxRaw)
        overflow();
    Decimal d;
    d.raw_ = raw;
    return d;
}

QLocale Decimal::indonesian()
{
    return QLocale(QLocale::Indonesian, QLocale::Indonesia);
}

std::optional<Decimal> Decimal::parse(const QString &input, const QLocale &locale)
{
    const QString text = input.trimmed();
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    QString intDigits, fracDigits;
    bool sawPoint = false, sawGroup = false;
    int digitsSinceGroup = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            (sawPoint ? fracDigits : intDigits) += c;
            ++digitsSinceGroup;
        } else if (!sawPoint && text.mid(i, point.size()) == point) {
            // Once groups are used, the last one before the decimal point must be full: with "."
            // for groups, "1.234,5" is read and "1.23,5" refused.
            if (sawGroup && digitsSinceGroup != 3)
                return std::nullopt;
            sawPoint = true;
            i += point.size() - 1;
        } else if (!sawPoint && !group.isEmpty() && text.mid(i, group.size()) == group) {
            // the first group may be 1 to 3 digits, every later one exactly 3
            if (intDigits.isEmpty() || (sawGroup ? digitsSinceGroup != 3 : digitsSinceGroup > 3))
                return std::nullopt;
            sawGroup = true;
            digitsSinceGroup = 0;
            i += group.size() - 1;
        } else {
            return std::nullopt;
        }
    }
    // The same rule for text that ends without a decimal point.
    if (sawGroup && !sawPoint && digitsSinceGroup != 3)
        return std::nullopt;
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return std::nullopt;

    Raw whole = 0;
    for (QChar c : intDigits) {
        whole = whole * 10 + (c.unicode() - '0');
        // Tested inside the loop, so a long run of digits stops before whole itself can overflow.
        if (whole > kMaxRaw / kOne)
            return std::nullopt;
    }
    // keep one digit more than the scale, rounding any further digits into it
    Raw frac = 0;
    int kept = 0;
    bool beyond = false;
    for (QChar c : fracDigits) {
        if (kept < kScale + 1) {
            frac = frac * 10 + (c.unicode() - '0');
            ++kept;
        } else if (c != QLatin1Char('0')) {
            beyond = true;
        }
    }
    while (kept < kScale + 1) {
        frac *= 10;
        ++kept;
    }
    // frac has kScale+1 digits; round the last one half to even (sticky beyond)
    Raw units = frac / 10;
    // 1.0000005 stays 1, as the even 0 is kept; 1.0000015 becomes 1.000002; 1.00000051 goes up to
    // 1.000001 because a digit lies beyond the half. For 0.9999999 units reaches 1000000 and
    // carries into the whole part by the addition below.
    const int last = static_cast<int>(frac % 10);
    if (last > 5 || (last == 5 && (beyond || units % 2 != 0)))
        ++units;
    Raw raw = whole * kOne + units;
    try {
        return fromRaw(negative ? -raw : raw);
    } catch (const DecimalOverflow &) {
        return std::nullopt;
    }
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        overflow();
    char buf[64];
    // Fifteen significant digits drop the binary noise: 0.1 + 0.2 becomes 0.3.
    std::snprintf(buf, sizeof buf, "%.*g", 15, value);
    QString s = QString::fromLatin1(buf);
    if (s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('E'))) {
        // %g turns to exponents for values such as 1e15 or 0.00001, which parse() does not read,
        // so these are written out in full. A huge value is cut at the buffer's end but still has
        // far too many digits, so parse() refuses it.
        std::snprintf(buf, sizeof buf, "%.6f", value);
        s = QString::fromLatin1(buf);
    }
    const auto d = parse(s);
    if (!d)
        overflow();
    return *d;
}

std::optional<Decimal> Decimal::fromVariant(const QVariant &value)
{
    // NULL counts as zero, and so does blank text further down, while parse() itself refuses empty
    // text.
    if (value.isNull())
        return Decimal();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short: return Decimal(value.toLongLong());
    case QMetaType::ULongLong:
        if (value.toULongLong() > static_cast<qulonglong>(LLONG_MAX))
            return std::nullopt;
        return Decimal(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: try { return fromDouble(value.toDouble());
        } catch (const DecimalOverflow &) {
            return std::nullopt;
        }
    default: break;
    }
    if (value.typeId() == QMetaType::QString) {
        // Plain column text skips the slower parse(); anything plainRaw() declines carries on
        // below.
        if (const auto raw = plainRaw(*static_cast<const QString *>(value.constData())))
            return fromRaw(*raw);
    }
    if (value.canConvert<Decimal>() && value.typeId() == qMetaTypeId<Decimal>())
        return value.value<Decimal>();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return Decimal();
    return parse(text);
}

Decimal Decimal::operator+(const Decimal &o) const
{
    return fromRaw(raw_ + o.raw_);
}
Decimal Decimal::operator-(const Decimal &o) const
{
    return fromRaw(raw_ - o.raw_);
}
Decimal Decimal::operator-() const
{
    return fromRaw(-raw_);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    Raw product;
    // Both factors carry the scale, so the product can pass 128 bits before it is scaled back: 1.5
    // * 2.5 is 3750000000000, divided by 10^6 to 3750000.
    if (__builtin_mul_overflow(raw_, o.raw_, &product))
        overflow();
    return fromRaw(divideRounded(product, kOne, Rounding::HalfEven));
}

Decimal Decimal::operator/(const Decimal &o) const
{
    if (o.raw_ == 0)
        throw std::domain_error("Pembagian dengan nol");
    // Scaling the dividend first keeps the six decimals the division would otherwise cancel.
    return fromRaw(divideRounded(raw_ * kOne, o.raw_, Rounding::HalfEven));
}

Decimal Decimal::rounded(int places, Rounding mode) const
{
    if (places >= kScale)
        return *this;
    if (places < 0)
        places = 0;
    const Raw step = pow10(kScale - places);
    // 2.345 to two places: 2345000 / 10000 is 234.5, so HalfEven gives 2.34 and HalfUp 2.35.
    return fromRaw(divideRounded(raw_, step, mode) * step);
}

bool Decimal::isWhole() const
{
    return raw_ % kOne == 0;
}

long long Decimal::toLongLong() const
{
    // Decimals are cut, not rounded: -2.9 gives -2.
    const Raw whole = raw_ / kOne;
    if (whole > LLONG_MAX || whole < LLONG_MIN)
        overflow();
    return static_cast<long long>(whole);
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

QString Decimal::toString() const
{
    const Raw a = raw_ < 0 ? -raw_ : raw_;
    QString s = rawDigits(a / kOne);
    Raw frac = a % kOne;
    if (frac != 0) {
        QString f = rawDigits(frac);
        // The leading zeros of the fraction are lost as a number: 5.05 has 50000, padded to
        // "050000" and then trimmed to "05".
        f = QString(kScale - f.size(), QLatin1Char('0')) + f;
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return raw_ < 0 ? QLatin1Char('-') + s : s;
}

QString Decimal::format(const QLocale &locale, int places) const
{
    places = qBound(0, places, kScale);
    // The sign is taken after rounding, so -0.001 at two places shows no minus.
    const Raw r = rounded(places).raw_;
    const Raw a = r < 0 ? -r : r;
    const QString digits = rawDigits(a / kOne);
    QString intPart;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counted from the right: 1234567 gets separators before its second and fifth digits.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            intPart += locale.groupSeparator();
        intPart += digits[i];
    }
    QString s = intPart;
    if (places > 0) {
        QString f = rawDigits((a % kOne) / pow10(kScale - places));
        s += locale.decimalPoint() + QString(places - f.size(), QLatin1Char('0')) + f;
    }
    return r < 0 ? locale.negativeSign() + s : s;
}
