#pragma once
#include "ui/report_job.h"

#include <functional>

class QWidget;

// The print of a book window that hands over to the preview grid
// ("freportprintgrid"). In one read transaction the job's rows, read once
// and packed, go into the main report rows and the header (made by
// `header`, which may read the database) into the header row; without rows
// the job's empty message is shown and the window stays (a job without a
// message shows the empty grid). Otherwise the grid shows the rows with the
// job's template (they are let go when it closes), and once the
// window's handler has returned every other working window closes, the
// printing window with them. Throws DbError.
bool printBookToGrid(const ReportJob &job, const std::function<QList<ReportJob::Field>()> &header, QWidget *window);
