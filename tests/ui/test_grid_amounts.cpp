#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "test_database.h"
#include "ui/dataset_grid_model.h"

#include <gtest/gtest.h>

class GridAmounts : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(GridAmounts);

// Money shows grouped and right-aligned on both engines (SQLite's driver
// reports a NUMERIC column as text); a taxpayer number stays as it is.
TEST_P(GridAmounts, MoneyIsGroupedAndRightAlignedOnBothEngines)
{
    runSql(recordDb(), "INSERT INTO sptht (NOPOK, THP, BLP, PAJAK) VALUES (123456, 26, 11, 12345678)");
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT NOPOK, PAJAK FROM sptht");
    ds.open();
    DatasetGridModel model(&ds, "sptht", {{"NOPOK", "No. Pokok"}, {"PAJAK", "Pajak"}});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 1).data().toString(), "12.345.678,00");
    EXPECT_TRUE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_EQ(model.index(0, 0).data().toString(), "123456");
}
