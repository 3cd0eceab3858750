/*
 * Turns attribute text into Qt values. Each public function works alone, and the only shared state
 * is constant static tables. Bad input is reported through the return value: nullopt, the caller's
 * default or fallback, zero bits, a null image or an empty list. Font styles and frame sides go
 * through one bit-set parser. Pictures and dataset lists are first decoded from hex and then
 * searched for byte patterns, since their data may start after other content.
 */
#include "report/template_values.h"

#include "report/template_model.h"

#include <QByteArray>
#include <QHash>

#include <cmath>
#include <optional>

namespace templatevalues {

std::optional<double> number(QStringView text)
{
    QString s = text.trimmed().toString();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool boolean(QStringView text, bool def)
{
    const QStringView t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1")
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0")
        return false;
    return def;
}

namespace {

QColor fromBgr(qint64 bgr)
{
    // Red sits in the low byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives pure blue.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Delphi's named colours, as BGR numbers; -1 marks a system colour.
const QHash<QString, qint64> &namedColours()
{
    // Keys must be lower case, because color() lowers its text before the lookup.
    static const QHash<QString, qint64> names{
        {"clblack", 0x000000},   {"clmaroon", 0x000080},     {"clgreen", 0x008000},   {"clolive", 0x008080},
        {"clnavy", 0x800000},    {"clpurple", 0x800080},     {"clteal", 0x808000},    {"clgray", 0x808080},
        {"clgrey", 0x808080},    {"clsilver", 0xC0C0C0},     {"clred", 0x0000FF},     {"cllime", 0x00FF00},
        {"clyellow", 0x00FFFF},  {"clblue", 0xFF0000},       {"clfuchsia", 0xFF00FF}, {"claqua", 0xFFFF00},
        {"clwhite", 0xFFFFFF},   {"clmoneygreen", 0xC0DCC0}, {"clskyblue", 0xF0CAA6}, {"clcream", 0xF0FBFF},
        {"clmedgray", 0xA4A0A0},
    };
    return names;
}

constexpr qint64 kClNone = 0x1FFFFFFF;
constexpr qint64 kClDefault = 0x20000000;

} // namespace

QColor color(QStringView text, const QColor &systemFallback)
{
    const QString t = text.trimmed().toString();
    if (t.isEmpty())
        return systemFallback;
    qint64 value = 0;
    bool ok = false;
    if (t.startsWith(QLatin1Char('$'))) {
        // Parsing into 64 bits keeps "$FF000008" a positive 4278190088 instead of overflowing; the
        // range check below then sends it to the fallback.
        value = t.mid(1).toLongLong(&ok, 16);
    } else if (t.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) {
        const QString lower = t.toLower();
        if (lower == QLatin1String("clnone") || lower == QLatin1String("cldefault"))
            return {};
        // A "cl" name missing from the table counts as a system colour.
        const auto it = namedColours().find(lower);
        return it == namedColours().end() ? systemFallback : fromBgr(*it);
    } else {
        value = t.toLongLong(&ok);
    }
    if (!ok)
        return systemFallback;
    // Both constants exceed 0xFFFFFF, so this test must come before the range check, which would
    // return the fallback instead of an invalid colour.
    if (value == kClNone || value == kClDefault)
        return {};
    if (value < 0 || value > 0xFFFFFF)
        return systemFallback;
    return fromBgr(value);
}

namespace {

// A number, or a set of names each giving a bit.
int bitSet(QStringView text, std::initializer_list<std::pair<const char *, int>> names)
{
    const QString t = text.trimmed().toString();
    bool ok = false;
    const int value = t.toInt(&ok);
    if (ok)
        return value < 0 ? 0 : value;
    int bits = 0;
    const QString lower = t.toLower();
    for (const auto &[name, bit] : names) {
        // A substring match lets brackets, commas and spaces go unparsed: "[fsBold,fsItalic]"
        // gives 1 | 2 = 3. The names passed in must be lower case.
        if (lower.contains(QLatin1String(name)))
            bits |= bit;
    }
    return bits;
}

} // namespace

int fontStyle(QStringView text)
{
    // The mask drops undefined bits from numeric input, so 19 becomes 3.
    return bitSet(text, {{"fsbold", 1}, {"fsitalic", 2}, {"fsunderline", 4}, {"fsstrikeout", 8}}) & 15;
}

int frameSides(QStringView text)
{
    return bitSet(text,
                  {{"ftleft", kFrameLeft}, {"ftright", kFrameRight}, {"fttop", kFrameTop}, {"ftbottom", kFrameBottom}})
           & 15;
}

QImage picture(QStringView hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (bytes.isEmpty())
        return {};
    // Image signatures, searched near the start, past a class name and a size.
    static const QByteArray signatures[] = {QByteArray("\x89PNG", 4), QByteArray("\xFF\xD8\xFF", 3), QByteArray("BM"),
                                            QByteArray("GIF8")};
    const qsizetype window = qMin<qsizetype>(bytes.size(), 64);
    qsizetype best = -1;
    // The earliest signature wins, because short ones such as "BM" can also turn up by chance
    // inside the image data that follows.
    for (const QByteArray &sig : signatures) {
        const qsizetype at = bytes.indexOf(sig);
        if (at >= 0 && at < window && (best < 0 || at < best))
            best = at;
    }
    QImage image;
    if (best >= 0)
        image.loadFromData(bytes.mid(best));
    return image;
}

namespace {

// A text value of the property stream at `at`: an identifier or a string
// (short, long, UTF-8 or UTF-16 form). `next` receives the place after it.
// Nothing when the value is of another kind or runs past the end.
std::optional<QString> streamString(const QByteArray &bytes, qsizetype at, qsizetype *next = nullptr)
{
    enum : char { kString = 6, kIdent = 7, kLongString = 0x0C, kWideString = 0x12, kUtf8String = 0x14 };
    if (at + 2 > bytes.size())
        return std::nullopt;
    const char type = bytes[at];
    const bool shortLength = type == kIdent || type == kString;
    if (!shortLength && type != kLongString && type != kWideString && type != kUtf8String)
        return std::nullopt;
    qint64 length = 0;
    qsizetype begin = at + 2;
    if (shortLength) {
        // The cast keeps lengths from 128 to 255 positive where char is signed.
        length = static_cast<unsigned char>(bytes[at + 1]);
    } else {
        if (at + 5 > bytes.size())
            return std::nullopt;
        // The length is stored low byte first, so the loop starts at the highest: 05 00 00 00
        // gives 5.
        for (int i = 3; i >= 0; --i)
            length = (length << 8) | static_cast<unsigned char>(bytes[at + 1 + i]);
        begin = at + 5;
    }
    // Wide strings count UTF-16 units, two bytes each.
    const qint64 byteCount = type == kWideString ? length * 2 : length;
    // Checked before anything is copied, and `next` stays untouched on failure.
    if (byteCount > bytes.size() - begin)
        return std::nullopt;
    const QByteArray raw = bytes.mid(begin, byteCount);
    if (next)
        *next = begin + byteCount;
    if (type == kUtf8String)
        return QString::fromUtf8(raw);
    if (type == kWideString)
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), length);
    return QString::fromLatin1(raw);
}

// The "Datasets" property written as a list of string pairs (component
// name, then the name used in expressions), closed by an end-of-list mark.
void readDatasetPairs(const QByteArray &bytes, qsizetype at, QList<QPair<QString, QString>> &list)
{
    enum : char { kList = 1, kEndOfList = 0 };
    if (at >= bytes.size() || bytes[at] != kList)
        return;
    qsizetype i = at + 1;
    while (i < bytes.size() && bytes[i] != kEndOfList) {
        const auto component = streamString(bytes, i, &i);
        const auto name = component ? streamString(bytes, i, &i) : std::nullopt;
        // A damaged pair ends the reading, but pairs already added stay. Each successful read
        // moves i forward by at least two bytes, so the loop ends.
        if (!name)
            return;
        // The stream has the component first, the result has the name first: "D1", "Orders" is
        // stored as {"Orders", "D1"}. If one is blank the other fills both places; if both are,
        // the pair is dropped.
        const QString used = name->trimmed().isEmpty() ? component->trimmed() : name->trimmed();
        if (!used.isEmpty())
            list.append({used, component->trimmed().isEmpty() ? used : component->trimmed()});
    }
}

} // namespace

QList<QPair<QString, QString>> propDataDatasets(QStringView hex)
{
    QList<QPair<QString, QString>> list;
    if (hex.isEmpty())
        return list;
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    // Older writers keep the list either as plain string pairs or as a
    // collection whose items write "DataSet" (the component) and then
    // "DataSetName" (the name in expressions).
    static const QByteArray property = QByteArray("\x08") + "Datasets";
    // The leading byte is the name's length, which stops "DataSet" from matching inside
    // "DataSetName". The literals are joined at run time because "\x07DataSet" in one piece would
    // take "Da" as further hex digits.
    static const QByteArray component = QByteArray("\x07") + "DataSet";
    static const QByteArray name = QByteArray("\x0B") + "DataSetName";
    const qsizetype listAt = bytes.indexOf(property);
    if (listAt >= 0)
        readDatasetPairs(bytes, listAt + property.size(), list);
    // The collection scan runs only when the pair form gave nothing, so entries are not listed
    // twice.
    if (!list.isEmpty())
        return list;
    QString pendingComponent;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.mid(i, name.size()) == name) {
            const QString value = streamString(bytes, i + name.size()).value_or(QString()).trimmed();
            if (!value.isEmpty())
                list.append({value, pendingComponent.isEmpty() ? value : pendingComponent});
            // Cleared so that an item without its own "DataSet" uses its name for both places
            // instead of inheriting the previous component.
            pendingComponent.clear();
            i += name.size() - 1;
        } else if (bytes.mid(i, component.size()) == component) {
            pendingComponent = streamString(bytes, i + component.size()).value_or(QString()).trimmed();
            // One less than the length, as the loop's ++i adds the last step.
            i += component.size() - 1;
        }
    }
    return list;
}

} // namespace templatevalues
