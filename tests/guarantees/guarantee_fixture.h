/*
 * Prepares the main window, the clock, the login and one owner for the guarantee tests, and undoes
 * the shared parts afterwards. A derived class passes its operator's name and may add rows through
 * a hook that runs before the menu is wired up and shown. Tests then open a window by its menu
 * entry and drive it with the inherited helpers.
 */
#pragma once
// The guarantee windows as the menu opens them: an operator logged in on
// 14 June 2024 at 09:05 and the billboard owner 120 registered.
#include "guarantees/guarantee_windows.h"

#include "db/connection.h"
#include "db/server_clock.h"
#include "main_window_test.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "table_rows.h"

#include <QSqlQuery>

class GuaranteeWindowTest : public MainWindowTest {
protected:
    explicit GuaranteeWindowTest(QString operatorName)
        : operatorName_(std::move(operatorName))
    {
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed base has to
        // be checked before its database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        server_clock::pin(QDateTime(QDate(2024, 6, 14), QTime(9, 5)));
        loginState().NamaPengguna = operatorName_;
        insertRow("wpr", {{"NOPOK", 120},
                          {"PR", "P"},
                          {"GOL", 4},
                          {"BNAMA", "CV IKLAN"},
                          {"BAL", "JL. SUDIRMAN 5"},
                          {"BKEC", 5},
                          {"BKEL", 2}});
        // Runs after the owner is stored, so rows added here can refer to NOPOK 120.
        prepareRecords();
        installDispatch(*main);
        registerGuaranteeWindows();
        main->show();
    }
    // Clock, login and report outlive a single test, so each is reset here or it would carry over
    // into the next one.
    void TearDown() override
    {
        server_clock::pin(QDateTime());
        loginState().NamaPengguna.clear();
        mainReports().ZQreport->close();
        MainWindowTest::TearDown();
    }

    // Rows a test class needs before the windows open.
    virtual void prepareRecords() {}

    // Gives the first column of the first row. With no row the result is an invalid QVariant,
    // which reads as 0 or as null, so isNull() cannot tell a missing row from a NULL column.
    static QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = runSql(recordDb(), sql, values);
        return q.next() ? q.value(0) : QVariant();
    }

    // Opens a window through its menu entry and drives it.
    QWidget *choose(const char *entry, const char *windowName)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        // A window that did not open is recorded as a failure and returned as null; callers wrap
        // the call in ASSERT_TRUE to stop there.
        QWidget *window = FindForm(QString::fromLatin1(windowName));
        EXPECT_NE(window, nullptr) << windowName;
        if (window) {
            track(window);
            drive(window);
        }
        return window;
    }

private:
    QString operatorName_;
};
