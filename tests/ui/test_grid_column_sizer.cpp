/*
 * Measures column widths after GridColumnSizer::fit() in a grid that is really shown, comparing
 * them with text widths in the view's own font, so the checks do not hang on one font. The tests
 * cover the maximum and the leftover room, a dragged width that outlives its grid, and fitting to
 * the rows in view. The grids start with the same object name, so a width dragged in one test can
 * reach a later one unless that grid is renamed.
 */
#include "ui/grid_column_sizer.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A grid of a name, an address and an amount, as the search grids show them.
struct Grid {
    // Declared before the view so that it is destroyed after it; the view only points to its
    // model.
    QStandardItemModel model{0, 3};
    QTableView view;
    GridColumnSizer *sizer;

    explicit Grid(const QString &name)
    {
        view.setObjectName(QStringLiteral("grid"));
        model.setHorizontalHeaderLabels({QStringLiteral("Nama"), QStringLiteral("Alamat"), QStringLiteral("Pajak")});
        auto *amount = new QStandardItem(QStringLiteral("12.345.678,00"));
        amount->setData(int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
        model.appendRow({new QStandardItem(name), new QStandardItem(QStringLiteral("JL. MERDEKA NO. 12")), amount});
        view.setModel(&model);
        view.resize(1200, 400);
        sizer = new GridColumnSizer(&view);
        // Sized and shown before fit(), because the widths depend on the room and on the rows in
        // view.
        view.show();
        sizer->fit();
    }
    int width(int column) const { return view.horizontalHeader()->sectionSize(column); }
    int textWidth(const QString &text) const { return view.fontMetrics().horizontalAdvance(text); }
};

} // namespace

TEST(GridColumnSizer, NamesShowWholeUpToTheMaximumAndTheLastTextColumnTakesTheRoom)
{
    const QString name = QStringLiteral("HOTEL MELATI INDAH SEJAHTERA ABADI");
    Grid grid(name);
    EXPECT_GE(grid.width(0), grid.textWidth(name)) << "the whole name is shown";
    EXPECT_LE(grid.width(0), GridColumnSizer::kMaxWidth);
    EXPECT_GE(grid.width(2), grid.textWidth(QStringLiteral("12.345.678,00")));
    EXPECT_LT(grid.width(2), GridColumnSizer::kMaxWidth) << "an amount is not stretched";
    EXPECT_GT(grid.width(1), grid.textWidth(QStringLiteral("JL. MERDEKA NO. 12")) + 100)
        << "the room left over goes to the last text column";

    Grid huge(QString(200, QLatin1Char('W')));
    EXPECT_EQ(huge.width(0), GridColumnSizer::kMaxWidth) << "a very long value stops at the maximum";
}

TEST(GridColumnSizer, AWidthTheOperatorDraggedIsKeptForTheSession)
{
    {
        Grid grid(QStringLiteral("HOTEL MELATI"));
        // Resizing the section stands in for the drag. The grid is gone at the end of this block,
        // so the 123 found in the next one must have been kept outside it.
        grid.view.horizontalHeader()->resizeSection(0, 123);
    }
    Grid again(QStringLiteral("HOTEL MELATI INDAH SEJAHTERA ABADI"));
    EXPECT_EQ(again.width(0), 123);
}

TEST(GridColumnSizer, AColumnFitsTheRowsInViewNotEveryRowRead)
{
    Grid grid(QStringLiteral("HOTEL MELATI"));
    grid.view.setObjectName(QStringLiteral("scrolledGrid")); // no width dragged on it
    grid.sizer->fit();
    const int fitted = grid.width(0);
    // a long name far below the screenful, as on a search's later rows
    for (int row = 1; row < 300; ++row)
        grid.model.appendRow(new QStandardItem(row == 250 ? QString(60, QLatin1Char('W')) : QStringLiteral("HOTEL")));
    QCoreApplication::processEvents(); // the grid lays out its new rows
    grid.sizer->fit();
    EXPECT_EQ(grid.width(0), fitted);
    // scrolled to it, the name is in view and its column grows
    grid.view.scrollTo(grid.model.index(250, 0), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    grid.sizer->fit();
    EXPECT_GT(grid.width(0), fitted);
}
