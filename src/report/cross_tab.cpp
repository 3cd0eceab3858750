/*
 * Sums one field of a data set into a table keyed by the texts of two other fields. One pass over
 * the rows collects the sums in nested hashes along with the distinct heads. The heads are then
 * sorted, and a second pass over them reads the sums out in that order and adds up the totals.
 */
#include "report/cross_tab.h"

#include "report/display_format.h"
#include "report/expression.h"

#include <QHash>

#include <algorithm>

namespace {

// Sorted heads: as numbers when every value is one, else as text.
QStringList sortedHeads(QStringList heads)
{
    // One head that is no plain number, an empty one included, makes all of them sort as text, so
    // 10 then comes before 9.
    const bool numeric = std::all_of(heads.begin(), heads.end(), [](const QString &h) { return isPlainNumber(h); });
    std::sort(heads.begin(), heads.end(), [numeric](const QString &a, const QString &b) {
        return numeric ? *Decimal::parse(a) < *Decimal::parse(b) : a < b;
    });
    return heads;
}

} // namespace

CrossTabTable buildCrossTab(const ReportDataSet &rows, int rowField, int columnField, int cellField)
{
    CrossTabTable t;
    QHash<QString, QHash<QString, Decimal>> sums;
    QStringList rowHeads, columnHeads;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString rowHead = defaultText(rows.value(r, rowField)).trimmed();
        const QString columnHead = defaultText(rows.value(r, columnField)).trimmed();
        const QVariant value = rows.value(r, cellField);
        const auto number = toDecimal(value);
        // This comes before the heads are recorded, so a head whose values are all unreadable gets
        // no row or column.
        if (!number) {
            if (t.skipped.size() < 20)
                t.skipped << defaultText(value);
            continue;
        }
        if (!sums.contains(rowHead))
            rowHeads << rowHead;
        QHash<QString, Decimal> &row = sums[rowHead];
        if (!columnHeads.contains(columnHead))
            columnHeads << columnHead;
        row[columnHead] += *number;
    }
    t.rowHeads = sortedHeads(rowHeads);
    t.columnHeads = sortedHeads(columnHeads);
    t.columnTotals.assign(size_t(t.columnHeads.size()), Decimal());
    for (const QString &rowHead : t.rowHeads) {
        std::vector<Decimal> cells;
        Decimal rowTotal;
        for (qsizetype c = 0; c < t.columnHeads.size(); ++c) {
            // A pair that never occurred reads as a zero Decimal, which keeps each row as long as
            // columnHeads.
            const Decimal value = sums[rowHead].value(t.columnHeads[c]);
            cells.push_back(value);
            rowTotal += value;
            t.columnTotals[size_t(c)] += value;
        }
        t.cells.push_back(std::move(cells));
        t.rowTotals.push_back(rowTotal);
        t.total += rowTotal;
    }
    return t;
}
