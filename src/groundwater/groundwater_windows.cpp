#include "groundwater/groundwater_windows.h"

#include "groundwater/formperhitunganairtanah.h"
#include "groundwater/formsalinabt.h"
#include "returns/buka_form_pendataan.h"
#include "ui/window_factory.h"

void registerGroundwaterWindows()
{
    window_factory::add("formperhitunganairtanah", [] { return new Tformperhitunganairtanah; });
    window_factory::add("FormSalinABT", [] { return new TFormSalinABT; });
    addEntryWindowFill(QStringLiteral("formperhitunganairtanah"), opensRecord<GroundwaterEntryWindow>());
}
