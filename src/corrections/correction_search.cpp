/*
 * Turns a CorrectionFilter into the parts of one list query. correctionQuery gives the columns,
 * the join with the register, the fixed condition and the order, while correctionConditions gives
 * the operator's own choices as filter conditions. Both find the tax table from the filter's ayt,
 * so they must be handed the same filter: the conditions name columns of the table the query
 * selects from. kindHeadings stands apart and lists the tax kinds a search can offer.
 */
#include "corrections/correction_search.h"

#include "common/tax_kind.h"
#include "db/bound_conditions.h"
#include "db/bound_query.h"

namespace {

// The grid's columns (a column both tables have is the tax table's) and the
// row id the removals address the record by.
const char *const kRecordColumns[] = {"id",     "PR",     "THP",    "BLP",   "HRP",   "GOL",   "KE",         "NOPOK",
                                      "HRESPT", "BLESPT", "THESPT", "PAJAK", "NOSKP", "RPSKP", "row_version"};
const char *const kTaxpayerColumns[] = {"BKEL", "BKEC", "BNAMA", "BAL", "PNAMA", "PAL"};

} // namespace

QStringList correctionKinds()
{
    return taxKindsWithTable();
}

QStringList underpaymentKinds()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("9")};
}

ListQuery kindHeadings(const QStringList &kinds)
{
    // Each kind gets its own numbered parameter, and the placeholders below must use the same
    // prefix and count. The kinds "1" and "7" bind kind0 = 1 and kind1 = 7.
    QHash<QString, QVariant> params;
    for (int i = 0; i < kinds.size(); ++i)
        params.insert(QStringLiteral("kind%1").arg(i), kinds[i].toInt());
    return {QStringLiteral("NMREK, AYT"),
            QStringLiteral("tblrek"),
            QStringLiteral("PJK = 1 AND PAD = 1 AND JEN = 0 AND AYT IN (%1)")
                .arg(placeholderList(QStringLiteral("kind"), kinds.size())),
            params,
            {QStringLiteral("PEND"), QStringLiteral("PAD"), QStringLiteral("PJK"), QStringLiteral("AYT"),
             QStringLiteral("JEN"), QStringLiteral("id")}};
}

ListQuery correctionQuery(const CorrectionFilter &f)
{
    const QString t = TabelPajak(f.ayt.trimmed());
    if (t.isEmpty())
        return {};
    QStringList columns;
    for (const char *c : kRecordColumns)
        columns << t + QLatin1Char('.') + QLatin1String(c);
    for (const char *c : kTaxpayerColumns)
        columns << QStringLiteral("wpr.") + QLatin1String(c);
    // This condition is always there, so the next one can be appended with AND.
    QString where = QStringLiteral("wpr.NOPOK <> 0");
    if (f.underpaymentOnly)
        where += QStringLiteral(" AND COALESCE(%1.NOKB, 0) <> 0").arg(t);
    // a missing date part first, on both engines
    QStringList keys;
    // With -1 for a missing part, a record without a return date sorts before those with one.
    for (const char *c : {"THSPT", "BLSPT", "HRSPT", "THP", "BLP", "HRP"})
        keys << QStringLiteral("COALESCE(%1.%2, -1)").arg(t, QLatin1String(c));
    // The row id settles ties, so records with equal dates keep one fixed order.
    keys << t + QStringLiteral(".id");
    return {columns.join(QStringLiteral(", ")),
            QStringLiteral("%1 INNER JOIN wpr ON %1.NOPOK = wpr.NOPOK").arg(t),
            where,
            {},
            keys,
            t + QStringLiteral(".id")};
}

ListFilter correctionConditions(const CorrectionFilter &f)
{
    const QString t = TabelPajak(f.ayt.trimmed());
    ListFilter filter;
    // An empty list adds no condition, so the search then covers every taxpayer.
    if (f.taxpayers.size() == 1) {
        filter.equal(QStringLiteral("wpr.NOPOK"), f.taxpayers.first());
    } else if (!f.taxpayers.isEmpty()) {
        QList<QVariant> numbers;
        for (qint64 n : f.taxpayers)
            numbers << n;
        filter.oneOf(QStringLiteral("wpr.NOPOK"), numbers);
    }
    if (!f.kind.trimmed().isEmpty())
        filter.equal(QStringLiteral("wpr.PR"), f.kind.trimmed());
    if (codeChosen(f.group))
        filter.equal(QStringLiteral("wpr.GOL"), f.group);
    if (!f.ownerName.isEmpty())
        filter.contains(QStringLiteral("wpr.PNAMA"), f.ownerName);
    if (codeChosen(f.ownerDistrict))
        filter.equal(QStringLiteral("wpr.PKEC"), f.ownerDistrict);
    if (codeChosen(f.ownerSubDistrict))
        filter.equal(QStringLiteral("wpr.PKEL"), f.ownerSubDistrict);
    if (!f.businessName.isEmpty())
        filter.contains(QStringLiteral("wpr.BNAMA"), f.businessName);
    if (codeChosen(f.businessDistrict))
        filter.equal(QStringLiteral("wpr.BKEC"), f.businessDistrict);
    if (codeChosen(f.businessSubDistrict))
        filter.equal(QStringLiteral("wpr.BKEL"), f.businessSubDistrict);
    // Without a tax table only the register's conditions can stand; those below would begin with a
    // bare dot.
    if (t.isEmpty())
        return filter;
    // The record holds a two-digit year: May 2024 asks for THP 24 and BLP 5. The day takes no
    // part.
    if (f.period.isValid()) {
        filter.equal(t + QStringLiteral(".THP"), f.period.year() % 100);
        filter.equal(t + QStringLiteral(".BLP"), f.period.month());
    }
    // All three parts must match: 17 March 2024 asks for THESPT 24, BLESPT 3 and HRESPT 17.
    if (f.entryDate.isValid()) {
        filter.equal(t + QStringLiteral(".THESPT"), f.entryDate.year() % 100);
        filter.equal(t + QStringLiteral(".BLESPT"), f.entryDate.month());
        filter.equal(t + QStringLiteral(".HRESPT"), f.entryDate.day());
    }
    return filter;
}
