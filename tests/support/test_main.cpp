#include "second_process.h"
#include "ui/login_state.h"
#include "ui/office_conventions.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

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
    // The login state's folders otherwise stand for the working directory's
    // (a checkout's tracked DataAplikasi among them): a test that installs or
    // saves templates, or writes an output file, works in a folder of its own.
    QTemporaryDir programFolder;
    if (!programFolder.isValid())
        return 1;
    loginState().FolderAplikasi = programFolder.path();
    loginState().FolderDataAplikasi = QDir(programFolder.path()).filePath(QStringLiteral("DataAplikasi"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
