/*
 * Checks two lifetimes: a window that must delete itself on Esc, and a search that must survive a
 * database error while showing its result. Both are held in a QPointer, which turns null when its
 * object is destroyed, and both tests flush deferred deletions by hand before looking.
 */
#include "db/db_error.h"
#include "scripted_messages.h"
#include "ui/floating_search.h"
#include "ui/floating_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(FloatingWindow, OpensCentredOverItsAnchorAndEscClosesIt)
{
    QWidget main;
    main.setGeometry(100, 80, 1000, 700);
    main.show();

    QPointer<QWidget> search = new QWidget(nullptr, Qt::Window);
    search->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(search);
    auto *field = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(new QComboBox);
    floating_window::closeOnEscape(search);
    floating_window::closeOnEscape(search); // twice does no harm
    floating_window::showCentred(search, &main);

    EXPECT_TRUE(search->isVisible());
    // manhattanLength() adds the two offsets, so the 8 pixels cover both directions together: 5
    // across and 3 down pass, 5 and 4 do not.
    EXPECT_LE((search->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 8);

    QTest::keyClick(field, Qt::Key_A);
    EXPECT_TRUE(search->isVisible()) << "other keys type as usual";
    QTest::keyClick(field, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(search.isNull());
}

namespace {

// A search whose result grid cannot be filled: the database fails then.
class SearchWithFailingGrid : public FloatingSearch {
public:
    SearchWithFailingGrid()
        : FloatingSearch(QStringLiteral("caridata"), QStringLiteral("Pencarian Data"), nullptr)
    {
        auto *layout = new QVBoxLayout(this);
        criteria = new QLineEdit(this);
        layout->addWidget(criteria);
        addButtons(layout);
    }
    QLineEdit *criteria;

protected:
    // Reports success so that the search goes on to showResult(), where the error is thrown.
    bool runSearch() override { return true; }
    QWidget *showResult() override { throw DbError(QStringLiteral("Koneksi ke database terputus.")); }
};

} // namespace

TEST(FloatingSearch, AGridThatCannotBeFilledKeepsTheSearchOpenWithItsCriteria)
{
    ScriptedMessages script;
    QPointer<SearchWithFailingGrid> search = new SearchWithFailingGrid;
    search->show();
    QTest::keyClicks(search->criteria, "HOTEL");
    search->findChild<QPushButton *>(QStringLiteral("btcari"))->click();
    // Without this flush, a search that had wrongly scheduled its own deletion would still look
    // alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(search.isNull());
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->criteria->text(), "HOTEL");
    EXPECT_EQ(script.texts(), QStringList{"Koneksi ke database terputus."});
    // The search was built with a null parent and stays open, so the test has to delete it.
    delete search.data();
}
