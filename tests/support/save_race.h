#pragma once
#include "test_database.h"

#include <QSqlDatabase>
#include <QVariantMap>

#include <functional>

class Dataset;

// Another workstation on the test database: its own connection, on which it
// loads and saves rows as a window does.
class SecondWorkstation {
public:
    static inline const QString kConnection = QStringLiteral("second_workstation");

    explicit SecondWorkstation(const TestDatabase &database, int busyTimeoutMs = ConnectionSettings().busyTimeoutMs);
    // Empty when the connection is open, else why not.
    QString error() const { return error_; }
    QSqlDatabase db() const;

    // Loads the row of that id, types the changes and saves them.
    void saveRow(const QString &table, const QVariant &id, const QVariantMap &changes) const;

private:
    QString error_;
};

// The row loaded by id for editing, as the entry windows load it.
void loadRow(Dataset &dataset, const QString &table, const QVariant &id);

// A window's save of the row a dataset holds in edit with the typed values.
using RowSave = std::function<void(Dataset &)>;
// The plain save: the post inside one transaction.
void postInTransaction(Dataset &row);

// Two workstations load the same row; then the program's connection types
// and saves `first`, and the second workstation types and saves `second`.
struct SaveRace {
    QString table;
    QVariant id;
    QVariantMap first;
    QVariantMap second;
    RowSave save = postInTransaction;
};

// The first save succeeds. The second is refused with SaveConflict and the
// office's message, and keeps its typed values in edit. The stored row holds
// what the first saved and, in columns only the second typed, what both
// loaded; its version moved on by one.
void expectLaterSaveRefused(const TestDatabase &database, const SaveRace &race);

// Each named column of the row holds that value (amounts compared as numbers).
void expectStored(const QSqlDatabase &db, const QString &table, const QVariant &id, const QVariantMap &values);
