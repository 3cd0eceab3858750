#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "test_database.h"
#include "text_printing.h"
#include "ui/dataset_grid_model.h"
#include "ui/grid_numbers.h"

#include <QStandardItemModel>
#include <QTableView>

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

// A grid over plain values (the issuing, reprint and edit grids) shows the
// table's money and counts through the number delegate; a key stays as it is.
TEST_P(GridAmounts, ThePlainGridsShowMoneyGroupedAndCountsWhole)
{
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({"NOPOK", "PAJAK", "JUMREK"});
    model.setItem(0, 0, new QStandardItem("1001"));
    model.setItem(0, 1, new QStandardItem("38860"));
    model.setItem(0, 2, new QStandardItem("2"));
    QTableView view;
    view.setModel(&model);
    grid_numbers::showTableNumbers(&view, recordDb(), "sptre");
    EXPECT_EQ(view.itemDelegateForColumn(0), nullptr);
    const auto shown = [&](int column) {
        auto *delegate = qobject_cast<NumberDelegate *>(view.itemDelegateForColumn(column));
        return delegate ? delegate->displayText(model.index(0, column).data(), QLocale()) : QString("no delegate");
    };
    EXPECT_EQ(shown(1), "38.860,00");
    EXPECT_EQ(shown(2), "2");

    // a dataset grid shows a count whole as well
    runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, JUMREK, PAJAK) VALUES (1001, 26, 11, 2, 38860)");
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT JUMREK FROM sptre");
    ds.open();
    DatasetGridModel grid(&ds, "sptre", {{"JUMREK", "Jumlah Reklame"}});
    EXPECT_EQ(grid.index(0, 0).data().toString(), "2");
}

// A grid keeps where its fields stand in the dataset only until the dataset
// opens again: the same grid over a statement naming them in another order,
// or leaving one out, still shows each column its own field.
TEST_P(GridAmounts, AColumnFollowsItsFieldWhenTheDatasetOpensAgain)
{
    runSql(recordDb(), "INSERT INTO sptht (NOPOK, THP, BLP, PAJAK) VALUES (123456, 26, 11, 12345678)");
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT NOPOK, PAJAK FROM sptht");
    ds.open();
    DatasetGridModel model(&ds, "sptht", {{"NOPOK", "No. Pokok"}, {"PAJAK", "Pajak"}});
    EXPECT_EQ(model.index(0, 0).data().toString(), "123456");

    ds.setSql("SELECT PAJAK, THP, NOPOK FROM sptht");
    ds.open();
    EXPECT_EQ(model.index(0, 0).data().toString(), "123456");
    EXPECT_EQ(model.index(0, 1).data().toString(), "12.345.678,00");

    ds.setSql("SELECT NOPOK FROM sptht");
    ds.open();
    EXPECT_EQ(model.index(0, 0).data().toString(), "123456");
    EXPECT_FALSE(model.index(0, 1).data().isValid());
}
