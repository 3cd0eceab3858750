/*
 * Walks the keyboard focus through a table of windows, comparing Enter with Tab and Shift+Enter
 * with Shift+Tab. A row gives the entry that opens the window, the window's name and a mask of
 * control kinds, then optionally a step that fills or processes the window and a list of boxes
 * where Enter goes elsewhere. Several windows stand in the table twice, first as opened and then
 * after such a step.
 */
#include "enter_walk.h"

// Every entry window of the shell, the register and the returns.

using namespace enter_walk;

// A TEST_P body runs only for parameters supplied to its fixture, so this line is what gives the
// test below its engines.
INSTANTIATE_ON_ENGINES(EnterWalkTest);

namespace {

// Enter in the certificate number moves into the dates
const QList<std::pair<const char *, const char *>> kCertificate = {{"eno_sertifikat", "cxDateterimaspt"}};

} // namespace

TEST_P(EnterWalkTest, EnterWalksEveryEntryWindowAsTabDoesAndShiftEnterAsShiftTab)
{
    // Fields are positional: a row with its own Enter targets but no step needs {} in the fourth
    // place, as the first Formpendataanbphtb row has. The mask follows the state: formoperator is
    // walked with Buttons alone as opened, and with Boxes too once btnBaru was clicked.
    const WalkedWindow windows[] = {
        // the shell
        {"Mpengaturan", "formpengaturan", Boxes | Buttons},
        {"btnEditpassword", "FormUbahPasswordUser", Boxes | Buttons},
        {"ad1", "formoperator", Buttons},
        {"ad1", "formoperator", Boxes | Buttons, [](EnterWalkTest &t) { t.click("btnBaru"); }},
        // the reference data and the register
        {"dxBarButton111", "formkecamatankelurahan", Boxes | Buttons},
        {"dxBarButton113", "formrekening", Buttons},
        {"dxBarButton115", "formpejabat", Buttons},
        {"dxBarButton117", "formjalan", Buttons},
        {"dxBarButton118", "formindeks", Buttons},
        {"dxBarButton121", "formlokasi", Buttons},
        {"dxBarButton124", "formkawasan", Buttons},
        {"dxBarButton128", "formtargetrekening", Buttons},
        {"dxBarButton128", "formtargetrekening", Boxes | Buttons, [](EnterWalkTest &t) { t.click("btnTambah"); }},
        {"dxBarButton6", "fpendaftaran", Boxes | Dates | Buttons},
        {"dxBarButton7", "fpendaftaran", Boxes | Dates | Buttons},
        {"dxBarButton8", "fpendaftarancari", Boxes | Buttons},
        {"dxBarButton9", "fpendaftarancari", Boxes | Buttons},
        {"dxBarButton220", "fpendaftarancari", Boxes | Buttons},
        {"dxBarButton361", "fpendaftarancari", Boxes | Buttons},
        {"dxBarButton321", "formubahstatuswp", Boxes | Buttons,
         [](EnterWalkTest &t) {
             // The number has to be in the box before btproses is clicked, since the click works
             // on what was typed.
             t.type("enopok", QStringLiteral("1001"));
             t.click("btproses");
         }},
        {"dxBarButton138", "Formcetakkartudata", Boxes | Buttons},
        {"dxBarButton143", "Formcetakkartudata", Boxes | Buttons},
        // the returns
        {"dxBarButton31", "FormPendataanHotel", Boxes | Pickers | Buttons},
        {"dxBarButton31", "FormPendataanHotel", kEntry, processed(1001)},
        {"dxBarButton33", "FormPendataanRumahmakan", kEntry, processed(1002)},
        {"dxBarButton32", "FormPendataanparkir", kEntry, processed(1003)},
        {"dxBarButton34", "FormPendataanhiburan", kEntry, processed(1004)},
        {"dxBarButton134", "FormPendataanBurungWalet", kEntry, processed(1005)},
        {"dxBarButton131", "Formpendataanbphtb", Boxes | Pickers | Buttons, {}, kCertificate},
        {"dxBarButton131", "Formpendataanbphtb", kEntry, processed(2001), kCertificate},
        {"dxBarButton312", "FormPendataankeringananhiburan", kAll, processed(1006)},
        {"dxBarButton391", "FormPendataankeringananparkir", kAll, processed(2002, 5)},
        {"dxBarButton306", "FormPendataanTeguranSPTPD", Boxes | Pickers | Buttons},
        {"dxBarButton306", "FormPendataanTeguranSPTPD", kEntry, processed(1001)},
        {"dxBarButton232", "FormSalinSPT", Boxes | Pickers | Buttons},
        {"dxBarButton232", "FormSalinSPT", Pickers | Buttons, [](EnterWalkTest &t) { t.click("cxButton1"); }},
        {"dxBarButton233", "FormSalinSPT", Boxes | Pickers | Buttons},
        {"dxBarButton221", "fpendataancari", Boxes | Dates | Pickers | Buttons},
    };
    // The ASSERT form leaves the test at the first window with a fatal failure, so the rows after
    // it are not walked in that run.
    for (const WalkedWindow &w : windows)
        ASSERT_NO_FATAL_FAILURE(walk(w));
}
