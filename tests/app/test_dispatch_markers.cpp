#include "db/data_module.h"
#include "app/all_windows.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "test_database.h"
#include "ui/window_factory.h"

#include <QTemporaryDir>

// Every working window the program registers has the controls, queries and
// procedures that the menu's rows set on it. Each subsystem's registration
// joins the list below as it arrives, so every window built is held to it.
class DispatchMarkers : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        setDm(&module);
        main = std::make_unique<Tformutama>(home.path());
        installDispatch(*main);
        registerAllWindows();
    }

    void TearDown() override
    {
        main.reset();
        setDm(nullptr);
        DatabaseTest::TearDown();
    }

    QTemporaryDir home;
    Tdm module;
    std::unique_ptr<Tformutama> main;
};

TEST_P(DispatchMarkers, EveryRegisteredWindowHasWhatItsEntriesSet)
{
    const QStringList missing = dispatch::missingMarkersOfRegisteredWindows();
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
    EXPECT_TRUE(window_factory::has("FormEntryKekuranganSetoranBKP"));
}

INSTANTIATE_ON_ENGINES(DispatchMarkers);
