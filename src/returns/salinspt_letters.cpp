/*
 * Supplies the reminder letters with a template name, their rows and their header fields. The row
 * query first picks one open placeholder id per taxpayer in a subquery, then joins that record to
 * its register row.
 */
#include "returns/salinspt_letters.h"

#include "common/decimal.h"
#include "common/tax_kind.h"
#include "db/bound_query.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "taxrecord/tax_table_check.h"

#include <QStringList>

QString suratTeguranTemplate(const QString &table)
{
    if (table == QLatin1String("spthi") || table == QLatin1String("sptibt"))
        return QStringLiteral("suratteguran_nondotmatric_spthi_sptibt");
    return QStringLiteral("suratteguran_nondotmatric");
}

// The optional list has three cases: no value adds no condition, an empty list adds one that is
// never true and so gives no rows, and a filled list adds an IN with one marker per number.
void openSuratTeguranRows(Dataset *rows, const QString &table, const QDate &month,
                          const std::optional<QList<qint64>> &nopoks)
{
    requireTaxTable(table);
    // no list at all names nobody
    const QString taxpayers =
        !nopoks ? QString()
        : nopoks->isEmpty()
            ? QStringLiteral(" AND 1 = 0")
            : QStringLiteral(" AND p.NOPOK IN (%1)").arg(placeholderList(QStringLiteral("nopok"), nopoks->size()));
    // one letter per taxpayer, even with placeholders for several locations
    rows->setSql(QStringLiteral("SELECT t.*, wpr.* FROM %1 t INNER JOIN wpr ON t.NOPOK = wpr.NOPOK "
                                "WHERE t.id IN (SELECT MIN(p.id) FROM %1 p WHERE p.HRSPT = 1 AND p.RPOMZ = 0 "
                                "AND p.HRESPT = 0 AND p.BLESPT = p.BLP AND p.THP = :thp AND p.BLP = :blp%2 "
                                "GROUP BY p.NOPOK) ORDER BY t.NOPOK")
                     .arg(table, taxpayers));
    // The names must match the markers placeholderList() put into the text: three taxpayers need
    // nopok0 to nopok2. Without a list the loop ends before size() is read.
    for (qsizetype i = 0; nopoks && i < nopoks->size(); ++i)
        rows->setParam(QStringLiteral("nopok%1").arg(i), nopoks->at(i));
    // THP holds the year less 2000, so 2014 is bound as 14.
    rows->setParam(QStringLiteral("thp"), month.year() - 2000);
    rows->setParam(QStringLiteral("blp"), month.month());
    rows->open();
}

QList<QPair<QString, QVariant>> suratTeguranHeader(const QString &pajak, const QDate &month, const QString &nomor)
{
    return {{QStringLiteral("pajak"), pajak},
            {QStringLiteral("tahun"), QString::number(month.year())},
            {QStringLiteral("bulan"), Decimal::indonesian().monthName(month.month())},
            {QStringLiteral("nomorteguran"), nomor}};
}
