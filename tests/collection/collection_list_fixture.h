#pragma once
// One print window of the collection section built from its settings, on the
// shared print window fixture.
#include "list_window_test.h"

#include "ui/date_box.h"

#include <QCheckBox>

class CollectionListTest : public ListWindowTest {
protected:
    void open(ListPrintSettings settings)
    {
        openList(new ListPrintWindow(std::move(settings)));
        list->forward = [this](const ReportJob &job, QWidget *parent) {
            return runReportJob(job, report_jobs::readRows(job), host, parent);
        };
    }

    // Presses a print button; the job handed over, or null when refused.
    const ReportJob *print(const char *button = "cxButton1") { return list->act(button); }

    void tick(const char *name, bool on = true) { ui.child<QCheckBox>(name)->setChecked(on); }
    void date(const char *name, const QDate &value) { ui.child<DateBox>(name)->setValue(value); }
};
