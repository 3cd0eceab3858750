// The shipped templates of the arrears and due-date lists and of the due-date
// data cards lay out the rows and header the windows hand over, with nothing
// the engine cannot draw and no header field the window left out.
#include "collection_list_fixture.h"

#include "collection/collection_signatory.h"
#include "collection/collection_windows.h"

namespace {

class ListTemplateTest : public CollectionListTest {};
INSTANTIATE_ON_ENGINES(ListTemplateTest);

} // namespace

TEST_P(ListTemplateTest, EachListPrintsItsRowsHeaderAndSignatory)
{
    taxpayer(4001, "USAHA EMPAT RIBU SATU");
    record(QStringLiteral("spthi"), 3, {{"NOPOK", 4001}, {"THP", 24}, {"BLP", 3}, {"NOSKP", 1}, {"RPSKP", 1250000}});
    record(QStringLiteral("sptre"), 4,
           {{"NOPOK", 4001}, {"THP", 24},       {"BLP", 9},        {"JEN", 63},   {"CARA", "O"},
            {"NOSKP", 2},    {"RPSKP", 750000}, {"PAJAK", 750000}, {"THMRE", 24}, {"BLMRE", 1},
            {"HRMRE", 2},    {"THARE", 24},     {"BLARE", 6},      {"HRARE", 15}, {"THSKP", 24},
            {"BLSKP", 1},    {"HRSKP", 5},      {"THSPT", 24},     {"BLSPT", 1},  {"HRSPT", 3}});
    signatory(collection_prints::kArrears, 3, "Drs. Made Wirawan", "196801011990031001");
    signatory(collection_prints::kArrears, 4, "Drs. Made Wirawan", "196801011990031001");
    signatory(collection_prints::kDueDates, 4, "Drs. Made Wirawan", "196801011990031001");
    signatory(QStringLiteral("kartudata"), 4, "Drs. Made Wirawan", "196801011990031001");
    // the due-date list writes the display period and its own date as the
    // office writes dates, never the stored day/month/two-digit year
    const QStringList dueDates{"02/01/2024", "15/06/2024", "Pranavesta, 15 Juni 2024"};
    // the data card writes the period as far as the record has one (here no
    // day: its longest month) and the return date, each whole in its column,
    // and the period typed as far as it goes in the title's date
    const QStringList cardDates{"September 2024", "03/01/2024"};
    const struct {
        ListPrintSettings (*settings)();
        const char *kind;
        const char *amount;
        QStringList dates;
        QStringList typedPeriod; // year and month
        const char *title;       // the start of a line the print shows, or none
    } cases[] = {
        {arrearsListSettings, "Pajak Hiburan", "1.250.000", {}, {}, nullptr},
        {advertisingArrearsSettings, "Pajak Reklame", "750.000", {}, {}, nullptr},
        {dueDateListSettings, "Pajak Reklame", "750.000", dueDates, {}, nullptr},
        {dueDateDataCardSettings, "Pajak Reklame", "750.000", cardDates, {"24", "9"}, "Tgl.Entry SPT: September 2024"},
    };
    const char *periodBoxes[] = {"Edit13", "Edit14"};
    for (const auto &c : cases) {
        open(c.settings());
        SCOPED_TRACE(window->objectName().toStdString());
        choose("DBLookupComboBox1", QString::fromLatin1(c.kind));
        for (int i = 0; i < c.typedPeriod.size(); ++i)
            typeOver(periodBoxes[i], c.typedPeriod[i]);
        ASSERT_NE(print(), nullptr) << messages().toStdString();
        ASSERT_TRUE(script.texts().isEmpty()) << messages().toStdString();
        const QStringList texts = laidOut();
        EXPECT_TRUE(texts.contains("USAHA EMPAT RIBU SATU")) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains(QLatin1String(c.amount))) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains("Drs. Made Wirawan"));
        EXPECT_TRUE(texts.contains("NIP. 196801011990031001")) << texts.join(" | ").toStdString();
        for (const QString &date : c.dates) {
            EXPECT_TRUE(texts.contains(date)) << date.toStdString() << " in " << texts.join(" | ").toStdString();
            EXPECT_FALSE(cutShort.contains(date)) << date.toStdString() << " is cut short";
        }
        if (c.title) {
            EXPECT_EQ(texts.filter(QLatin1String(c.title)).size(), 1) << texts.join(" | ").toStdString();
        }
    }
}
