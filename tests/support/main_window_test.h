#pragma once
#include "db/data_module.h"
#include "scripted_messages.h"
#include "shell/formutama.h"
#include "shell/main_reports.h"
#include "shell/program_folders.h"
#include "test_database.h"
#include "text_printing.h"
#include "ui/login_state.h"
#include "window_driver.h"

#include <QCoreApplication>
#include <QPair>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

// A fresh database, the data module, the main window started in a temporary
// program folder, every message box answered by the script and the window
// driver at hand. Windows the test opens through open(), openDriven() or
// track() are freed before the database goes.
// The fixtures of the subsystems add what their tests need.
class MainWindowTest
    : public DatabaseTest
    , protected WindowDriver {
protected:
    void SetUp() override
    {
        keptFolders = {loginState().FolderAplikasi, loginState().FolderDataAplikasi};
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        setDm(&module);
        prepareProgramFolder();
        main = std::make_unique<Tformutama>(home.path());
        // the folders the main window takes when it shows, so that a test
        // that never shows it prints and saves in the temporary folder too
        loginState().FolderAplikasi = home.path();
        loginState().FolderDataAplikasi = dataFolderFromConf(home.path());
    }

    void TearDown() override
    {
        if (main)
            main->close();
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        mainReports().closeRows(); // the last print's rows go with the test's database
        for (Dataset *query : module.all())
            query->close();
        setDm(nullptr);
        loginState().FolderAplikasi = keptFolders.first;
        loginState().FolderDataAplikasi = keptFolders.second;
        DatabaseTest::TearDown();
    }

    // What the program folder holds before the main window starts in it.
    virtual void prepareProgramFolder() {}

    // A new window, shown and freed by the fixture.
    template <class Window, class... Args>
    Window *open(Args &&...args)
    {
        auto *w = new Window(std::forward<Args>(args)...);
        windows.append(w);
        w->show();
        return w;
    }

    // A new window, shown as the active one and driven by the window driver.
    template <class Window, class... Args>
    Window *openDriven(Args &&...args)
    {
        auto *w = new Window(std::forward<Args>(args)...);
        windows.append(w);
        showActive(w);
        drive(w);
        return w;
    }

    // A window made elsewhere, freed by the fixture.
    QWidget *track(QWidget *w)
    {
        windows.append(w);
        return w;
    }

    // Closes a window and lets it free itself.
    static void closeWindow(QWidget *w)
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString status() const { return main->statusText(Tformutama::PanelPesan); }

    ScriptedMessages script;
    QTemporaryDir home;
    QPair<QString, QString> keptFolders; // the program and data folders before the test
    Tdm module;
    std::unique_ptr<Tformutama> main;
    QList<QPointer<QWidget>> windows;
};
