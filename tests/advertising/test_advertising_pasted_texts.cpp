#include "advertising_window_fixture.h"

#include "advertising/advertising_reduction_variants.h"
#include "advertising/special_assessment_variants.h"
#include "typed_or_pasted.h"

#include <functional>

namespace {

class AdvertisingPastedTexts : public AdvertisingWindowTest {};
INSTANTIATE_ON_ENGINES(AdvertisingPastedTexts);

} // namespace

// A text pasted longer than its box is never cut: a location of more digits
// is refused whole at the paste, and a letter number of more than 100
// characters is kept whole for the save to refuse, naming the box, with
// neither the record nor its history written.
TEST_P(AdvertisingPastedTexts, ATextPastedLongerThanItsBoxIsNeverCut)
{
    const QVariant id = addRecord(QString(), 77);
    runSql(recordDb(), "UPDATE sptre SET NOUSKP = 77, RPSKP = 625000 WHERE id = ?", {id});
    const struct {
        std::function<void()> open;
        const char *dated, *registration, *letter, *caption, *history;
    } cases[] = {
        {[this] { openWindow<TFormpendataankeringananreklame>(); }, "dateHistkeringanan", "noregkeringanan",
         "nosuratkeringanan", "No Surat Keringanan", "refhistkeringanan"},
        {[this] { openWindow<TFormpenetapankhususreklame>(); }, "dateKetetapan", "noregketetapan", "nosuratketetapan",
         "No Surat Ketetapan", "refhistskpdkhusus"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.letter);
        c.open();
        auto *location = child<QLineEdit>("elokasi");
        typeOrPaste(location, "00001", true);
        EXPECT_EQ(location->text(), "");
        process("3001", "1");
        typeOver("cxDBMaskEdit9", "10");
        press("cxButton5");
        child<DateBox>(c.dated)->setValue(QDate(2025, 7, 1));
        if (auto *due = driven()->findChild<DateBox *>("dateJatuhTempo"))
            due->setValue(QDate(2025, 7, 31));
        typeOver(c.registration, "78");
        typeThenPastePastTheWidth(child<QLineEdit>(c.letter), 100, QLatin1Char('S'));
        script.shown.clear();
        press("btsimpan");
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Isian %1 terlalu panjang: paling banyak 100 huruf. "
                                                             "Data tidak disimpan.")
                                                  .arg(c.caption)});
        EXPECT_EQ(count(c.history), 0);
        EXPECT_EQ(money(advertisingRow(), "PAJAK"), Decimal(625000));
        EXPECT_TRUE(auditRows().isEmpty());
    }
}
