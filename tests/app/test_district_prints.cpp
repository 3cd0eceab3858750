// The prints that write a district and its sub-district in one place, joined
// by "/": the letters and the BPHTB receipt (the names) and the data cards
// (the codes). An empty part prints nothing and leaves no separator behind;
// with both parts there the text is what it always was.
#include "list_window_test.h"
#include "text_printing.h"

#include "collection/collection_windows.h"
#include "letters/nil_letter.h"
#include "letters/overpayment_letter.h"
#include "letters/underpayment_letter.h"
#include "reports/assessment_cards.h"
#include "reports/taxpayer_returns.h"
#include "returns/bphtb_receipt.h"
#include "shell/main_reports.h"

#include <QDateEdit>
#include <QSqlQuery>

#include <functional>

namespace {

// A district and sub-district as the register or a record holds them, and
// what each print writes for them: the business's names on the letters, the
// owner's names (sub-district first) on the receipt, the codes on the cards.
struct Place {
    const char *what;
    QVariant kec, kel;
    QString names, ownerNames, codes;
    QString oldNames, oldOwnerNames, oldCodes; // as the joined parts printed them
};

const QVariant kNone;

// A box drops the blanks around its text: compare without them.
QStringList trimmed(const QStringList &texts)
{
    QStringList result;
    for (const QString &text : texts)
        result << text.trimmed();
    return result;
}

const QList<Place> kPlaces = {
    {"both", 5, 2, "SUNGAI BARU / KAMPUNG BARU", "KAMPUNG BARU / SUNGAI BARU", "5/2", "SUNGAI BARU / KAMPUNG BARU",
     "KAMPUNG BARU / SUNGAI BARU", "5/2"},
    {"no sub-district", 5, kNone, "SUNGAI BARU", "SUNGAI BARU", "5", "SUNGAI BARU / ", " / SUNGAI BARU", "5/"},
    {"a district without a name", 9, 1, "DESA TEPI", "DESA TEPI", "9/1", " / DESA TEPI", "DESA TEPI / ", "9/1"},
    {"no district", kNone, 2, "", "", "2", " / ", " / ", "/2"},
    {"neither", kNone, kNone, "", "", "", " / ", " / ", "/"},
};

// Taxpayer 100 + i lives in kPlaces[i]; each has an SKPDKB and a nil letter
// on a hotel record, an overpayment letter and a BPHTB return. Taxpayer 100
// also has the records of the data cards, one in each place: advertising and
// groundwater assessments and hotel returns.
class DistrictPrints : public ListWindowTest {
protected:
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertRow(QStringLiteral("tabkel"), {{"KEC", 9}, {"KEL", 1}, {"NMKEL", "DESA TEPI"}});
        for (int i = 0; i < kPlaces.size(); ++i) {
            const Place &p = kPlaces[i];
            const int nopok = 100 + i;
            insertRow(QStringLiteral("wpr"), {{"NOPOK", nopok},
                                              {"PR", "P"},
                                              {"GOL", 1},
                                              {"BNAMA", QStringLiteral("USAHA %1").arg(nopok)},
                                              {"PNAMA", "PEMILIK"},
                                              {"BKEC", p.kec},
                                              {"BKEL", p.kel},
                                              {"PKEC", p.kec},
                                              {"PKEL", p.kel}});
            record(QStringLiteral("sptht"), 1,
                   {{"NOPOK", nopok},
                    {"THP", 24},
                    {"BLP", 3},
                    {"CARA", "O"},
                    {"KEC", p.kec},
                    {"KEL", p.kel},
                    {"PAJAK", 100000},
                    {"RPOMZ", 1000000},
                    {"NOKB", 10 + i},
                    {"RPKB", 50000},
                    {"BUKB", 1000},
                    {"THKB", 24},
                    {"BLKB", 3},
                    {"HRKB", 5},
                    {"NONI", 20 + i},
                    {"THNI", 24},
                    {"BLNI", 3},
                    {"HRNI", 5}});
            hotel << lastId(QStringLiteral("sptht"));
            insertRow(QStringLiteral("reflebihbayar"), {{"REFLEBIHBAYAR_SPT_ID", hotel.last()},
                                                        {"REFLEBIHBAYAR_NOPOK", nopok},
                                                        {"REFLEBIHBAYAR_THP", 24},
                                                        {"REFLEBIHBAYAR_PEND", 4},
                                                        {"REFLEBIHBAYAR_PAD", 1},
                                                        {"REFLEBIHBAYAR_PJK", 1},
                                                        {"REFLEBIHBAYAR_AYT", 1},
                                                        {"REFLEBIHBAYAR_JEN", 0},
                                                        {"REFLEBIHBAYAR_NOLB", 7 + i},
                                                        {"REFLEBIHBAYAR_THLB", 24},
                                                        {"REFLEBIHBAYAR_BLLB", 3},
                                                        {"REFLEBIHBAYAR_HRLB", 5}});
            overpayment << lastId(QStringLiteral("reflebihbayar"));
            record(QStringLiteral("spttb"), 11, {{"NOPOK", nopok}, {"THP", 24}, {"BLP", 3}, {"PAJAK", 1000}});
            bphtb << lastId(QStringLiteral("spttb"));

            const NamedValues card{{"NOPOK", 100}, {"KE", i + 1}, {"KEC", p.kec}, {"KEL", p.kel},
                                   {"CARA", "O"},  {"THP", 24},   {"BLP", 1},     {"PAJAK", 1000}};
            record(QStringLiteral("sptre"), 4, card);
            record(QStringLiteral("sptibt"), 8, card);
            NamedValues filed = card;
            overrideValues(filed, {{"CARA", "S"}, {"THSPT", 24}, {"BLSPT", 2}, {"HRSPT", 10}});
            record(QStringLiteral("sptht"), 1, filed);
        }
    }

public:
    // The texts of the print left on the main report row sets, laid out with
    // the shipped template it named.
    QStringList mainPrint(const QString &templateName) { return laidOut(templateName, mainReports().bindings()); }

