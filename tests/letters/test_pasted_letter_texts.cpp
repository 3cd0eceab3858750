#include "letter_window_fixture.h"
#include "typed_or_pasted.h"

class PastedLetterTexts : public LetterWindowTest {};
INSTANTIATE_ON_ENGINES(PastedLetterTexts);

// A letter's text box stops typing at its width, but a longer text pasted
// stays whole, never cut: the save refuses it naming the box and writes
// neither the letter nor its audit row.
TEST_P(PastedLetterTexts, ATextPastedLongerThanItsBoxIsRefusedWhole)
{
    const struct {
        const char *entry, *window;
        bool onARecord; // the letter of the taxpayer's March record, or one typed whole
        const char *box;
        int width;
        const char *caption;
        const char *written;
    } cases[] = {
        {"dxBarButton298", "FormEntrySKPDLBPajak", true, "cxDBMaskEdit3", 50, "Nomor Pemeriksaan",
         "SELECT COUNT(*) FROM reflebihbayar"},
        {"dxBarButton201", "FormEntrySKPDN", true, "cxDBMaskEdit1", 50, "Nomor Pemeriksaan",
         "SELECT COUNT(*) FROM sptht WHERE NOPER IS NOT NULL"},
        {"P", "FormEntrySKPDKBPajak", true, "cxDBMaskEdit3", 50, "Nomor Pemeriksaan",
         "SELECT COUNT(*) FROM sptht WHERE NOPER IS NOT NULL"},
        {"dxBarButton400", "FormEntrySKPDLBPBB", false, "cxDBTextEdit1", 200, "Nama", "SELECT COUNT(*) FROM tblskpdlb"},
        {"dxBarButton400", "FormEntrySKPDLBPBB", false, "cxDBTextEdit2", 200, "Alamat",
         "SELECT COUNT(*) FROM tblskpdlb"},
    };
    addTaxpayer(1001, "Hotel Melati");
    addRecord("sptht", 1001, 25, 3, 0, {{"HRP", QVariant()}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        openEntry(c.entry, c.window);
        if (c.onARecord)
            enter(1001, QDate(2025, 3, 1));
        typeThenPastePastTheWidth(child<QLineEdit>(c.box), c.width);
        script.shown.clear();
        press("btsimpan");
        EXPECT_EQ(script.texts(),
                  QStringList{QStringLiteral("Isian %1 terlalu panjang: paling banyak %2 huruf. Data tidak disimpan.")
                                  .arg(c.caption)
                                  .arg(c.width)});
        EXPECT_EQ(count(c.written), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
    }
}
