#include "reports/reports_windows.h"

#include "reports/assessment_cards.h"
#include "reports/control_book_window.h"
#include "reports/report_family.h"
#include "reports/taxpayer_returns.h"
#include "reports/turnover_list.h"
#include "ui/list_print_window.h"
#include "ui/window_factory.h"

void registerReportsWindows()
{
    addSignatoryPrints(reportFamilyPrints());
    window_factory::add("FormcetakBukukendali", [] { return new TFormcetakBukukendali; });
    window_factory::add("FormcetakRealisasiTunggakan", [] { return new TFormcetakRealisasiTunggakan; });
    window_factory::add("FormcetakRealisasiPembukuan", [] { return new TFormcetakRealisasiPembukuan; });
    window_factory::add("Formcetakkartupenetapan", [] { return new ListPrintWindow(assessmentCardSettings()); });
    window_factory::add("Formcetakomsetahunan", [] { return new ListPrintWindow(turnoverListSettings()); });
    window_factory::add("FormCetakDaftarSPT", [] { return new ListPrintWindow(taxpayerReturnsSettings()); });
}
