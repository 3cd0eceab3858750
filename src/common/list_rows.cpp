/*
 * Packs typed values into tagged bytes and decodes them again one cell at a time. addValue encodes
 * each value at the end of the last chunk, then swaps it for a short back reference if it repeats
 * its column's last literal. Reading goes from the row's start past the earlier fields to the one
 * wanted. encode, skip and value must agree on the bytes behind every tag, and rows are only ever
 * appended, which keeps row starts and back references valid.
 */
#include "common/list_rows.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>
#include <cstring>

namespace {

constexpr int kChunkRows = 1024;

// how each value is kept: a tag byte, then its bytes
enum Tag : char {
    Null,     // the type's id
    Int,      // zig-zag varint
    LongLong, // zig-zag varint
    Double,   // eight bytes
    Text,     // length, UTF-8
    Same,     // how many rows above the value is kept
    Other,    // length, the value as QDataStream writes it
    // a double that holds a whole number (an amount of rupiah, which the
    // server's NUMERIC gives as a double): zig-zag varint, a few bytes of
    // the eight
    WholeDouble,
};

// Doubles whole and this small are exactly their integer.
constexpr double kWholeDoubleLimit = 9007199254740992.0; // 2^53

bool isWholeDouble(double d)
{
    // NaN fails the first test and infinity the second. Negative zero is left out because an
    // integer would lose its sign.
    return std::trunc(d) == d && std::abs(d) < kWholeDoubleLimit && !(d == 0 && std::signbit(d));
}

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC 0x02.
void putVarint(QByteArray &out, quint64 v)
{
    while (v >= 0x80) {
        out.append(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.append(static_cast<char>(v));
}

quint64 getVarint(const char *&p)
{
    quint64 v = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        v |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return v;
    }
}

// Interleaves negative and positive numbers so that small ones of either sign stay short as
// varints: -1 gives 1, 1 gives 2, -2 gives 3.
quint64 zigzag(qint64 v)
{
    return (quint64(v) << 1) ^ quint64(v >> 63);
}

qint64 unzigzag(quint64 v)
{
    return qint64(v >> 1) ^ -qint64(v & 1);
}

void encode(QByteArray &out, const QVariant &value)
{
    const int type = value.typeId();
    if (value.isNull()) {
        out.append(Null);
        putVarint(out, quint64(qMax(type, 0)));
        return;
    }
    switch (type) {
    case QMetaType::Int:
        out.append(Int);
        putVarint(out, zigzag(value.toInt()));
        return;
    case QMetaType::LongLong:
        out.append(LongLong);
        putVarint(out, zigzag(value.toLongLong()));
        return;
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (isWholeDouble(d)) {
            out.append(WholeDouble);
            // An amount of 150000 becomes 300000 after zigzag and takes three bytes, four with the
            // tag, instead of nine.
            putVarint(out, zigzag(static_cast<qint64>(d)));
            return;
        }
        out.append(Double);
        out.append(reinterpret_cast<const char *>(&d), sizeof d);
        return;
    }
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        out.append(Text);
        putVarint(out, quint64(text.size()));
        out.append(text);
        return;
    }
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        out.append(Other);
        putVarint(out, quint64(bytes.size()));
        out.append(bytes);
        return;
    }
    }
}

// Moves p past one value without decoding it. A new tag needs its own case here unless it starts
// with a length.
void skip(const char *&p)
{
    switch (*p++) {
    case Null:
    case Int:
    case LongLong:
    case WholeDouble:
    case Same: getVarint(p); return;
    case Double: p += sizeof(double); return;
    // getVarint first moves p past the length itself; the right side of += is evaluated before the
    // left, so the length is added to the moved pointer.
    default: p += getVarint(p); return; // Text, Other
    }
}

// The same type and value: a number equal to another of another type, or a
// double that only comes close, is kept as itself.
bool identical(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        // Compares the bits: 0.0 and -0.0 count as different, and a NaN matches the same NaN,
        // neither of which == would give.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

int varintSize(quint64 v)
{
    int n = 1;
    for (; v >= 0x80; v >>= 7)
        ++n;
    return n;
}

} // namespace

ListRows::ListRows(QStringList fields)
    : fields_(std::move(fields))
    , columns_(fields_.size())
{
}

int ListRows::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ListRows::addValue(const QVariant &value)
{
    if (fields_.isEmpty())
        return;
    if (nextField_ == 0) {
        const int row = rowCount();
        // Starting a new chunk every kChunkRows rows limits how much is copied as the buffer
        // grows, and a finished chunk gives back its spare capacity.
        if (row % kChunkRows == 0) {
            if (!chunks_.isEmpty())
                chunks_.last().squeeze();
            chunks_.append(QByteArray());
        }
        rowStarts_.append(static_cast<quint32>(chunks_.last().size()));
    }
    const int row = rowCount() - 1;
    Column &column = columns_[nextField_];
    QByteArray &out = chunks_.last();
    const qsizetype start = out.size();
    encode(out, value);
    const quint64 above = quint64(row - column.literalRow);
    const bool same = column.literalRow >= 0 && identical(value, column.literal);
    // A reference is used only when it is shorter. A 12-letter ASCII name takes 14 bytes against 2
    // for a reference three rows up; the int 5 takes 2 bytes, so it is written again and becomes
    // the nearer literal.
    if (same && 1 + varintSize(above) < out.size() - start) {
        out.truncate(start);
        out.append(Same);
        putVarint(out, above);
    } else {
        column.literalRow = row;
        column.literal = value;
    }
    nextField_ = (nextField_ + 1) % static_cast<int>(fields_.size());
}

const char *ListRows::cell(int row, int field) const
{
    // rowStarts_ is indexed by the overall row number but holds an offset inside the chunk: row
    // 2500 is in chunk 2.
    const char *p = chunks_[row / kChunkRows].constData() + rowStarts_[row];
    for (int f = 0; f < field; ++f)
        skip(p);
    return p;
}

QVariant ListRows::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= fields_.size())
        return QVariant();
    // a row still being added has no value past the last one added
    if (row == rowCount() - 1 && nextField_ != 0 && field >= nextField_)
        return QVariant();
    const char *p = cell(row, field);
    switch (*p++) {
    case Null: return QVariant(QMetaType(static_cast<int>(getVarint(p))));
    case Int: return QVariant(static_cast<int>(unzigzag(getVarint(p))));
    case LongLong: return QVariant(static_cast<qlonglong>(unzigzag(getVarint(p))));
    case Double: {
        double d = 0;
        std::memcpy(&d, p, sizeof d);
        return QVariant(d);
    }
    case WholeDouble: return QVariant(static_cast<double>(unzigzag(getVarint(p))));
    case Text: {
        const auto size = static_cast<qsizetype>(getVarint(p));
        return QVariant(QString::fromUtf8(p, size));
    }
    // The row referred to holds the value itself, since addValue moves literalRow only when it
    // keeps the full bytes. The call therefore recurses just once, and it may reach into an
    // earlier chunk.
    case Same: return value(row - static_cast<int>(getVarint(p)), field);
    default: {
        const auto size = static_cast<qsizetype>(getVarint(p));
        // fromRawData wraps the chunk's bytes without copying them; the stream is gone before this
        // function returns.
        QDataStream stream(QByteArray::fromRawData(p, size));
        QVariant v;
        stream >> v;
        return v;
    }
    }
}

QVariant ListRows::value(int row, const QString &field) const
{
    return value(row, fieldIndex(field));
}

QVariantList ListRows::row(int row) const
{
    QVariantList values;
    for (int f = 0; f < fields_.size(); ++f)
        values.append(value(row, f));
    return values;
}
