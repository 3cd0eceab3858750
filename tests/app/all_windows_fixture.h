#pragma once
#include "app/all_windows.h"
#include "main_window_test.h"
#include "shell/dispatch.h"

// A fresh database, the data module and the main window with the menu's
// dispatch, and every working window of the program registered.
class AllWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installDispatch(*main);
        registerAllWindows();
    }
};
