/*
 * Turns values into the text a memo prints. formatValue picks the path by the kind of display
 * format and falls back to defaultText when the format does not fit the value. Numbers go through
 * formatNumber, which tries a Delphi Format directive first and a FormatFloat pattern second; both
 * end in plainDigits for rounding and grouping. Parsed patterns are kept in a cache per thread, so
 * formatting takes no lock, but a cached entry may only be used until the next lookup.
 */
#include "report/display_format.h"

#include "report/expression.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace {

struct Separators {
    QString decimal;
    QString group;
};

Separators readSeparators(const QString &decimalSeparator)
{
    static const QLocale id = Decimal::indonesian();
    const QString decimal = decimalSeparator.isEmpty() ? id.decimalPoint() : decimalSeparator;
    // The group separator must differ from the decimal one.
    const QString group = decimal == QLatin1String(".") ? QStringLiteral(",") : id.groupSeparator();
    return {decimal, group};
}

// The empty and the comma setting are built once, any other on each call. A decimal point brings a
// comma as group separator, so 1234.5 prints as 1,234.50.
Separators separatorsFor(const QString &decimalSeparator)
{
    static const Separators locale = readSeparators(QString());
    static const Separators comma = readSeparators(QStringLiteral(","));
    if (decimalSeparator.isEmpty())
        return locale;
    return decimalSeparator == QLatin1String(",") ? comma : readSeparators(decimalSeparator);
}

// Digits of |value| rounded to `places` (half away from zero, as printed
// figures always were), grouped when asked.
QString plainDigits(const Decimal &value, int places, const Separators &sep, bool grouped)
{
    // Works on the absolute value, so callers add the sign themselves. Rounding comes before the
    // split, so that a carry reaches the whole part: 999.995 at two places becomes 1.000,00.
    const QString text = value.abs().rounded(places, Decimal::Rounding::HalfUp).toString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // The decimal text may be shorter than asked, so it is filled with zeros: 1234.5 at two places
    // has the fraction 5 and gets 50.
    fraction = fraction.leftJustified(places, QLatin1Char('0'), true);
    QString out;
    out.reserve(whole.size() + whole.size() / 3 + places + 1);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // Counts from the right end: in 1234567 a separator goes in before the digits at index 1
        // and 4, where 6 and 3 digits remain.
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0)
            out += sep.group;
        out += whole[i];
    }
    if (places > 0)
        out += sep.decimal + fraction;
    return out;
}

bool isZeroAfterRounding(const Decimal &value, int places)
{
    return value.rounded(places, Decimal::Rounding::HalfUp).isZero();
}

// A Delphi Format pattern with one of d, n, f, m, g, e, s:
// "%[-][width][.precision]x", read once.
struct DelphiDirective {
    bool found = false;
    bool leftJustify = false;
    int width = 0;
    // Tells %.0n, which wants no decimals, from %n, which gets the default of two.
    bool hasPrecision = false;
    int precision = 0;
    QChar kind;
    qsizetype start = 0, length = 0; // of the directive in the pattern
};

// A report formats every row with the same few patterns: each is read once.
const DelphiDirective &delphiDirective(const QString &format)
{
    // The returned reference points into this hash. A later call on the same thread may clear or
    // regrow it, so it must not be held across calls.
    thread_local QHash<QString, DelphiDirective> read;
    auto it = read.find(format);
    if (it != read.end())
        return *it;
    if (read.size() > 256) // templates with ever new patterns: keep the cache small
        read.clear();
    static const QRegularExpression directivePattern(QStringLiteral(R"(%(-?)(\d*)(?:\.(\d+))?([dnfmgesuxDNFMGESUX]))"));
    const auto m = directivePattern.match(format);
    // A pattern without a directive is cached as well, with found false, so it is not searched
    // again for every row.
    DelphiDirective d;
    if (m.hasMatch()) {
        d.found = true;
        d.leftJustify = !m.captured(1).isEmpty();
        d.width = m.captured(2).toInt();
        d.hasPrecision = !m.captured(3).isEmpty();
        // At most six decimals are printed, whatever the pattern asks for.
        d.precision = qBound(0, m.captured(3).toInt(), 6);
        d.kind = m.captured(4).at(0).toLower();
        d.start = m.capturedStart();
        d.length = m.capturedLength();
    }
    return *read.insert(format, d);
}

