#pragma once
#include "db/dataset.h"

#include <QPair>
#include <QVariant>
#include <QVector>

// A row being edited, to be put back when the transaction that posted it
// rolls back: the dataset then holds the posted values as if written.
class EditSnapshot {
public:
    explicit EditSnapshot(Dataset *query);

    // Reads the row again as the database still holds it and types the
    // snapshot's values into it.
    void restore() const;

private:
    QVariant value(const QString &name) const;

    Dataset *query_;
    Dataset::State state_;
    QVector<QPair<QString, QVariant>> values_;
};
