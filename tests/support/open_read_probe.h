#pragma once
#include "save_race.h"

#include <QList>
#include <QString>

// Looks at the program's two connections from another workstation: whether
// either still holds a statement or a read transaction open, which on
// SQLite keeps it on an old state of the database (its next save fails at
// once after the other workstation saved) and on PostgreSQL leaves it
// "in transaction".
class OpenReadProbe {
public:
    explicit OpenReadProbe(const TestDatabase &database);
    // Empty when the connection is ready, else why not.
    QString error() const { return other_.error(); }
    // Empty when neither connection holds anything open, else which does.
    QString held() const;

private:
    SecondWorkstation other_;
    Engine engine_;
    QList<qint64> backends_; // PostgreSQL: the server processes of the program's connections
};
