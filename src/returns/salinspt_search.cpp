/*
 * Builds the record list for copying or for letters as one SQL statement that grows with the
 * filter, then binds and opens it. A condition is appended only when its part of the filter is
 * set, and the binding pass repeats the same tests, so a marker and its value come and go
 * together. Change both places when adding a filter.
 */
#include "returns/salinspt_search.h"

#include "common/tax_kind.h"
#include "db/bound_query.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/typed_text.h"
#include "taxrecord/tax_table_check.h"
#include "ui/filter_fields.h"

#include <QStringList>

namespace {

// The list's columns: the record's own, then the taxpayer's names.
const char *const kColumns = "t.id, t.NOPOK, t.KE, t.THP, t.BLP, t.HRP, t.THESPT, t.BLESPT, t.HRESPT, "
                             "t.RPOMZ, t.PAJAK, t.NOSSP, t.RPSSP, wpr.BNAMA, wpr.PNAMA";

// Letters mode is decided first, so the table matters only when copying. COALESCE keeps taxpayers
// whose FLAT or STA is null: a bare comparison with null is not true and would drop them.
QString modeCondition(SalinMode mode, const QString &table)
{
    if (mode == SalinMode::Letters)
        return QStringLiteral(" AND t.HRSPT = 1 AND t.RPOMZ = 0 AND t.BLESPT = t.BLP");
    if (table == QLatin1String("sptibt"))
        return QStringLiteral(" AND COALESCE(wpr.FLAT, 'F') <> 'T' AND COALESCE(wpr.STA, 'T') <> 'N'");
    return QString();
}

// Takes the column, then the marker name. The column is upper-cased here, so the bound text must
// be too, or typed lower-case letters would not match.
const QString kContains = QStringLiteral(" AND UPPER(wpr.%1) LIKE :%2") + kLikeEscape;

} // namespace

void openSalinList(Dataset *list, SalinMode mode, const SalinFilter &filter)
{
    requireTaxTable(filter.table);
    // The WHERE is present from the start, so each later fragment can simply begin with AND. The
    // inner join leaves out records without a register row.
    QString sql = QStringLiteral("SELECT %1 FROM %2 t INNER JOIN wpr ON t.NOPOK = wpr.NOPOK WHERE wpr.NOPOK <> 0")
                      .arg(QLatin1String(kColumns), filter.table);
    sql += modeCondition(mode, filter.table);
    if (!filter.nopoks.isEmpty())
        sql += QStringLiteral(" AND wpr.NOPOK IN (%1)")
                   .arg(placeholderList(QStringLiteral("nopok"), filter.nopoks.size()));
    if (filter.kec)
        sql += QStringLiteral(" AND wpr.BKEC = :kec");
    // A sub-district number counts only within its district, so both are compared: {3, 5} means
    // BKEC 3 and BKEL 5. The separate marker kelkec lets this stand beside the district condition.
    if (filter.kel)
        sql += QStringLiteral(" AND wpr.BKEC = :kelkec AND wpr.BKEL = :kel");
    if (!filter.kdbu.isEmpty())
        sql += QStringLiteral(" AND wpr.BBU = :kdbu");
    if (!filter.ownerName.isEmpty())
        sql += kContains.arg(QStringLiteral("PNAMA"), QStringLiteral("pnama"));
    if (!filter.businessName.isEmpty())
        sql += kContains.arg(QStringLiteral("BNAMA"), QStringLiteral("bnama"));
    sql += filter.entered ? QStringLiteral(" AND t.THESPT = :thp AND t.BLESPT = :blp AND t.HRESPT = :hrp")
                          : QStringLiteral(" AND t.THP = :thp AND t.BLP = :blp");
    // The row id comes last to settle ties, so equal keys keep a fixed order.
    sql += QStringLiteral(" ORDER BY t.THSPT, t.BLSPT, t.HRSPT, t.THP, t.BLP, t.HRP, t.NOPOK, t.KE, t.id");

    list->setSql(sql);
    for (qsizetype i = 0; i < filter.nopoks.size(); ++i)
        list->setParam(QStringLiteral("nopok%1").arg(i), filter.nopoks[i]);
    if (filter.kec)
        list->setParam(QStringLiteral("kec"), *filter.kec);
    if (filter.kel) {
        list->setParam(QStringLiteral("kelkec"), filter.kel->first);
        list->setParam(QStringLiteral("kel"), filter.kel->second);
    }
    if (!filter.kdbu.isEmpty())
        list->setParam(QStringLiteral("kdbu"), filter.kdbu);
    if (!filter.ownerName.isEmpty())
        list->setParam(QStringLiteral("pnama"), likeContainsPattern(filter.ownerName.toUpper()));
    if (!filter.businessName.isEmpty())
        list->setParam(QStringLiteral("bnama"), likeContainsPattern(filter.businessName.toUpper()));
    // Both forms of the date condition share thp and blp. An entry day of 12 May 2014 binds 14, 5
    // and hrp 12; a month filter binds just year and month, as its SQL has no hrp marker.
    const QDate day = filter.entered.value_or(filter.month);
    list->setParam(QStringLiteral("thp"), day.year() - 2000);
    list->setParam(QStringLiteral("blp"), day.month());
    if (filter.entered)
        list->setParam(QStringLiteral("hrp"), day.day());
    list->open();
}

// District and sub-district are left as they were when nothing is chosen, so a reused filter keeps
// its former places. The business type is overwritten each time, and no choice turns into the
// empty text that means every type.
void setPlaceFilter(SalinFilter &filter, const QComboBox *businessType, const QComboBox *district,
                    const QComboBox *subDistrict)
{
    if (const QVariant kec = chosen(district); kec.isValid())
        filter.kec = kec.toInt();
    if (const QVariant kel = chosen(subDistrict, 1); kel.isValid())
        filter.kel = std::pair{chosen(subDistrict).toInt(), kel.toInt()};
    filter.kdbu = chosen(businessType).toString();
}
