/*
 * Ties window names to functions that create the windows, so a window is made only when its name
 * is asked for. Two of the names also get a fill that loads a found record.
 */
#include "groundwater/groundwater_windows.h"

#include "groundwater/formperhitunganairtanah.h"
#include "groundwater/formsalinabt.h"
#include "returns/buka_form_pendataan.h"
#include "ui/window_factory.h"

void registerGroundwaterWindows()
{
    window_factory::add("formperhitunganairtanah", [] { return new Tformperhitunganairtanah; });
    window_factory::add("formperhitunganairtanah2017", [] { return new Tformperhitunganairtanah2017; });
    window_factory::add("formperhitunganairtanahKeringanan", [] { return new TformperhitunganairtanahKeringanan; });
    window_factory::add("formpendataanteguranairtanah", [] { return new Tformpendataanteguranairtanah; });
    window_factory::add("FormSalinABT", [] { return new TFormSalinABT; });
    // Both names share one fill, which treats the window as a GroundwaterEntryWindow.
    for (const char *name : {"formperhitunganairtanah", "formperhitunganairtanah2017"})
        addEntryWindowFill(QString::fromLatin1(name), opensRecord<GroundwaterEntryWindow>());
}
