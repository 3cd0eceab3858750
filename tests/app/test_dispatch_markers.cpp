#include "all_windows_fixture.h"
#include "ui/window_factory.h"

// Every working window the program registers has the controls, queries and
// procedures that the menu's rows set on it. Each subsystem's registration
// joins the list below as it arrives, so every window built is held to it.
class DispatchMarkers : public AllWindowsTest {};

TEST_P(DispatchMarkers, EveryRegisteredWindowHasWhatItsEntriesSet)
{
    const QStringList missing = dispatch::missingMarkersOfRegisteredWindows();
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
    EXPECT_TRUE(window_factory::has("FormEntryKekuranganSetoranBKP"));
}

INSTANTIATE_ON_ENGINES(DispatchMarkers);
