#include "report/template_values.h"

#include "report/template_model.h"

#include <QByteArray>
#include <QHash>

#include <cmath>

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
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Delphi's named colours, as BGR numbers; -1 marks a system colour.
const QHash<QString, qint64> &namedColours()
{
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
        value = t.mid(1).toLongLong(&ok, 16);
    } else if (t.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) {
        const QString lower = t.toLower();
        if (lower == QLatin1String("clnone") || lower == QLatin1String("cldefault"))
            return {};
        const auto it = namedColours().find(lower);
        return it == namedColours().end() ? systemFallback : fromBgr(*it);
    } else {
        value = t.toLongLong(&ok);
    }
    if (!ok)
        return systemFallback;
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
        if (lower.contains(QLatin1String(name)))
            bits |= bit;
    }
    return bits;
}

} // namespace

int fontStyle(QStringView text)
{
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

// A value of the property stream after a property name: a string or an
// identifier with a length byte (short forms only), or nothing.
QString streamString(const QByteArray &bytes, qsizetype at)
{
    enum : char { kIdent = 7, kString = 6, kUtf8String = 0x14 };
    if (at + 2 > bytes.size())
        return {};
    const char type = bytes[at];
    if (type != kIdent && type != kString && type != kUtf8String)
        return {};
    const auto length = static_cast<unsigned char>(bytes[at + 1]);
    if (at + 2 + length > bytes.size())
        return {};
    const QByteArray raw = bytes.mid(at + 2, length);
    return type == kUtf8String ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
}

} // namespace

QList<QPair<QString, QString>> propDataDatasets(QStringView hex)
{
    QList<QPair<QString, QString>> list;
    if (hex.isEmpty())
        return list;
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    // Each item of the list writes "DataSet" (the component) and then
    // "DataSetName" (the name in expressions), each a length-prefixed name.
    static const QByteArray component = QByteArray("\x07") + "DataSet";
    static const QByteArray name = QByteArray("\x0B") + "DataSetName";
    QString pendingComponent;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.mid(i, name.size()) == name) {
            const QString value = streamString(bytes, i + name.size()).trimmed();
            if (!value.isEmpty())
                list.append({value, pendingComponent.isEmpty() ? value : pendingComponent});
            pendingComponent.clear();
            i += name.size() - 1;
        } else if (bytes.mid(i, component.size()) == component) {
            pendingComponent = streamString(bytes, i + component.size()).trimmed();
            i += component.size() - 1;
        }
    }
    return list;
}

} // namespace templatevalues
