/*
 * Routes report jobs to the shared row sets of mainReports() while the handler is installed. The
 * order matters: release the old rows, read the new ones, set header and words, hand the rows
 * over, then print.
 */
#include "shell/main_report_jobs.h"

#include "report/report_job_output.h"
#include "shell/main_reports.h"
#include "ui/messages.h"
#include "ui/report_job.h"

namespace {

bool runMainReportJob(const ReportJob &job, QWidget *parent)
{
    // a print with rows under its rows has row sets of its own
    if (job.output == ReportJob::Output::Spreadsheet || job.detail)
        return runReportJob(job, report_jobs::readRows(job), mainReportHost(), parent);
    MainReports &reports = mainReports();
    reports.closeRows(); // the last print's rows go before this one's are read
    ReportJobRows read = report_jobs::readRows(job);
    // An empty result stops here only if the job brings a message; without one the job goes on to
    // print with no rows.
    if (read.rows.isEmpty() && !job.emptyMessage.isEmpty()) {
        messages::info(job.emptyMessage, parent);
        return false;
    }
    reports.setHeader(job.header);
    if (job.words) {
        const ListRows &rows = read.rows;
        reports.setTerbilangRows(job.words->keyField,
                                 report_jobs::rowWords(*job.words, rows.rowCount(),
                                                       [&rows](int r, const QString &f) { return rows.value(r, f); }));
    }
    // Comes after the words, which are built from read.rows; the rows are moved away here.
    reports.setPrinted(job, std::move(read));
    switch (job.output) {
    case ReportJob::Output::Preview: return CetakLaporan(job.templateName, parent);
    case ReportJob::Output::PrintGrid: {
        Tfreportprintgrid *grid = TampilGridLaporan(job.templateName, job.keepWindow, job.showPrintCepat);
        reports.shownBy(grid); // the rows go when the grid closes
        return grid != nullptr;
    }
    case ReportJob::Output::SmallPrint: return !CetakKecil(job.templateName).isEmpty();
    // Already handled by the early return above; the case only completes the switch.
    case ReportJob::Output::Spreadsheet: break;
    }
    return false;
}

} // namespace

void installMainReportJobs()
{
    report_jobs::setHandler(runMainReportJob);
}

void removeMainReportJobs()
{
    report_jobs::setHandler({});
}
