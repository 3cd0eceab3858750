#include "reports/reports_windows.h"

#include "reports/report_family.h"

void registerReportsWindows()
{
    addSignatoryPrints(reportFamilyPrints());
}
