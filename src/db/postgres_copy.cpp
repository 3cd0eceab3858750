#include "db/postgres_copy.h"

#include "db/db_error.h"
#include "db/libpq_access.h"

#include <QSqlError>

#include <libpq-fe.h>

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

// One value in COPY's text format.
void appendValue(QByteArray &out, const QVariant &value)
{
    if (const std::optional<QByteArray> text = postgresText(value))
        appendEscaped(out, *text);
    else
        out += "\\N";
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
