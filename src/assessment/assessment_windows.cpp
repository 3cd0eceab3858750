/*
 * Connects window names with the classes behind them. Each name gets a small function that creates
 * the window when called, so registering builds no window.
 */
#include "assessment/assessment_windows.h"

#include "assessment/assessment_search.h"
#include "assessment/formdaftarblmcetak.h"
#include "assessment/fpenetapangrid.h"
#include "assessment/fpenetapangrid_cetakulang.h"
#include "assessment/fpenetapanubahdatacari.h"
#include "assessment/fpenetapanubahdatagrid.h"
#include "assessment/reprint_search.h"
#include "ui/window_factory.h"

// Has to run before a window is asked for by one of these names. The strings are the lookup keys,
// and their capitals do not always follow the class: "FpenetapanUbahDatagrid" creates
// TFPenetapanUbahDatagrid.
void registerAssessmentWindows()
{
    window_factory::add("fpenetapanHiburancari", [] { return new TfpenetapanHiburancari; });
    window_factory::add("fpenetapanreklamecari", [] { return new Tfpenetapanreklamecari; });
    window_factory::add("fpenetapanABTcari", [] { return new TfpenetapanABTcari; });
    window_factory::add("fpenetapanABTcariv2", [] { return new TfpenetapanABTcariv2; });
    window_factory::add("fpenetapangrid", [] { return new Tfpenetapangrid; });
    // Closing does not free this one: its constructor clears WA_DeleteOnClose, so the created
    // object lives on hidden.
    window_factory::add("Formdaftarblmcetak", [] { return new TFormdaftarblmcetak; });
    window_factory::add("FPenetapanUbahDataCari", [] { return new TFPenetapanUbahDataCari; });
    window_factory::add("FpenetapanUbahDatagrid", [] { return new TFPenetapanUbahDatagrid; });
    window_factory::add("fpenetapanCetakUlang", [] { return new TfpenetapanCetakUlang; });
    window_factory::add("fpenetapanCetakUlangBytanggal", [] { return new TfpenetapanCetakUlangBytanggal; });
    window_factory::add("fpenetapangridCetakulang", [] { return new TfpenetapangridCetakulang; });
    window_factory::add("fCetakpenetapanMailmerge", [] { return new TfCetakpenetapanMailmerge; });
    window_factory::add("fCetakpenetapangridMailmerge", [] { return new TfCetakpenetapangridMailmerge; });
}
