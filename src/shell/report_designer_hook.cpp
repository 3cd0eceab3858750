/*
 * Gives the main window a handler that builds the report designer anew at each call and runs it.
 * Template, bindings and time are fetched inside the handler, so a login made after the
 * installation counts at the next opening.
 */
#include "shell/report_designer_hook.h"

#include "report/editor_window.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/office_texts.h"

void installReportDesigner(Tformutama &main)
{
    main.onSettingReport = [] {
        // Without a login the designer reads nothing: no rows, the workstation's clock.
        const bool loggedIn = access_guard::loggedIn();
        if (!loggedIn)
            ShowStatus(office_texts::loginNeeded(), true);
        const auto designer = designerForTemplate(loginState().FolderDataAplikasi, loginState().NamaTemplate,
                                                  loggedIn ? mainReports().bindings() : ReportBindings{},
                                                  loggedIn ? mainReportHost().now() : QDateTime(), formutama());
        // exec() runs its own event loop, so the designer must stay in scope until it returns.
        designer->exec();
    };
}
