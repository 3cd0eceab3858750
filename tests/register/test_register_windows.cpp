/*
 * Checks that eight windows of the register part can be made from their names alone, once their
 * registration has run.
 */
#include "register_fixture.h"

#include "register/register_windows.h"
#include "ui/window_factory.h"

namespace {
class RegisteredWindows : public RegisterTest {};
INSTANTIATE_ON_ENGINES(RegisteredWindows);
} // namespace

TEST_P(RegisteredWindows, MenuWindowsAreMadeByName)
{
    // Must come before the loop, which asks the factory for these names.
    registerRegisterWindows();
    for (const char *name : {"formkecamatankelurahan", "formpejabat", "formlokasi", "formkawasan", "formjalan",
                             "formrekening", "formindeks", "formtargetrekening"}) {
        SCOPED_TRACE(name);
        QWidget *w = window_factory::make(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), name);
        // The class name is the form name behind a T: formlokasi gives Tformlokasi.
        EXPECT_EQ(w->metaObject()->className(), "T" + QByteArray(name));
        EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
        // The windows are not closed here, so WA_DeleteOnClose does not free them.
        delete w;
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}
