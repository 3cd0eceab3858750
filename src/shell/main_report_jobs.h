#pragma once

// The report side of the list windows in the program: a job's rows, read
// once and packed, go into the main report row sets (in place of ZQreport,
// the header into ZQvreport), as every other print of the program, and from
// there to the preview, the preview grid or the small print. Installed by
// the main window while it lives.
void installMainReportJobs();
void removeMainReportJobs();
