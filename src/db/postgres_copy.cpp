#include "db/postgres_copy.h"

#include "db/db_error.h"
#include "db/typed_text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>

#include <libpq-fe.h>

#include <cmath>

namespace {

// a chunk handed to the server at a time
constexpr qsizetype kChunkBytes = 1 << 20;

void appendEscaped(QByteArray &out, const QByteArray &text)
{
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

QByteArray doubleText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// One value in COPY's text format.
void appendValue(QByteArray &out, const QVariant &value)
{
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType: out += "\\N"; break;
    case QMetaType::Bool: out += value.toBool() ? "t" : "f"; break;
    case QMetaType::Int:
    case QMetaType::LongLong: out += QByteArray::number(value.toLongLong()); break;
    case QMetaType::UInt:
    case QMetaType::ULongLong: out += QByteArray::number(value.toULongLong()); break;
    case QMetaType::Double: out += doubleText(value.toDouble()); break;
    case QMetaType::QDate: out += value.toDate().toString(Qt::ISODate).toLatin1(); break;
    case QMetaType::QTime: out += value.toTime().toString(Qt::ISODateWithMs).toLatin1(); break;
    case QMetaType::QDateTime: out += value.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); break;
    case QMetaType::QByteArray: out += "\\\\x" + value.toByteArray().toHex(); break;
    default: appendEscaped(out, bindableValue(value).toString().toUtf8());
    }
}

class Copy {
public:
    explicit Copy(const QSqlDatabase &db)
        : db_(db)
    {
        const QVariant handle = db.driver()->handle();
        // Qt names the handle's type by libpq's struct
        if (handle.isValid()
            && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
            connection_ = *static_cast<PGconn *const *>(handle.constData());
    }

    // Not while the connection is busy with a statement of Qt's.
    bool usable() const
    {
        if (!connection_)
            return false;
        const PGTransactionStatusType status = PQtransactionStatus(connection_);
        return status == PQTRANS_IDLE || status == PQTRANS_INTRANS;
    }

    void start(const QString &table, const QStringList &columns)
    {
        const QByteArray sql =
            QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
        PGresult *result = PQexec(connection_, sql.constData());
        const bool started = PQresultStatus(result) == PGRES_COPY_IN;
        if (!started)
            fail(result); // frees the result
        PQclear(result);
    }

    void send(const QByteArray &data)
    {
        if (PQputCopyData(connection_, data.constData(), int(data.size())) != 1)
            failCopy();
    }

    void finish()
    {
        if (PQputCopyEnd(connection_, nullptr) != 1)
            failCopy();
        if (PGresult *failed = outcome())
            fail(failed);
    }

private:
    // The COPY's outcome, read to its end so the connection is free again:
    // the first result that is not a success, or none.
    PGresult *outcome()
    {
        PGresult *failed = nullptr;
        while (PGresult *result = PQgetResult(connection_)) {
            if (PQresultStatus(result) != PGRES_COMMAND_OK && !failed)
                failed = result;
            else
                PQclear(result);
        }
        return failed;
    }

    // A failure while sending: end the COPY so the connection is usable.
    [[noreturn]] void failCopy()
    {
        const QString message = QString::fromUtf8(PQerrorMessage(connection_)).trimmed();
        PQputCopyEnd(connection_, "the rows could not be sent");
        if (PGresult *failed = outcome())
            fail(failed);
        throwDbError(QSqlError(QStringLiteral("Unable to copy rows"), message, QSqlError::StatementError), db_);
    }

    // The server's error, with its SQLSTATE as Qt's driver reports it, so
    // that a lock timeout reads as one.
    [[noreturn]] void fail(PGresult *result)
    {
        const QString message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        const QString code = state ? QString::fromLatin1(state) : QString();
        PQclear(result);
        throwDbError(QSqlError(QStringLiteral("Unable to copy rows"),
                               message.isEmpty() ? QString::fromUtf8(PQerrorMessage(connection_)) : message,
                               QSqlError::StatementError, code),
                     db_);
    }

    QSqlDatabase db_;
    PGconn *connection_ = nullptr;
};

} // namespace

bool copyRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
              const QVector<QVariantList> &rows)
{
    Copy copy(db);
    if (!copy.usable())
        return false;
    copy.start(table, columns);
    QByteArray chunk;
    chunk.reserve(kChunkBytes + 4096);
    for (const QVariantList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i)
                chunk += '\t';
            appendValue(chunk, row[i]);
        }
        chunk += '\n';
        if (chunk.size() >= kChunkBytes) {
            copy.send(chunk);
            chunk.clear();
        }
    }
    if (!chunk.isEmpty())
        copy.send(chunk);
    copy.finish();
    return true;
}
