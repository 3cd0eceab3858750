#pragma once
// One print window of the books built from its settings, on the shared print
// window fixture; the window deletes itself when closed.
#include "print_window_test.h"

#include <QPointer>

class ReportListTest : public PrintWindowTest {
protected:
    void TearDown() override
    {
        list.reset();
        delete window.data();
        PrintWindowTest::TearDown();
    }

public:
    // The window as its menu entry opens it; it deletes itself when closed.
    void open(ListPrintSettings settings)
    {
        list.reset();
        delete window.data();
        window = new ListPrintWindow(std::move(settings));
        WindowDriver::showActive(window);
        ui.drive(window);
        list = std::make_unique<ListPrintDriver>(window);
        list->forward = [this](const ReportJob &job, QWidget *parent) {
            printed = runReportJob(job, report_jobs::readRows(job), host, parent);
            return printed;
        };
    }

    // Presses a print button; the job when it printed, null when it was
    // refused or found nothing (the job handed over stays in list->jobs).
    const ReportJob *print(const char *button = "cxButton1")
    {
        printed = false;
        const ReportJob *job = list->act(button);
        return printed ? job : nullptr;
    }

    static void taxpayer(qint64 nopok, const QVariant &name, int district = 1)
    {
        PrintWindowTest::taxpayer(nopok, name, district, QStringLiteral("JL. MERDEKA"));
    }

    using PrintWindowTest::laidOut;
    // A print handed over, laid out with its shipped template.
    QStringList laidOut(const ReportJob &job) const { return laidOut(job, readListRows(job.rows, job.filter)); }

    bool printed = false;
    QPointer<ListPrintWindow> window;
};
