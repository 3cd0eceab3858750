// An empty (NULL) number of the report rows reads as nothing on both engines,
// in the report and in the preview grid, and a real zero still reads as 0.
#include "layout_fixtures.h"
#include "test_database.h"

#include "db/connection.h"
#include "db/dataset.h"

#include <QAbstractItemModel>

using namespace fixtures;

class ReportNullNumbers : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(ReportNullNumbers);

TEST_P(ReportNullNumbers, AnEmptyNumberReadsEmptyAndZeroReadsZero)
{
    Dataset rows(QStringLiteral("rows"), kConnRecord);
    // an unpaid row's payment day: no number at all
    rows.setSql(QStringLiteral("SELECT CASE WHEN 1 = 0 THEN 5 END AS HRSSP, 0 AS NOL"));
    rows.open();
    ReportBindings b;
    b.bindModel(QStringLiteral("ds"), rows.model());
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"ds\"",
                    memo("[ds.&quot;HRSSP&quot;]|[ds.&quot;NOL&quot;]|[ds.&quot;HRSSP&quot; + '/']|"
                         "[ds.&quot;NOL&quot; + '/']"))),
        b);
    EXPECT_EQ(allTexts(doc), QStringList{"|0|/|0/"});

    const QAbstractItemModel *grid = rows.model();
    EXPECT_EQ(grid->data(grid->index(0, 0), Qt::DisplayRole).toString(), "");
    EXPECT_EQ(grid->data(grid->index(0, 1), Qt::DisplayRole).toString(), "0");
}