// Replaces the first directive in the pattern and keeps the text around it. No directive gives
// nullopt, which lets formatNumber go on to the FormatFloat reading.
std::optional<QString> delphiFormat(const Decimal &value, const QString &format, const Separators &sep)
{
    const DelphiDirective &d = delphiDirective(format);
    if (!d.found)
        return std::nullopt;
    const bool leftJustify = d.leftJustify;
    const int width = d.width;
    const bool hasPrecision = d.hasPrecision;
    const int precision = d.precision;
    const QChar kind = d.kind;

    QString body;
    // A negative value that rounds to nothing loses its minus: -0.004 under %.2n prints 0,00 and
    // not -0,00.
    const QString sign = value.isNegative() && !isZeroAfterRounding(value, hasPrecision ? precision : 2)
                             ? QStringLiteral("-")
                             : QString();
    switch (kind.unicode()) {
    case 'd':
    case 'u':
    // These kinds round to a whole number and ignore any precision: 2.5 under %d gives 3.
    case 'x': body = sign + plainDigits(value, 0, sep, false); break;
    case 'n': body = sign + plainDigits(value, hasPrecision ? precision : 2, sep, true); break;
    case 'm': body = sign + QStringLiteral("Rp") + plainDigits(value, hasPrecision ? precision : 2, sep, true); break;
    case 'f':
    case 'e': body = sign + plainDigits(value, hasPrecision ? precision : 2, sep, false); break;
    default: { // g, s: the shortest form
        QString text = value.toString();
        text.replace(QLatin1Char('.'), sep.decimal);
        body = text;
        break;
    }
    }
    // The width only pads and never cuts. Under %10.2n the value 5 gets six leading spaces; under
    // %2.2n the text 5,00 is already longer than 2 and stays as it is.
    if (body.size() < width)
        body = leftJustify ? body.leftJustified(width) : body.rightJustified(width);
    if (d.start == 0 && d.length == format.size())
        return body; // the pattern is the directive alone, as it mostly is
    QString out = format;
    // The position was measured in the untouched pattern, so the directive is replaced before the
    // doubled percent signs are merged. 12.5 under "%2.2n %%" gives "12,50 %".
    out.replace(d.start, d.length, body);
    out.replace(QLatin1String("%%"), QLatin1String("%"));
    return out;
}

// One section of a FormatFloat pattern such as "Rp #,##0.00", read once:
// the literal texts around the number part and what that part asks for.
struct FloatSection {
    bool given = false; // the pattern has text in this section
    bool hasNumber = false;
    QString before, after; // the whole section's literal when it has no number part
    bool grouped = false;
    // Counts of placeholders: 0.0# has minPlaces 1, maxPlaces 2 and minWhole 1.
    int minPlaces = 0, maxPlaces = 0, minWhole = 0;
};

// Splits a section into leading literal, number part and trailing literal. "Rp #,##0.00" gives the
// literal "Rp ", then a grouped number with two fixed places and nothing after it.
FloatSection readFloatSection(const QString &section)
{
    // The number part runs from the first to the last digit placeholder.
    qsizetype first = -1, last = -1;
    bool quoted = false;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // A placeholder character inside quotes is plain text and must not move the bounds of the
        // number part. Only the same quote character that opened the text closes it.
        if (quoted) {
            quoted = c != quote;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quoted = true;
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    const auto literal = [](QString text) {
        text.remove(QLatin1Char('"'));
        text.remove(QLatin1Char('\''));
        return text;
    };
    FloatSection read;
    read.given = !section.isEmpty();
    // A section of text alone prints that text in place of the number: under 0.00;;"-" a zero
    // shows as a dash.
    if (first < 0) {
        read.before = literal(section);
        return read;
    }
    read.hasNumber = true;
    read.before = literal(section.left(first));
    read.after = literal(section.mid(last + 1));
    const QString number = section.mid(first, last - first + 1);
    read.grouped = number.contains(QLatin1Char(','));
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number[i];
        const bool afterPoint = point >= 0 && i > point;
        if (c == QLatin1Char('0') && afterPoint) {
            ++read.minPlaces;
            ++read.maxPlaces;
        } else if (c == QLatin1Char('0')) {
            ++read.minWhole;
        } else if (c == QLatin1Char('#') && afterPoint) {
            ++read.maxPlaces;
        }
    }
    // The same limit of six places as for Delphi directives. The minimum has to follow the maximum
    // down, because floatSection subtracts the one from the other.
    read.maxPlaces = qMin(read.maxPlaces, 6);
    read.minPlaces = qMin(read.minPlaces, read.maxPlaces);
    return read;
}

