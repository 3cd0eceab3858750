#include "shell/main_report_jobs.h"

#include "db/dataset.h"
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
    const QHash<QString, QVariant> params = job.filter.params(job.rows);
    const auto read = [&params](Dataset &rows, const QString &sql) {
        rows.close();
        rows.setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            rows.setParam(it.key(), it.value());
        rows.open();
        rows.rowCount(); // read to the end: no statement stays open while the preview shows
    };
    reports.ZQreport2->close();
    reports.ZQreport3->close();
    for (const ReportJob::Count &count : job.counts) {
        Dataset *target = count.dataset == reportnames::kRows2   ? reports.ZQreport2
                          : count.dataset == reportnames::kRows3 ? reports.ZQreport3
                                                                 : nullptr;
        if (target)
            read(*target, report_jobs::countSql(job, count));
    }
    Dataset &rows = *reports.ZQreport;
    read(rows, job.filter.select(job.rows).sql());
    if (rows.isEmpty() && !job.emptyMessage.isEmpty()) {
        messages::info(job.emptyMessage, parent);
        return false;
    }
    reports.setHeader(job.header);
    if (job.words)
        reports.setTerbilangRows(job.words->keyField,
                                 report_jobs::rowWords(*job.words, rows.rowCount(),
                                                       [&rows](int r, const QString &f) { return rows.value(r, f); }));
    switch (job.output) {
    case ReportJob::Output::Preview: return CetakLaporan(job.templateName, parent);
    case ReportJob::Output::PrintGrid:
        return TampilGridLaporan(job.templateName, job.keepWindow, job.showPrintCepat) != nullptr;
    case ReportJob::Output::SmallPrint: return !CetakKecil(job.templateName).isEmpty();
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
