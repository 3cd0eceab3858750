#include "db/postgres_statement.h"

#include "db/db_error.h"
#include "db/libpq_access.h"
#include "db/placeholders.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QTime>

#include <libpq-fe.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {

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
    default: return QMetaType::QString;
    }
}

QVariant doubleValue(const char *text, int length)
{
    bool ok = false;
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
    if (value.size() < 10)
        return QDateTime();
    // an offset of whole hours ("+07") as ISO writes it
    const QChar sign = value[value.size() - 3];
    if (sign == QLatin1Char('-') || sign == QLatin1Char('+'))
        value += QLatin1String(":00");
    return QDateTime::fromString(value, Qt::ISODate);
}

QVariant byteaValue(const char *text)
{
    size_t length = 0;
    unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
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

// The refusal as Qt's driver words it, so that it is told to the operator
// alike.
[[noreturn]] void throwRefusal(pg_conn *connection, const PGresult *result, const char *what,
                               const QSqlDatabase &db)
{
    QString message = QString::fromUtf8(PQerrorMessage(connection));
    QString code;
    if (result) {
        code = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        message += QStringLiteral("(%1)").arg(code);
    }
    throwDbError(QSqlError(QStringLiteral("QPSQL: ") + QLatin1String(what), message, QSqlError::StatementError, code),
                 db);
}

// Frees a result however the block it is read in is left.
struct Result {
    PGresult *result;
    ~Result() { PQclear(result); }
};

// libpq's connection of db where it can take a statement now: not while a
// statement Qt's driver runs forward-only is still being read.
pg_conn *freeConnection(const QSqlDatabase &db)
{
    pg_conn *connection = libpqConnection(db);
    return connection && PQtransactionStatus(connection) != PQTRANS_ACTIVE ? connection : nullptr;
}

} // namespace

PostgresStatement::PostgresStatement(const QString &connectionName, const QByteArray &name,
                                     const QStringList &placeholders)
    : connectionName_(connectionName)
    , name_(name)
    , placeholders_(placeholders)
{
}

std::unique_ptr<PostgresStatement> PostgresStatement::prepare(const QSqlDatabase &db, const QString &sql)
{
    pg_conn *connection = freeConnection(db);
    // numeric columns read as double, as the driver reads them by default
    if (!connection || db.numericalPrecisionPolicy() != QSql::LowPrecisionDouble)
        return nullptr;
    static int numbered = 0;
    QStringList names;
    const QByteArray positional = positionalPlaceholders(sql, &names).toUtf8();
    std::unique_ptr<PostgresStatement> statement(new PostgresStatement(
        db.connectionName(), QByteArrayLiteral("belunor_page_") + QByteArray::number(++numbered), names));
    const Result prepared{PQprepare(connection, statement->name_.constData(), positional.constData(),
                                    int(names.size()), nullptr)};
    if (PQresultStatus(prepared.result) != PGRES_COMMAND_OK)
        throwRefusal(connection, prepared.result, "Unable to prepare statement", db);
    statement->connection_ = connection;
    statement->session_ = PQbackendPID(connection);
    return statement;
}

PostgresStatement::~PostgresStatement()
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // a statement the server refuses would end a transaction open there
    if (!usableOn(db) || PQtransactionStatus(connection_) == PQTRANS_INERROR)
        return;
    const QByteArray deallocate = QByteArrayLiteral("DEALLOCATE ") + name_;
    PQclear(PQexec(connection_, deallocate.constData()));
}

bool PostgresStatement::usableOn(const QSqlDatabase &db) const
{
    // a connection opened again may have its predecessor's address
    pg_conn *connection = freeConnection(db);
    return connection && connection == connection_ && PQbackendPID(connection) == session_;
}

QVector<QVector<QVariant>> PostgresStatement::rows(const QHash<QString, QVariant> &values, QSqlRecord *shape) const
{
    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char *> params;
    texts.reserve(placeholders_.size());
    for (const QString &name : placeholders_) {
        texts.push_back(postgresText(values.value(name.toLower())));
        params.push_back(texts.back() ? texts.back()->constData() : nullptr);
    }
    const Result run{PQexecPrepared(connection_, name_.constData(), int(params.size()), params.data(), nullptr,
                                    nullptr, 0)};
    if (PQresultStatus(run.result) != PGRES_TUPLES_OK)
        throwRefusal(connection_, run.result, "Unable to create query", QSqlDatabase::database(connectionName_, false));

    const int columns = PQnfields(run.result), count = PQntuples(run.result);
    std::vector<QMetaType::Type> types(columns);
    for (int c = 0; c < columns; ++c)
        types[c] = qtType(PQftype(run.result, c));
    if (shape) {
        *shape = QSqlRecord();
        for (int c = 0; c < columns; ++c)
            shape->append(QSqlField(QString::fromUtf8(PQfname(run.result, c)), QMetaType(types[c])));
    }
    QVector<QVector<QVariant>> rows(count);
    for (int r = 0; r < count; ++r) {
        QVector<QVariant> &row = rows[r];
        row.resize(columns);
        for (int c = 0; c < columns; ++c) {
            // a NULL keeps its column's type, as the driver gives it
            row[c] = PQgetisnull(run.result, r, c)
                         ? QVariant(QMetaType(types[c]))
                         : qtValue(types[c], PQgetvalue(run.result, r, c), PQgetlength(run.result, r, c));
        }
    }
    return rows;
}