// Expects a value without sign. The minus goes directly before the digits and after the leading
// literal, so -1500 under "Rp #,##0" gives "Rp -1.500".
QString floatSection(const Decimal &magnitude, const FloatSection &section, const Separators &sep, bool withSign)
{
    if (!section.hasNumber)
        return section.before;
    QString digits = plainDigits(magnitude, section.maxPlaces, sep, section.grouped);
    // Drop optional trailing decimals ("#") that are zero.
    if (section.maxPlaces > section.minPlaces) {
        // The digits come with maxPlaces decimals, and at most the optional ones may go: 2.5 under
        // 0.0## is cut from 2,500 to 2,5.
        int drop = 0;
        while (drop < section.maxPlaces - section.minPlaces && digits.endsWith(QLatin1Char('0'))) {
            digits.chop(1);
            ++drop;
        }
        // With no decimal left the separator must go too: 5 under 0.## shrinks from 5,00 to "5,"
        // and then to 5.
        if (drop == section.maxPlaces)
            digits.chop(sep.decimal.size());
    }
    // A zero under a lone # loses its only digit here and prints as empty text.
    if (section.minWhole == 0 && digits.startsWith(QLatin1Char('0'))
        && magnitude.rounded(section.maxPlaces, Decimal::Rounding::HalfUp).abs() < Decimal(1))
        digits.remove(0, 1); // "#.00" shows ",50"
    if (withSign)
        digits.prepend(QLatin1Char('-'));
    if (section.before.isEmpty() && section.after.isEmpty())
        return digits;
    return section.before + digits + section.after;
}

// The sections of a pattern (positive; negative; zero), empty ones kept.
// A report formats every row with the same few patterns: each is read once.
const QList<FloatSection> &floatSections(const QString &pattern)
{
    thread_local QHash<QString, QList<FloatSection>> read;
    auto it = read.find(pattern);
    if (it != read.end())
        return *it;
    if (read.size() > 256) // templates with ever new patterns: keep the cache small
        read.clear();
    QList<FloatSection> sections;
    // Empty parts are kept because a section is known by its index: 0 for positive, 1 for
    // negative, 2 for zero.
    for (const QString &section : pattern.split(QLatin1Char(';')))
        sections.append(readFloatSection(section));
    return *read.insert(pattern, sections);
}

QString formatFloat(const Decimal &value, const QString &pattern, const Separators &sep)
{
    const QList<FloatSection> &sections = floatSections(pattern);
    const auto given = [&](qsizetype i) { return sections.size() > i && sections[i].given; };
    // A section for negatives shows the sign in its own way, so no minus is added: -5 under
    // 0.00;(0.00) gives (5,00). If that section is empty, the first one is used.
    if (value.isNegative() && given(1))
        return floatSection(value.abs(), sections[1], sep, false);
    if (value.isZero() && given(2))
        return floatSection(value, sections[2], sep, false);
    return floatSection(value.abs(), sections[0], sep, value.isNegative() && !value.rounded(6).isZero());
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString formatNumber(const Decimal &value, const QString &format, const QString &decimalSeparator)
{
    const Separators sep = separatorsFor(decimalSeparator);
    // The percent test comes first because a directive such as %.0f also holds a 0 and would pass
    // for a FormatFloat pattern. A pattern like 0% has no directive and falls through, so 12
    // prints as 12%.
    if (format.contains(QLatin1Char('%'))) {
        if (auto text = delphiFormat(value, format, sep))
            return *text;
    }
    if (format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#')))
        return formatFloat(value, format, sep);
    // A pattern with neither directive nor placeholder is ignored, its text included, and the
    // number prints grouped with two decimals.
    return plainDigits(value, 2, sep, true).prepend(value.isNegative() ? QStringLiteral("-") : QString());
}

QString formatDateTime(const QDateTime &value, const QString &format)
{
    static const QLocale id = Decimal::indonesian();
    const QDate date = value.date();
    const QTime time = value.time();
    const QString f = format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format;
    QString out;
    bool lastWasHour = false;
    qsizetype i = 0;
    // Length of the run of one letter from i on, upper and lower case alike; the run length
    // chooses the form, as in d, dd, ddd and dddd.
    const auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < f.size()) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = f.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            const qsizetype stop = end < 0 ? f.size() : end;
            out += f.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Must be tested before the letter runs, or the m of am/pm would print as a month.
        if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        const qsizetype n = run(lc);
        switch (lc.unicode()) {
        case 'd':
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += twoDigits(date.day());
            else if (n == 3)
                out += id.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += id.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else
                out += formatDateTime(value, QStringLiteral("dd/mm/yyyy"));
            break;
        case 'm':
            // An m right after the hours means minutes, so hh:mm works like hh:nn, while three or
            // more still give the month name.
            if (lastWasHour && n <= 2)
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += twoDigits(date.month());
            else if (n == 3)
                out += id.monthName(date.month(), QLocale::ShortFormat);
            else
                out += id.monthName(date.month(), QLocale::LongFormat);
            break;
        case 'y': out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()); break;
        case 'h': out += n == 1 ? QString::number(time.hour()) : twoDigits(time.hour()); break;
        case 'n': out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute()); break;
        case 's': out += n == 1 ? QString::number(time.second()) : twoDigits(time.second()); break;
        case 'z':
            out += n >= 3 ? QString::number(time.msec()).rightJustified(3, QLatin1Char('0'))
                          : QString::number(time.msec());
            break;
        default: out += QString(n, c); break;
        }
        // Only another letter run ends the hour state. The colon in hh:mm is no letter and leaves
        // it set for the m that follows.
        if (lc == QLatin1Char('h'))
            lastWasHour = true;
        else if (lc.isLetter())
            lastWasHour = false;
        i += n;
    }
    return out;
}

