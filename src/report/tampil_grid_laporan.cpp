/*
 * Reuses or makes the one preview window, raises it and fills it with rows and a template name.
 * Host callbacks do the window work where they are set; finding, showing and raising fall back to
 * local means, while closing other forms is skipped.
 */
#include "report/tampil_grid_laporan.h"

namespace {
const QString kGridWindow = QStringLiteral("freportprintgrid");
}

Tfreportprintgrid *TampilGridLaporan(const ReportModels &models, const QString &templateName,
                                     const ReportWindowHost &host, const QString &keepWindow, bool showPrintCepat)
{
    const auto find = [&](const QString &name) {
        return host.findWindow ? host.findWindow(name) : findOpenWindow(name);
    };
    if ((keepWindow.isEmpty() || !find(keepWindow)) && host.closeOtherForms)
        host.closeOtherForms(kGridWindow);

    QWidget *open = find(kGridWindow);
    auto *grid = qobject_cast<Tfreportprintgrid *>(open);
    // The window found may only contain the grid, so its children are searched before a new one is
    // made.
    if (!grid && open)
        grid = open->findChild<Tfreportprintgrid *>(kGridWindow);
    if (!grid) {
        grid = new Tfreportprintgrid(host);
        if (host.showWindow)
            host.showWindow(grid);
        else
            grid->showMaximized();
    }
    if (showPrintCepat)
        grid->setPrintCepatVisible(true);
    (host.bringToFront ? host.bringToFront : raiseWindow)(grid);
    grid->setReportData(models);
    grid->setTemplateName(templateName);
    if (host.setCurrentTemplate)
        host.setCurrentTemplate(templateName);
    return grid;
}
