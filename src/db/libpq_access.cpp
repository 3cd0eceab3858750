/*
 * Converts between Qt values and PostgreSQL's text form, on a connection that Qt's driver owns.
 * Going out, postgresText writes a value as text; coming back, qtType picks a Qt type from the
 * column's oid and qtValue parses the text by it. appendRows joins partial results into one, and a
 * TextRows takes a result and clears it at its end. TextRows works out the column types once, on
 * construction, but parses a cell each time it is asked for and keeps no parsed copy.
 */
#include "db/libpq_access.h"

#include "db/typed_text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlField>
#include <QTime>

#include <libpq-fe.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

QByteArray doubleText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The shortest digits that read back as the same double: 0.1 goes out as 0.1.
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// PostgreSQL's type oids, as pg_type numbers them; the types below are read
// as Qt's driver reads them
enum TypeOid : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kRegproc = 24,
    kXid = 28,
    kCid = 29,
    kFloat4 = 700,
    kFloat8 = 701,
    kAbstime = 702,
    kReltime = 703,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
    kVoid = 2278, // the driver reads it as a number, taking it for oid's
};

// The type Qt's driver gives a column of the type oid.
QMetaType::Type qtType(Oid oid)
{
    switch (oid) {
    case kBool: return QMetaType::Bool;
    case kInt8: return QMetaType::LongLong;
    case kInt2:
    case kInt4:
    case kVoid:
    case kRegproc:
    case kXid:
    case kCid: return QMetaType::Int;
    // NUMERIC is read as a double like the floats, so about 15 significant digits are kept.
    case kNumeric:
    case kFloat4:
    case kFloat8: return QMetaType::Double;
    case kAbstime:
    case kReltime:
    case kDate: return QMetaType::QDate;
    case kTime:
    case kTimeTz: return QMetaType::QTime;
    case kTimestamp:
    case kTimestampTz: return QMetaType::QDateTime;
    case kBytea: return QMetaType::QByteArray;
    // An oid without a case of its own is read as a string.
    default: return QMetaType::QString;
    }
}

QVariant doubleValue(const char *text, int length)
{
    bool ok = false;
    // Wraps the cell without copying it. The comparisons below take no length and rely on the zero
    // libpq puts after each value; text that matches none of them gives an invalid QVariant.
    const double value = QByteArray::fromRawData(text, length).toDouble(&ok);
    if (ok)
        return value;
    if (qstricmp(text, "NaN") == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (qstricmp(text, "Infinity") == 0)
        return std::numeric_limits<double>::infinity();
    if (qstricmp(text, "-Infinity") == 0)
        return -std::numeric_limits<double>::infinity();
    return QVariant();
}

QVariant dateTimeValue(const char *text)
{
    QString value = QString::fromLatin1(text);
    // PostgreSQL writes unbounded timestamps as infinity and -infinity, 8 and 9 characters long,
    // which end here as a null QDateTime. The check also keeps the index below within the text.
    if (value.size() < 10)
        return QDateTime();
    // an offset of whole hours ("+07") as ISO writes it
    const QChar sign = value[value.size() - 3];
    // In 10:00:00+07 the third character from the end is the plus, so the text becomes
    // 10:00:00+07:00. An offset of +05:30 has its colon there and stays as it is.
    if (sign == QLatin1Char('-') || sign == QLatin1Char('+'))
        value += QLatin1String(":00");
    return QDateTime::fromString(value, Qt::ISODate);
}

QVariant byteaValue(const char *text)
{
    size_t length = 0;
    unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
    // libpq allocated the bytes, so they are copied before PQfreemem releases them.
    const QByteArray value(reinterpret_cast<const char *>(bytes), qsizetype(length));
    PQfreemem(bytes);
    return value;
}

// A value in PostgreSQL's text form as Qt's driver reads it.
QVariant qtValue(QMetaType::Type type, const char *text, int length)
{
    switch (type) {
    case QMetaType::Bool: return text[0] == 't';
    case QMetaType::LongLong:
        // Only a negative number comes back signed; zero and above give an unsigned variant,
        // although shape() lists the column as LongLong.
        if (text[0] == '-')
            return QByteArray::fromRawData(text, length).toLongLong();
        return QByteArray::fromRawData(text, length).toULongLong();
    case QMetaType::Int: return std::atoi(text);
    case QMetaType::Double: return doubleValue(text, length);
    case QMetaType::QDate: return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
    case QMetaType::QTime: return QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate);
    case QMetaType::QDateTime: return dateTimeValue(text);
    case QMetaType::QByteArray: return byteaValue(text);
    default: return QString::fromUtf8(text, length);
    }
}

} // namespace

