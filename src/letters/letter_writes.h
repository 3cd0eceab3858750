#pragma once
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The pieces every letter save is built of.

// Appends "TH<suffix> = ?, BL<suffix> = ?, HR<suffix> = ?" with the date's
// triple; throws DbError naming `what` for a date that cannot be stored.
void addDateColumns(QStringList &sets, QVariantList &values, const QDate &date, const char *suffix,
                    const QString &what);

// "sptht TH:25 BL:3 HR:0 KE:1 Nopok :1001": the record in an audit row.
QString recordWords(const QString &table, const QSqlRecord &record);
