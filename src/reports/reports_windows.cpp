#include "reports/reports_windows.h"

#include "reports/control_book_window.h"
#include "reports/letter_lists.h"
#include "reports/report_family.h"
#include "reports/yearly_check_window.h"
#include "ui/window_factory.h"

void registerReportsWindows()
{
    addSignatoryPrints(reportFamilyPrints());
    window_factory::add("FormcetakBukukendali", [] { return new TFormcetakBukukendali; });
    window_factory::add("FormcetakRealisasiTunggakan", [] { return new TFormcetakRealisasiTunggakan; });
    window_factory::add("FormcetakRealisasiPembukuan", [] { return new TFormcetakRealisasiPembukuan; });
    window_factory::add("FormPembukuanPajakV2", [] { return new TFormPembukuanPajakV2; });
    window_factory::add("FormPembukuanPajak", [] { return new TFormPembukuanPajak; });
    addLetterListWindows();
}
