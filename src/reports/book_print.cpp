#include "reports/book_print.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/messages.h"

#include <QTimer>
#include <QWidget>

bool printBookToGrid(const ReportJob &job, const std::function<QList<ReportJob::Field>()> &header, QWidget *window)
{
    MainReports &reports = mainReports();
    reports.closeRows(); // the last print's rows go before this one's are read
    ReportJobRows read;
    QList<ReportJob::Field> fields;
    {
        // nothing is written: leaving the scope ends the transaction
        Transaction transaction(recordDb());
        read = report_jobs::readRows(job);
        fields = header ? header() : job.header;
    }
    reports.setHeader(fields);
    if (read.rows.isEmpty() && !job.emptyMessage.isEmpty()) {
        messages::info(job.emptyMessage, window);
        return false;
    }
    reports.setPrinted(job, std::move(read));
    // the printing window stays while the grid takes over; it closes after
    // its handler, with every other working window
    reports.shownBy(TampilGridLaporan(job.templateName, window->objectName())); // the rows go when it closes
    QTimer::singleShot(0, window, [] { CloseOtherForms(QStringLiteral("freportprintgrid")); });
    return true;
}
