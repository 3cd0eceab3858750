#include "assessment/assessment_windows.h"

#include "assessment/assessment_search.h"
#include "assessment/formdaftarblmcetak.h"
#include "assessment/fpenetapanubahdatacari.h"
#include "assessment/fpenetapanubahdatagrid.h"
#include "assessment/fpenetapangrid.h"
#include "ui/window_factory.h"

void registerAssessmentWindows()
{
    window_factory::add("fpenetapanHiburancari", [] { return new TfpenetapanHiburancari; });
    window_factory::add("fpenetapanreklamecari", [] { return new Tfpenetapanreklamecari; });
    window_factory::add("fpenetapanABTcari", [] { return new TfpenetapanABTcari; });
    window_factory::add("fpenetapanABTcariv2", [] { return new TfpenetapanABTcariv2; });
    window_factory::add("fpenetapangrid", [] { return new Tfpenetapangrid; });
    window_factory::add("Formdaftarblmcetak", [] { return new TFormdaftarblmcetak; });
    window_factory::add("FPenetapanUbahDataCari", [] { return new TFPenetapanUbahDataCari; });
    window_factory::add("FpenetapanUbahDatagrid", [] { return new TFPenetapanUbahDatagrid; });
}
