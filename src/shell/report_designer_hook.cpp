#include "shell/report_designer_hook.h"

#include "report/editor_window.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"

void installReportDesigner(Tformutama &main)
{
    main.onSettingReport = [] {
        // Before a login the row sets are empty and the clock is the workstation's.
        const auto designer = designerForTemplate(loginState().FolderDataAplikasi, loginState().NamaTemplate,
                                                  mainReports().bindings(), mainReportHost().now(), formutama());
        designer->exec();
    };
}
