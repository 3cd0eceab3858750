#pragma once
// One list window (the search-tick-print skeleton) on the shared print window
// fixture, opened as the operator opens it and driven through `list`.
#include "print_window_test.h"

#include "ui/list_print_window.h"

#include <functional>

class ListWindowTest : public PrintWindowTest {
protected:
    void TearDown() override
    {
        list.reset();
        window.reset();
        PrintWindowTest::TearDown();
    }

public:
    // Shows the window and drives it; its jobs stop at the list driver until
    // the caller forwards them.
    void openList(ListPrintWindow *made)
    {
        list.reset();
        window.reset(made);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        WindowDriver::showActive(made);
        ui.drive(made);
        list = std::make_unique<ListPrintDriver>(made);
        list->forward = [](const ReportJob &, QWidget *) { return true; };
    }

    // Opens the window, lets `fill` type its criteria (and search and tick)
    // and presses the print button: the job it handed over, null when refused.
    const ReportJob *printList(ListPrintWindow *made, const std::function<void()> &fill, const char *button)
    {
        openList(made);
        fill();
        const ReportJob *job = list->act(button);
        EXPECT_NE(job, nullptr) << messages().toStdString();
        return job;
    }

    std::unique_ptr<ListPrintWindow> window;
};
