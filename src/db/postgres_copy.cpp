#include "db/postgres_copy.h"

#include "db/db_error.h"
#include "db/libpq_access.h"

#include <QSqlError>

#include <libpq-fe.h>

#include <charconv>

namespace {

// a chunk handed to the server at a time
constexpr qsizetype kChunkBytes = 1 << 20;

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

class Copy {
public:
    explicit Copy(const QSqlDatabase &db)
        : db_(db)
        , connection_(libpqConnection(db))
    {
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
