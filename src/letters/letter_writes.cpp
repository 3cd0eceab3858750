/*
 * Builds the pieces of a letter's UPDATE and its audit text. Assignments and values are parallel
 * lists, so each placeholder needs its value at the same position.
 */
#include "letters/letter_writes.h"

#include "common/date_triple.h"
#include "db/db_error.h"

void addDateColumns(QStringList &sets, QVariantList &values, const QDate &date, const char *suffix, const QString &what)
{
    // Checked before anything is appended, so a throw leaves both lists untouched.
    const std::optional<DateTriple> triple = PecahTanggal(date);
    if (!triple)
        throw DbError(QStringLiteral("%1 tidak dapat disimpan.").arg(what));
    for (const char *prefix : {"TH", "BL", "HR"})
        sets << QLatin1String(prefix) + QLatin1String(suffix) + QStringLiteral(" = ?");
    // Same order as the prefixes above: year, month, day.
    values << triple->year2 << triple->month << triple->day;
}

QString recordWords(const QString &table, const QSqlRecord &r)
{
    return QStringLiteral("%1 TH:%2 BL:%3 HR:%4 KE:%5 Nopok :%6")
        .arg(table)
        .arg(r.value("THP").toInt())
        .arg(r.value("BLP").toInt())
        .arg(r.value("HRP").toInt())
        .arg(r.value("KE").toInt())
        .arg(r.value("NOPOK").toInt());
}
