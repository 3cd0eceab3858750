#pragma once
#include "app/all_windows.h"
#include "db/data_module.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "test_database.h"

#include <QTemporaryDir>

#include <memory>

// A fresh database, the data module and the main window with the menu's
// dispatch, and every working window of the program registered.
class AllWindowsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        setDm(&module);
        main = std::make_unique<Tformutama>(home.path());
        installDispatch(*main);
        registerAllWindows();
    }

    void TearDown() override
    {
        main.reset();
        setDm(nullptr);
        DatabaseTest::TearDown();
    }

    QTemporaryDir home;
    Tdm module;
    std::unique_ptr<Tformutama> main;
};
