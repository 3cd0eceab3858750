#pragma once
#include "common/decimal.h"
#include "report/report_dataset.h"

#include <QStringList>

#include <vector>

// The figures of a cross-tab: one row per value of the row field, one
// column per value of the column field (both sorted, numbers as numbers),
// each cell the sum of the cell field over the rows with both values, and
// the totals of every row and column.
struct CrossTabTable {
    QStringList rowHeads, columnHeads;
    std::vector<std::vector<Decimal>> cells; // [row][column]
    std::vector<Decimal> rowTotals, columnTotals;
    Decimal total;
    QStringList skipped; // values that are no number, for the log
};

CrossTabTable buildCrossTab(const ReportDataSet &rows, int rowField, int columnField, int cellField);
