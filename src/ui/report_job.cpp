#include "ui/report_job.h"

namespace report_jobs {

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
