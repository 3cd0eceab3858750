/*
 * Ties the name FormSalinABT to a function that creates a new TFormSalinABT.
 */
#include "groundwater/groundwater_copy_windows.h"

#include "groundwater/formsalinabt.h"
#include "ui/window_factory.h"

void registerGroundwaterCopyWindows()
{
    window_factory::add("FormSalinABT", [] { return new TFormSalinABT; });
}