bool isPlainNumber(const QString &text)
{
    // Up to 15 whole digits and 6 decimals, with a point and no grouping. Longer digit strings
    // therefore count as text, as do 007 and +5.
    static const QRegularExpression number(QStringLiteral(R"(^-?(0|[1-9]\d{0,14})(\.\d{1,6})?$)"));
    return number.match(text).hasMatch();
}

QDateTime toDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // The first pattern that fits the whole text wins. Slashed dates are read day first, so
        // 03/04/2024 is 3 April.
        for (const auto *pattern :
             {"yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy", "d/M/yyyy"}) {
            const QDateTime dt = QDateTime::fromString(text, QLatin1String(pattern));
            if (dt.isValid())
                return dt;
        }
        return {};
    }
    default: return {};
    }
}

QString defaultText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    // Directly: converting through the meta-type system costs more than the digits.
    case QMetaType::Int: return QString::number(*static_cast<const int *>(value.constData()));
    case QMetaType::LongLong: return QString::number(*static_cast<const qlonglong *>(value.constData()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short: return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Goes through Decimal to get the decimal comma; the nested call ends in the Decimal
        // branch below. A value that cannot be converted keeps Qt's own text.
        if (const auto d = toDecimal(value))
            return defaultText(QVariant::fromValue(*d));
        return value.toString();
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight counts as a date without a time, which is also what toDateTime makes of a plain
        // date.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: break;
    }
    // The id of a custom type is not a constant the switch could use as a case label.
    if (value.typeId() == qMetaTypeId<Decimal>()) {
        QString text = value.value<Decimal>().toString();
        text.replace(QLatin1Char('.'), Decimal::indonesian().decimalPoint());
        return text;
    }
    return value.toString();
}

QString formatValue(const QVariant &value, const DisplayFormat &format, bool hideZeros)
{
    // The value as a number, read once for both uses below.
    std::optional<std::optional<Decimal>> number;
    const auto asNumber = [&] {
        if (!number)
            number = toDecimal(value);
        return *number;
    };
    if (hideZeros && !value.isNull()) {
        // Blank text is kept out of the zero test, so hideZeros acts only on something written as
        // a number.
        const bool blank = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
        if (!blank && asNumber() && asNumber()->isZero())
            return {};
    }
    switch (format.kind) {
    case DisplayFormat::Kind::Numeric:
        if (!format.format.isEmpty() && !value.isNull()) {
            // A value that is no number leaves the switch and prints as its default text rather
            // than vanishing.
            if (const auto n = asNumber())
                return formatNumber(*n, format.format, format.decimalSeparator);
        }
        break;
    case DisplayFormat::Kind::DateTime:
        if (const QDateTime dt = toDateTime(value); dt.isValid())
            return formatDateTime(dt, format.format);
        break;
    case DisplayFormat::Kind::Boolean:
        if (!value.isNull()) {
            const QStringList parts = format.format.split(QLatin1Char(','));
            // Needs exactly two words, the one for true first: under Ya,Tidak the value 1 gives Ya
            // and 0 gives Tidak. Text that is no number counts as false.
            if (parts.size() == 2) {
                const auto number = toDecimal(value);
                const bool truth = value.typeId() == QMetaType::Bool ? value.toBool() : number && !number->isZero();
                return truth ? parts[0] : parts[1];
            }
        }
        break;
    case DisplayFormat::Kind::Text: break;
    }
    return defaultText(value);
}
