/*
 * Opens and sets up the window behind a menu entry, and can check the registered windows against
 * the dispatch table. The main window's callback leads to openEntry, which finds the row and
 * passes it to run; run applies the steps in two passes, one on each side of bringing the window
 * to the front. The check builds a separate window and only asks each step for its problem.
 */
#include "shell/dispatch.h"

#include "db/data_module.h"
#include "db/db_error.h"
#include "shell/dispatch_kekurangan_setoran.h"
#include "shell/dispatch_steps.h"
#include "shell/dispatch_window.h"
#include "shell/formutama.h"
#include "shell/routines.h"
#include "shell/window_rights.h"
#include "ui/messages.h"
#include "ui/window_factory.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// Runs one of the two passes; steps keep their order within a pass. With A, afterFront(B), C the
// order is A, C, front, B. The window is tested before each step because the QPointer turns null
// once the window is deleted.
void applySteps(const QPointer<QWidget> &window, const DispatchRow &row, bool afterFront)
{
    for (const DispatchStep &step : row.steps) {
        if (!window)
            return;
        if (step.afterFront == afterFront)
            applyStep(window, step);
    }
}

} // namespace

void installDispatch(Tformutama &main)
{
    window_factory::add(QStringLiteral("FormEntryKekuranganSetoranBKP"),
                        [] { return new TFormEntryKekuranganSetoranBKP; });
    main.onOpenEntry = [](const QString &entryName) { return dispatch::openEntry(entryName); };
}

namespace dispatch {

bool openEntry(const QString &entryName)
{
    const DispatchRow *row = findDispatchRow(entryName);
    return row && run(*row);
}

bool run(const DispatchRow &row)
{
    const QString name = QString::fromLatin1(row.window);
    // Tested before the record query and the other windows are closed, so a refusal changes
    // nothing.
    if (!IsFormOpen(name) && !window_factory::has(name))
        return false;

    if (row.closesRecord && dm())
        dm()->ZQpendataan->close();
    if (row.closesOthers)
        CloseOtherForms(name);
    // A failure while the window is made or set up is shown; the other
    // windows have been asked to close already.
    try {
        const QPointer<QWidget> window = openWorkingWindow(name);
        // Marked on every run, since entries can share a window: dxBarButton274 and dxBarButton371
        // both open FormEntryJabongTetap.
        if (window)
            access_guard::markWindow(window, rightsOfEntry(QString::fromLatin1(row.entry)));
        applySteps(window, row, false);
        if (window)
            bringToFront(window);
        applySteps(window, row, true);
    } catch (const DbError &e) {
        messages::error(e.message());
    }
    // Also true after a DbError: the entry was handled and the message shown.
    return true;
}

QStringList missingMarkers(const QString &windowName)
{
    const std::unique_ptr<QWidget> window(window_factory::make(windowName));
    if (!window)
        return {QStringLiteral("%1: not registered").arg(windowName)};
    QStringList missing;
    for (const DispatchRow &row : dispatchTable()) {
        // Several rows can open the same window, and the steps of each are checked.
        if (windowName != QLatin1String(row.window))
            continue;
        for (const DispatchStep &step : row.steps) {
            const QString problem = stepProblem(window.get(), step);
            if (!problem.isEmpty())
                missing << QStringLiteral("%1 (%2): %3").arg(windowName, QLatin1String(row.entry), problem);
        }
    }
    return missing;
}

QStringList missingMarkersOfRegisteredWindows()
{
    QStringList opened;
    for (const DispatchRow &row : dispatchTable())
        opened << QString::fromLatin1(row.window);
    QStringList missing;
    for (const QString &name : window_factory::names()) {
        // Skips registered windows that no row opens; rows whose window is not registered are not
        // reported here.
        if (opened.contains(name))
            missing << missingMarkers(name);
    }
    return missing;
}

} // namespace dispatch