    // Opens a list window, lets `fill` type its criteria, presses the button
    // and lays out the job it handed over.
    QStringList listPrint(ListPrintSettings settings, const std::function<void()> &fill, const char *button)
    {
        const ReportJob *job = printList(new ListPrintWindow(std::move(settings)), fill, button);
        return job ? laidOut(*job, list->printedRows()) : QStringList{};
    }

    QList<qint64> hotel, overpayment, bphtb;
};
INSTANTIATE_ON_ENGINES(DistrictPrints);

} // namespace

TEST_P(DistrictPrints, LettersAndTheReceiptLeaveNoSeparatorBesideAnEmptyName)
{
    using P = DistrictPrints;
    const struct {
        const char *print;
        bool owner; // the receipt names the owner's place, sub-district first
        std::function<QStringList(P &, int)> run;
    } prints[] = {
        {"SKPDKB", false,
         [](P &t, int i) { return t.mainPrint(prepareUnderpaymentPrint("sptht", t.hotel[i], 1, 3, true)); }},
        {"SKPD Nihil", false, [](P &t, int i) { return t.mainPrint(prepareNilPrint("sptht", t.hotel[i], 1, 3)); }},
        {"SKPDLB", false, [](P &t, int i) { return t.mainPrint(prepareOverpaymentPrint(t.overpayment[i], 1, 3)); }},
        {"BPHTB receipt", true,
         [](P &t, int i) {
             prepareBphtbReceipt(t.bphtb[i], QDate(2024, 6, 22), QStringLiteral("OPERATOR"));
             return t.mainPrint(kBphtbReceiptTemplate);
         }},
    };
    for (const auto &p : prints) {
        for (int i = 0; i < kPlaces.size(); ++i) {
            const Place &place = kPlaces[i];
            SCOPED_TRACE(std::string(p.print) + ", " + place.what);
            const QStringList texts = trimmed(p.run(*this, i));
            const QString written = (p.owner ? place.ownerNames : QStringLiteral(": ") + place.names).trimmed();
            const QString old = (p.owner ? place.oldOwnerNames : QStringLiteral(": ") + place.oldNames).trimmed();
            if (!written.isEmpty()) {
                EXPECT_TRUE(texts.contains(written)) << texts.join(" | ").toStdString();
            }
            if (old != written) {
                EXPECT_FALSE(texts.contains(old)) << texts.join(" | ").toStdString();
            }
        }
    }
    EXPECT_TRUE(script.texts().isEmpty()) << messages().toStdString();
}

TEST_P(DistrictPrints, DataCardsWriteTheCodesOfEachPlaceWithoutAStraySeparator)
{
    using P = DistrictPrints;
    const struct {
        const char *print;
        std::function<QStringList(P &)> run;
    } prints[] = {
        {"kartu penetapan reklame",
         [](P &t) {
             return t.listPrint(
                 assessmentCardSettings(), [&t] { t.choose("DBLookupComboBox1", "Pajak Reklame"); }, "cxButton1");
         }},
        {"kartu penetapan air tanah",
         [](P &t) {
             return t.listPrint(
                 assessmentCardSettings(), [&t] { t.choose("DBLookupComboBox1", "Pajak Air Tanah"); }, "cxButton1");
         }},
        {"kartu penetapan reklame, print kecil",
         [](P &t) {
             return t.listPrint(
                 assessmentCardSettings(), [&t] { t.choose("DBLookupComboBox1", "Pajak Reklame"); }, "btreset");
         }},
        {"kartu data reklame jatuh tempo",
         [](P &t) {
             return t.listPrint(
                 dueDateDataCardSettings(),
                 [&t] {
                     t.choose("DBLookupComboBox1", "Pajak Reklame");
                     t.typeOver("Edit13", "24");
                 },
                 "cxButton1");
         }},
        {"daftar SPT per WP",
         [](P &t) {
             return t.listPrint(
                 taxpayerReturnsSettings(),
                 [&t] {
                     t.typeOver("edtnopok", "100");
                     t.choose("DBLookupComboBox1", "Pajak Hotel");
                 },
                 "cxButton1");
         }},
    };
    for (const auto &p : prints) {
        SCOPED_TRACE(p.print);
        const QStringList texts = trimmed(p.run(*this));
        for (const Place &place : kPlaces) {
            SCOPED_TRACE(place.what);
            if (!place.codes.isEmpty()) {
                EXPECT_TRUE(texts.contains(place.codes)) << texts.join(" | ").toStdString();
            }
            if (place.oldCodes != place.codes) {
                EXPECT_FALSE(texts.contains(place.oldCodes)) << texts.join(" | ").toStdString();
            }
        }
    }
    EXPECT_TRUE(script.texts().isEmpty()) << messages().toStdString();
}
