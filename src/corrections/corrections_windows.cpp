/*
 * Registers both searches and both grids with the window factory; each grid name must match its
 * search's gridName, and each entry creates a new window without a parent.
 */
#include "corrections/corrections_windows.h"

#include "corrections/correction_grid.h"
#include "corrections/correction_search_window.h"
#include "ui/window_factory.h"

void registerCorrectionsWindows()
{
    window_factory::add("fadminpenghapusancari", [] { return new Tfadminpenghapusancari; });
    window_factory::add("fadminpenghapusanSKPDKBcari", [] { return new TfadminpenghapusanSKPDKBcari; });
    window_factory::add("fadminpenghapusangrid", [] { return new Tfadminpenghapusangrid; });
    window_factory::add("fadminpenghapusanSKPDKBgrid", [] { return new TfadminpenghapusanSKPDKBgrid; });
}
