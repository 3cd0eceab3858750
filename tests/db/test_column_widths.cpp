/*
 * Checks columnWidth over pairs of table and column: a text column gives its width from the
 * schema, whatever the letter case, while a non-text column, an unknown column or an unknown table
 * gives 0.
 */
#include "db/column_widths.h"

#include <gtest/gtest.h>

TEST(ColumnWidths, ComeFromTheTextColumnsOfTheSchema)
{
    const struct {
        const char *table, *column;
        int width;
    } cases[] = {
        {"wpr", "BNAMA", 100},  {"wpr", "BAL", 200},
        {"WPR", "bnama", 100}, // names in any case
        {"wpr", "PR", 2},       {"refhistkeringanan", "REFHISTKERINGANAN_NOSURAT", 100},
        {"sptht", "NOSPT", 50}, {"wpr", "NOPOK", 0}, // not a text column
        {"wpr", "NOSUCH", 0},   {"nosuch", "BNAMA", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(columnWidth(QString::fromLatin1(c.table), QString::fromLatin1(c.column)), c.width)
            << c.table << "." << c.column;
}
