/*
 * Keeps the fixed data of the taxes whose reminders are entered by hand and turns a table name
 * into window settings. A table outside the list yields no settings, which the window reports as
 * no tax chosen. Settings and proposed due dates take the due day from the same function, so they
 * agree.
 */
#include "returns/teguran_rules.h"

#include "taxrecord/return_calc.h"

#include <QList>

namespace {

struct TeguranTable {
    const char *table;
    int taxKind;
    QStringList groups;
    const char *notThisTax;
};

// The four taxes whose reminders are entered by hand.
const QList<TeguranTable> &teguranTables()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<TeguranTable> tables{
        {"sptht", 1, {QStringLiteral("3")}, "Bukan WP Pajak Hotel...!!!"},
        {"sptrm", 2, {QStringLiteral("3"), QStringLiteral("2")}, "Bukan WP Pajak Rumah makan...!!!"},
        {"spthi", 3, {QStringLiteral("4")}, "Bukan WP Pajak Hiburan...!!!"},
        {"sptpk", 7, {QStringLiteral("2")}, "Bukan WP Pajak Parkir...!!!"},
    };
    return tables;
}

} // namespace

int returnDueDay(const QString &table)
{
    // Every table but spthi gets day 10, including those outside the list above, such as sptibt
    // when its records are copied.
    return table == QLatin1String("spthi") ? 15 : 10;
}

QDate placeholderDueDate(const QString &table, int year, int month)
{
    return proposedDueDate(year, month, returnDueDay(table));
}

std::optional<ReturnWindowSettings> teguranSettings(const QString &table)
{
    for (const TeguranTable &t : teguranTables()) {
        if (table != QLatin1String(t.table))
            continue;
        ReturnWindowSettings s;
        s.windowName = QStringLiteral("FormPendataanTeguranSPTPD");
        s.caption = QStringLiteral("Pendataan Teguran SPTPD");
        s.processCaption = QStringLiteral("  &Prosses  >>");
        s.table = table;
        s.taxKind = t.taxKind;
        s.groups = t.groups;
        s.notThisTax = QString::fromLatin1(t.notThisTax);
        s.dueDay = returnDueDay(table);
        s.dayCount = DayCount::LastMinusFirst;
        return s;
    }
    return std::nullopt;
}
