#include "ui/report_job.h"

namespace report_jobs {

QString countSql(const ReportJob &job, const ReportJob::Count &count)
{
    // the count's field is a fixed name of the window's settings
    const QString counted = count.distinctOf.isEmpty() ? QStringLiteral("*")
                                                       : QStringLiteral("DISTINCT c.%1").arg(count.distinctOf);
    return QStringLiteral("SELECT COUNT(%1) AS %2 FROM (%3) c")
        .arg(counted, count.field, job.filter.select(job.rows).sql());
}

namespace {
Handler &installed()
{
    static Handler h;
    return h;
}
} // namespace

bool run(const ReportJob &job, QWidget *parent)
{
    return installed() ? installed()(job, parent) : false;
}

void setHandler(Handler handler)
{
    installed() = std::move(handler);
}

Handler handler()
{
    return installed();
}

} // namespace report_jobs
