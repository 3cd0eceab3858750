#include "ui/entry_panels.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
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
