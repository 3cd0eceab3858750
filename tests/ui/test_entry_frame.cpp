#include "ui/entry_panels.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Whatever the panels' height, Simpan and Keluar stay in view on a 1366x768
// screen; the panels scroll above them.
TEST(EntryFrame, ButtonsStayInViewUnderPanelsTallerThanTheScreen)
{
    for (const int maxWidth : {0, 780}) {
        SCOPED_TRACE(maxWidth);
        QWidget window;
        auto *tall = new QWidget;
        auto *rows = new QVBoxLayout(tall);
        for (int i = 0; i < 60; ++i)
            rows->addWidget(new QLabel(QStringLiteral("Baris %1").arg(i)));
        const EntryFrame frame = buildEntryFrame(&window, {tall}, {true, maxWidth});
        window.resize(1366 - 260, 768 - 90); // the MDI area beside the menu pane, under menu and status bars
        window.show();
        QCoreApplication::processEvents();
        for (QPushButton *button : {frame.save, frame.close}) {
            const QRect inWindow(button->mapTo(&window, QPoint()), button->size());
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(window.rect().contains(inWindow)) << button->objectName().toStdString();
        }
    }
}

// A box that takes the focus from the program (a refused box after its
// message) is scrolled into view, below the fold too.
TEST(EntryFrame, ABoxTakingTheFocusIsScrolledIntoView)
{
    QWidget window;
    auto *tall = new QWidget;
    auto *rows = new QVBoxLayout(tall);
    for (int i = 0; i < 60; ++i)
        rows->addWidget(new QLabel(QStringLiteral("Baris %1").arg(i)));
    auto *last = new QLineEdit;
    rows->addWidget(last);
    const EntryFrame frame = buildEntryFrame(&window, {tall}, {true, 0});
    window.resize(1366 - 260, 768 - 90);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QScrollArea *scroll = frame.scroll;
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);
    const auto shown = [&] {
        const QRect box(last->mapTo(scroll->viewport(), QPoint()), last->size());
        return scroll->viewport()->rect().contains(box);
    };
    ASSERT_FALSE(shown()) << "the box starts below the fold";

    last->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(last->hasFocus());
    EXPECT_TRUE(shown());
}
