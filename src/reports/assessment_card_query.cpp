/*
 * Builds the two statements of the assessment data cards, the card print and the small print. Both
 * go through officialRecords, which sets the join with the taxpayer, the CARA condition and the
 * order, so the two prints agree on these; they differ in columns, and the card print adds an
 * account name and leaves out one taxpayer. The table name decides the kind: sptre is advertising
 * and any other table is treated as groundwater.
 */
#include "reports/assessment_card_query.h"

#include "db/district_text.h"
#include "db/triple_date_sql.h"
#include "reports/account_names.h"
#include "reports/small_print_rule.h"
#include "taxrecord/card_dates.h"

#include <QStringList>

namespace {

constexpr int kAdvertising = 4;
constexpr int kGroundwater = 8;

bool isAdvertising(const QString &table)
{
    return table == QLatin1String("sptre");
}

// Nulls sort as 0, and the record id comes last so that rows equal in all other keys keep a fixed
// order.
QStringList orderKeys(const QString &table)
{
    const QStringList parts = isAdvertising(table) ? QStringList{"KE", "KEC", "KEL", "NOPOK", "PAJAK"}
                                                   : QStringList{"KEC", "NOPOK", "KEL", "KE", "PAJAK"};
    QStringList keys;
    for (const QString &part : parts)
        keys << QStringLiteral("COALESCE(t.%1, 0)").arg(part);
    keys << QStringLiteral("t.id");
    return keys;
}

// The advertising card's assessment date and its due date as dd/mm/yyyy.
QString assessmentDateColumns()
{
    // Joins prefix and suffix into column names: "SKP" gives t.THSKP, t.BLSKP and t.HRSKP.
    const auto date = [](const char *suffix) {
        const auto part = [suffix](const char *prefix) { return QStringLiteral("t.%1%2").arg(prefix, suffix); };
        return triple_date_sql::text(part("TH"), part("BL"), part("HR"));
    };
    return QStringLiteral(", %1 AS TGLSKPD, %2 AS JATUHTEMPO").arg(date("SKP"), date("BSKP"));
}

// The extra condition is appended as it stands, so it must be empty or begin with " AND ";
// likewise the account join must begin with a space.
ListQuery officialRecords(const QString &table, const QString &columns, const QString &extraWhere,
                          const QHash<QString, QVariant> &params, const QString &accountJoin = {})
{
    QHash<QString, QVariant> values = params;
    values.insert(QStringLiteral("cara"), QStringLiteral("O"));
    return {
        .columns = columns,
        .from = QStringLiteral("wpr INNER JOIN %1 t ON t.NOPOK = wpr.NOPOK").arg(table) + accountJoin,
        .where = QStringLiteral("wpr.BNAMA IS NOT NULL AND wpr.BNAMA <> '' AND t.CARA = :cara") + extraWhere,
        .params = values,
        .keys = orderKeys(table),
        .rowId = QStringLiteral("t.id"),
    };
}

} // namespace

ListQuery assessmentCards(const QString &table, qint64 excludedTaxpayer)
{
    const QString columns =
        isAdvertising(table)
            ? QStringLiteral(
                "wpr.GOL, wpr.NOPOK, t.KEC, t.KEL, wpr.BNAMA, t.KE, t.KTRE1, t.KTRE2, t.KE, t.JUMREK, t.JAM, t.KAW, "
                "t.FJ, t.ST, t.SP, t.PANJANG, t.LEBAR, t.JUHR, t.NITI, t.IDX, t.TARIFRP, t.HARGA, t.THP, t.BLP, "
                "t.HRP, t.PAJAK, t.THSKP, t.BLSKP, t.HRSKP, t.THBSKP, t.BLBSKP, t.HRBSKP, t.KDRE")
            : QStringLiteral("wpr.BNAMA, wpr.PNAMA, wpr.NOPOK, t.KEC, t.KEL, wpr.BAL, wpr.PAL, t.JEN, t.THP, t.BLP, "
                             "t.HRP, t.RPOMZ, t.THSPT, t.BLSPT, t.HRSPT, t.PAJAK, t.VOL");
    // Added straight after the last column, so each date text has to bring its own leading comma.
    const QString dates = cardDateColumns(QStringLiteral("t"))
                          + (isAdvertising(table) ? assessmentDateColumns() : QString());
    // The name rekening must be the same in the selected column and in the join, and t must be the
    // alias that officialRecords gives the table.
    return officialRecords(table,
                           QStringLiteral("rekening.NMREK AS NMREKening, ") + columns + dates + QStringLiteral(", ")
                               + district_text::cardColumn(QStringLiteral("t")),
                           QStringLiteral(" AND t.NOPOK <> :excluded"),
                           {{QStringLiteral("excluded"), excludedTaxpayer}},
                           accountNameJoin(QStringLiteral("t"), QStringLiteral("rekening")));
}

ListQuery assessmentSmallPrint(const QString &table)
{
    const int kind = isAdvertising(table) ? kAdvertising : kGroundwater;
    return officialRecords(table, smallPrintRule(kind).cardColumns, {}, {});
}
