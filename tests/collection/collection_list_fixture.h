#pragma once
// One print window of the collection section built from its settings, on the
// shared print window fixture.
#include "print_window_test.h"

#include "ui/date_box.h"

#include <QCheckBox>

class CollectionListTest : public PrintWindowTest {
protected:
    void TearDown() override
    {
        list.reset();
        window.reset();
        PrintWindowTest::TearDown();
    }

    void open(ListPrintSettings settings)
    {
        list.reset();
        window = std::make_unique<ListPrintWindow>(std::move(settings));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        WindowDriver::showActive(window.get());
        ui.drive(window.get());
        list = std::make_unique<ListPrintDriver>(window.get());
        list->forward = [this](const ReportJob &job, QWidget *parent) {
            return runReportJob(job, report_jobs::readRows(job), host, parent);
        };
    }

    // Presses a print button; the job handed over, or null when refused.
    const ReportJob *print(const char *button = "cxButton1") { return list->act(button); }

    void tick(const char *name, bool on = true) { ui.child<QCheckBox>(name)->setChecked(on); }
    void date(const char *name, const QDate &value) { ui.child<DateBox>(name)->setValue(value); }

    std::unique_ptr<ListPrintWindow> window;
};
