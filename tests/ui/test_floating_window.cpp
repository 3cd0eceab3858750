#include "ui/floating_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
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
    EXPECT_LE((search->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 8);

    QTest::keyClick(field, Qt::Key_A);
    EXPECT_TRUE(search->isVisible()) << "other keys type as usual";
    QTest::keyClick(field, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(search.isNull());
}
