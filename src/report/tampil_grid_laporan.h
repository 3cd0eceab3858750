#pragma once
#include "report/freportprintgrid.h"
#include "report/report_window_host.h"

#include <QString>

// Hands the report rows of a printing window to the preview grid:
// 1. unless keepWindow is named and open, closes the other working windows
//    (CloseOtherForms with "freportprintgrid");
// 2. makes the preview grid "freportprintgrid" when none is open;
// 3. shows its "Print Cepat " button when asked;
// 4. brings it to the front;
// 5. shows the rows of "frxDBDataset1" one column per field (rebuilt, never
//    added twice) and binds the other row sets for printing;
// 6. makes templateName the current template.
Tfreportprintgrid *TampilGridLaporan(const ReportModels &models, const QString &templateName,
                                     const ReportWindowHost &host, const QString &keepWindow = {},
                                     bool showPrintCepat = false);
