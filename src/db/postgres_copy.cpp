#include "db/postgres_copy.h"

#include "db/db_error.h"
#include "db/libpq_access.h"

#include <QSqlError>

#include <libpq-fe.h>

#include <charconv>

namespace {

// a chunk handed to the server at a time: small enough that it starts on the
// first rows soon, large enough that each costs little to send
constexpr qsizetype kChunkBytes = 256 << 10;

// Text in COPY's text format: its backslash, tab and line breaks escaped,
// and the control characters no column keeps dropped, as every bound text
// loses them (bindableValue). The bytes in between go in whole runs.
void appendEscaped(QByteArray &out, const char *text, qsizetype size)
{
    qsizetype plain = 0; // where the run of bytes that go as they are starts
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '\\' && c != 0x7f)
            continue;
        out.append(text + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: break; // dropped
        }
    }
    out.append(text + plain, size - plain);
}

// One value in COPY's text format. A whole number and a text, nearly every
// value of a load, are written straight in; the rest take their text form.
void appendValue(QByteArray &out, const QVariant &value)
{
    if (value.isNull()) {
        out += "\\N";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value.toLongLong());
        out.append(digits, written.ptr - digits);
        return;
    }
    case QMetaType::QString: {
        const auto *text = static_cast<const QString *>(value.constData());
        const QByteArray utf8 = text->toUtf8();
        appendEscaped(out, utf8.constData(), utf8.size());
        return;
    }
    default: break;
    }
    const QByteArray text = postgresText(value).value_or(QByteArray());
    appendEscaped(out, text.constData(), text.size());
}

// The COPY's outcome, read to its end so the connection is free again: the
// first result that is not a success, or none.
PGresult *outcome(PGconn *connection)
{
    PGresult *failed = nullptr;
    while (PGresult *result = PQgetResult(connection)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK && !failed)
            failed = result;
        else
            PQclear(result);
    }
    return failed;
}

// The server's error, with its SQLSTATE as Qt's driver reports it, so that a
// lock timeout reads as one.
[[noreturn]] void fail(PGconn *connection, PGresult *result, const QSqlDatabase &db)
{
    const QString message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const QString code = state ? QString::fromLatin1(state) : QString();
    PQclear(result);
    throwDbError(QSqlError(QStringLiteral("Unable to copy rows"),
                           message.isEmpty() ? QString::fromUtf8(PQerrorMessage(connection)) : message,
                           QSqlError::StatementError, code),
                 db);
}

} // namespace

PostgresCopy::PostgresCopy(const QSqlDatabase &db)
    : db_(db)
    , connection_(libpqConnection(db))
{
}

PostgresCopy::~PostgresCopy()
{
    if (!copying_)
        return;
    PQputCopyEnd(connection_, "the rows were not all made");
    if (PGresult *failed = outcome(connection_))
        PQclear(failed);
}

bool PostgresCopy::start(const QString &table, const QStringList &columns)
{
    // not while the connection is busy with a statement of Qt's
    if (!connection_ || copying_)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(connection_);
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS)
        return false;
    const QByteArray sql =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
    PGresult *result = PQexec(connection_, sql.constData());
    if (PQresultStatus(result) != PGRES_COPY_IN)
        fail(connection_, result, db_); // frees the result
    PQclear(result);
    copying_ = true;
    chunk_.reserve(kChunkBytes + 4096);
    return true;
}

void PostgresCopy::add(const QVariantList &row)
{
    for (int i = 0; i < row.size(); ++i) {
        if (i)
            chunk_ += '\t';
        appendValue(chunk_, row[i]);
    }
    chunk_ += '\n';
    if (chunk_.size() >= kChunkBytes)
        send();
}

void PostgresCopy::finish()
{
    if (!chunk_.isEmpty())
        send();
    copying_ = false;
    if (PQputCopyEnd(connection_, nullptr) != 1)
        failCopy();
    if (PGresult *failed = outcome(connection_))
        fail(connection_, failed, db_);
}

void PostgresCopy::send()
{
    if (PQputCopyData(connection_, chunk_.constData(), int(chunk_.size())) != 1)
        failCopy();
    chunk_.clear();
}

// A failure while sending: end the COPY so the connection is usable.
void PostgresCopy::failCopy()
{
    copying_ = false;
    const QString message = QString::fromUtf8(PQerrorMessage(connection_)).trimmed();
    PQputCopyEnd(connection_, "the rows could not be sent");
    if (PGresult *failed = outcome(connection_))
        fail(connection_, failed, db_);
    throwDbError(QSqlError(QStringLiteral("Unable to copy rows"), message, QSqlError::StatementError), db_);
}

bool copyRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
              const QVector<QVariantList> &rows)
{
    PostgresCopy copy(db);
    if (!copy.start(table, columns))
        return false;
    for (const QVariantList &row : rows)
        copy.add(row);
    copy.finish();
    return true;
}
