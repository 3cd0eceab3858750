#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

struct RecordLocation {
    qint64 id = 0; // the row the window then addresses
    int ke = 0;
};

// The records of a taxpayer's period in a tax table (year less 2000, month
// and day, empty read as 0; day 0 for a monthly or yearly record), one per
// location, in the order of KE (empty read as 0). With more than one the
// window asks the operator which location is meant, then works on that row's
// id.
QList<RecordLocation> recordLocations(const QSqlDatabase &db, const QString &table, int nopok, int thp, int blp,
                                      int hrp);
