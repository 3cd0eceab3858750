#include "second_process.h"
#include "ui/office_conventions.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need an application object; it runs offscreen under ctest.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useOfficeConventions(app); // as the program runs
    if (servedAsSecondProcess(argc, argv))
        return 0;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