pg_conn *libpqConnection(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt names the handle's type by libpq's struct
    if (handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn *const *>(handle.constData());
    return nullptr;
}

std::optional<QByteArray> postgresText(const QVariant &value)
{
    // Null is tested before the type, so a null integer gives nullopt and not the text 0.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType: return std::nullopt;
    case QMetaType::Bool: return QByteArray(value.toBool() ? "t" : "f");
    case QMetaType::Int:
    case QMetaType::LongLong: return QByteArray::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QByteArray::number(value.toULongLong());
    case QMetaType::Double: return doubleText(value.toDouble());
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime: return value.toTime().toString(Qt::ISODateWithMs).toLatin1();
    case QMetaType::QDateTime: return value.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
    // Bytea's hex form: the bytes 1 and 255 become \x01ff.
    case QMetaType::QByteArray: return QByteArray("\\x") + value.toByteArray().toHex();
    default: return bindableValue(value).toString().toUtf8();
    }
}

bool cancelRunning(pg_conn *connection)
{
    PGcancel *cancel = PQgetCancel(connection);
    char error[256];
    // PQgetCancel gives null when it cannot make a request, and that counts as not sent. A true
    // result says only that the request went out; the statement may still finish normally.
    const bool sent = cancel && PQcancel(cancel, error, sizeof error) == 1;
    PQfreeCancel(cancel);
    return sent;
}

void appendRows(pg_result *&rows, pg_result *more)
{
    if (!rows) {
        rows = more;
        return;
    }
    // Read once, before the loop, because PQsetvalue makes rows grow: writing to the row just past
    // the last adds it. With 100 rows present, the first new row goes to index 100 and the next to
    // 101. Fields are copied by position, so both results need the same columns.
    const int at = PQntuples(rows);
    for (int row = 0; row < PQntuples(more); ++row)
        for (int c = 0; c < PQnfields(more); ++c) {
            const bool null = PQgetisnull(more, row, c) == 1;
            // Length -1 marks a NULL, as distinct from an empty text of length 0. PQsetvalue
            // copies the text into rows, which is why more can be cleared afterwards.
            PQsetvalue(rows, at + row, c, null ? nullptr : PQgetvalue(more, row, c),
                       null ? -1 : PQgetlength(more, row, c));
        }
    PQclear(more);
}

namespace {

// The types Qt's driver gives the result's columns.
std::vector<QMetaType::Type> columnTypes(const pg_result *result)
{
    std::vector<QMetaType::Type> types(PQnfields(result));
    for (int c = 0; c < int(types.size()); ++c)
        types[c] = qtType(PQftype(result, c));
    return types;
}

QVariant cellValue(const pg_result *result, const std::vector<QMetaType::Type> &types, int row, int column)
{
    // a NULL keeps its column's type, as the driver gives it
    return PQgetisnull(result, row, column)
               ? QVariant(QMetaType(types[column]))
               : qtValue(types[column], PQgetvalue(result, row, column), PQgetlength(result, row, column));
}

QSqlRecord shapeOf(const pg_result *result, const std::vector<QMetaType::Type> &types)
{
    QSqlRecord shape;
    for (int c = 0; c < int(types.size()); ++c)
        shape.append(QSqlField(QString::fromUtf8(PQfname(result, c)), QMetaType(types[c])));
    return shape;
}

} // namespace

TextRows::TextRows(pg_result *result)
    : result_(result)
    , types_(columnTypes(result))
{
}

TextRows::~TextRows()
{
    PQclear(result_);
}

int TextRows::count() const
{
    return PQntuples(result_);
}

QVariant TextRows::value(int row, int column) const
{
    // An index out of range gives an invalid QVariant, while a NULL cell gives a null one that has
    // its column's type.
    if (row < 0 || row >= count() || column < 0 || column >= int(types_.size()))
        return QVariant();
    return cellValue(result_, types_, row, column);
}

QVector<QVariant> TextRows::row(int row) const
{
    QVector<QVariant> values;
    values.reserve(qsizetype(types_.size()));
    // Cells are read without the range check of value(), so the caller must pass a row from 0 to
    // count() - 1.
    for (int c = 0; c < int(types_.size()); ++c)
        values.append(cellValue(result_, types_, row, c));
    return values;
}

QSqlRecord TextRows::shape() const
{
    // Built from the column descriptions alone, so a result without rows has its shape too.
    return shapeOf(result_, types_);
}
