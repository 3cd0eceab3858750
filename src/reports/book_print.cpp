#include "reports/book_print.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/messages.h"

#include <QTimer>
#include <QWidget>

bool printBookToGrid(const ReportJob &job, const std::function<QList<ReportJob::Field>()> &header, QWidget *window)
{
    MainReports &reports = mainReports();
    Dataset &rows = *reports.ZQreport;
    QList<ReportJob::Field> fields;
    {
        // nothing is written: leaving the scope ends the transaction
        Transaction read(recordDb());
        rows.close();
        rows.setSql(job.filter.select(job.rows).sql());
        const QHash<QString, QVariant> params = job.filter.params(job.rows);
        for (auto it = params.begin(); it != params.end(); ++it)
            rows.setParam(it.key(), it.value());
        rows.open();
        rows.rowCount(); // every row read before the transaction ends
        fields = header ? header() : job.header;
    }
    reports.setHeader(fields);
    if (rows.isEmpty() && !job.emptyMessage.isEmpty()) {
        messages::info(job.emptyMessage, window);
        return false;
    }
    // the printing window stays while the grid takes over; it closes after
    // its handler, with every other working window
    TampilGridLaporan(job.templateName, window->objectName());
    QTimer::singleShot(0, window, [] { CloseOtherForms(QStringLiteral("freportprintgrid")); });
    return true;
}
