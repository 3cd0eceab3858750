/*
 * Starts the main window on a temporary folder that belongs to one test and is removed after it.
 */
#pragma once
#include "shell/formutama.h"
#include "text_printing.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// A main window started in a fresh, empty program folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    QString programPath(const QString &name) const { return QDir(home.path()).filePath(name); }

    Tformutama &start()
    {
        window = std::make_unique<Tformutama>(home.path());
        window->show();
        return *window;
    }

    // Declared before the window, so the window is destroyed first and its folder is still there
    // while it goes.
    QTemporaryDir home;
    std::unique_ptr<Tformutama> window;
};
