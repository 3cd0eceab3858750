/*
 * Seeds taxpayers, advertising records and payment slips, then walks the focus through a long
 * table of windows, some as opened and some after a record was looked up. The lookup steps are
 * functions kept in the rows and called later, so they carry their own copies of what they type.
 * The typed values and the seeded rows are two halves of one key: taxpayer, period and location
 * must agree, or a step finds nothing to open. Bank rows also pin the server clock, which the test
 * releases when it ends. The inserts therefore come first, then the clock guard, then the walks.
 */
#include "enter_walk.h"
#include "table_rows.h"

#include "db/server_clock.h"
#include "payments/payment_store.h"

// Every entry window of the assessment, payment, letter, collection,
// advertising, groundwater, rental, correction and report subsystems, the
// advertising, rental, guarantee, cash-entry and bank windows also with a
// record or slip looked up.

using namespace enter_walk;

namespace {

// Adds nothing to its base but a suite name of its own. GoogleTest builds a test's class name from
// suite and test name, and the test here is named like the one on EnterWalkTest, so sharing that
// fixture would make the two clash in one program.
class EnterWalkTaxesTest : public EnterWalkTest {};
INSTANTIATE_ON_ENGINES(EnterWalkTaxesTest);

// Leaves Dates and Pickers out of the walk. Most rows for windows without a record use it, while
// rows with a record looked up mostly take kEntry.
const int kTyped = Boxes | Buttons;

using OwnEnter = QList<std::pair<const char *, const char *>>;
// Enter in the taxpayer number looks the record up
const OwnEnter kLooksUp = {{"enopok", nullptr}};
// Enter in the account searches
const OwnEnter kAccountSearches = {{"cxMaskEdit2", nullptr}};
// the treasurer's deposit also searches from its sequence
const OwnEnter kDepositSearches = {{"cxMaskEdit2", nullptr}, {"cxSpinEdit1", nullptr}};
// the tax kind hands on to the year, the number searches
const OwnEnter kCheckSearches = {{"lookpajak", "date1"}, {"enomor", nullptr}};

// Types the period and the taxpayer number into a payment window as the
// clerk does and presses Enter in the number: the record of March 2025.
std::function<void(EnterWalkTest &)> paymentLookedUp(int nopok)
{
    // The number is captured by value because the step runs long after this function has returned;
    // a reference to the parameter would dangle by then.
    return [nopok](EnterWalkTest &t) {
        // The period goes in before the number, because Enter in the number starts the lookup and
        // must find the year and month already there.
        t.type("edtahun", QStringLiteral("25"));
        // The month is sent to whichever widget has the focus after the year was typed, not to a
        // named box. Nothing that moves the focus may come between these two lines, and some
        // widget must hold it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03"));
        t.type("enopok", QString::number(nopok));
        // Return is sent separately, after the whole number: typing alone would leave the record
        // unopened.
        QTest::keyClick(t.child<QLineEdit>("enopok"), Qt::Key_Return);
    };
}

// Enter in the groundwater account goes on into the computation
const OwnEnter kAccountIntoComputation = {{"cxButtonEdit1", "cxDatetglomzawal"}};

// the payment's last two dates hand on to the buttons
const OwnEnter kPaymentKeys = {{"enopok", nullptr}, {"dtglentry", "btsimpan"}, {"dtglhitungdenda", "btsimpan"}};

// An advertising record of taxpayer 3001, 2025, location 1, and a billboard
// of owner 120, 2024, location 3, which the rental and guarantee windows
// look up.
void addAdvertising()
{
    // The advertising record below repeats this row's NOPOK, PR and GOL (3001, P, 2), so a change
    // to one of them belongs in both rows.
    insertRow("wpr", {{"NOPOK", 3001},
                      {"PR", "P"},
                      {"GOL", 2},
                      {"BNAMA", "CV REKLAME"},
                      {"BAL", "JL. MERDEKA 1"},
                      {"BKEC", 2},
                      {"BKEL", 4}});
    // kAdvertising has to match this row: it types 3001, location 1 and year 2025, which stand
    // here as NOPOK 3001, KE 1 and THP 25. The year is kept in two digits though the window takes
    // four.
    insertRow("sptre", {{"NOPOK", 3001},   {"THP", 25},         {"BLP", 0},     {"HRP", 0},     {"KE", 1},
                        {"KDRE", "T"},     {"PR", "P"},         {"GOL", 2},     {"PEND", 4},    {"PAD", 1},
                        {"PJK", 1},        {"AYT", 4},          {"JEN", 62},    {"SUB", 0},     {"KAW", 3},
                        {"IDX", 2},        {"SP", 2},           {"PANJANG", 4}, {"LEBAR", 2.5}, {"JUMREK", 1},
                        {"PAJAK", 625000}, {"TARIFRP", 100000}, {"THSPT", 25},  {"BLSPT", 3},   {"HRSPT", 1}});
    // Owner 120 also serves addBillboardSlips, which inserts slips for this number but no
    // taxpayer, so addAdvertising must run as well.
    insertRow("wpr", {{"NOPOK", 120},
                      {"PR", "P"},
                      {"GOL", 4},
                      {"BNAMA", "CV IKLAN"},
                      {"BAL", "JL. SUDIRMAN 5"},
                      {"BKEC", 5},
                      {"BKEL", 2}});
    // Matched by kBillboard: 120, location 3 and 2024 are NOPOK 120, KE 3 and THP 24 here. The
    // slips of addBillboardSlips carry the same three values, with the location in KEP.
    insertRow("sptre", {{"NOPOK", 120},
                        {"PR", "P"},
                        {"GOL", 4},
                        {"THP", 24},
                        {"BLP", 0},
                        {"HRP", 0},
                        {"KE", 3},
                        {"PEND", 4},
                        {"PAD", 1},
                        {"PJK", 1},
                        {"AYT", 4},
                        {"JEN", 2},
                        {"PANJANG", 2.5},
                        {"LEBAR", 4},
                        {"JUMREK", 2},
                        {"KDRE", "T"}});
}

// Today's entertainment slip of taxpayer 1001 for March 2025, location 2,
// as the counter wrote it, which the bank stations look up on 5 April 2025,
// and one paid in March at location 3.
void addSlip()
{
    // Two dates matter here. The period is THP 25, BLP 3, which the teller types as 25 and 3; the
    // payment day is THSET 25, BLSET 4, HRSET 5, which is kSlipDay. The stations' enosspd box is
    // given the NOPOK, 1001, and not the NOSSP text.
    const RowValues slip = {{"THP", 25},        {"BLP", 3},         {"HRP", 0},           {"KEP", 2},
                            {"PR", "P"},        {"NOPOK", 1001},    {"GOL", 3},           {"URS", 1},
                            {"PEM", 20},        {"ORG", 1},         {"PRG", 20},          {"KGT", 26},
                            {"DIN", 0},         {"BID", 0},         {"SUB", 0},           {"PEND", 4},
                            {"PAD", 1},         {"PJK", 1},         {"AYT", 3},           {"JEN", 1},
                            {"NMSU", "SKPD"},   {"KDSET", 1},       {"KDBANK", 10},       {"TPSET", "B"},
                            {"THSET", 25},      {"BLSET", 4},       {"HRSET", 5},         {"THESSP", 25},
                            {"BLESSP", 4},      {"HRESSP", 3},      {"NOSSP", "SSPD-77"}, {"PAJAK", 1000000},
                            {"RPSET", 1000000}, {"RPSKP", 1000000}, {"RPSSKP", 1000000},  {"BUSKP", 20000},
                            {"DDSKP", 40000},   {"DDRET", 0},       {"NAIK", 0},          {"ADM", 0},
                            {"DUP", 0}};
    PaymentStore(recordDb()).appendSlip(slip);
    // the older station books last month's slips by their kind: a return's of
    // March at location 3
    RowValues older = slip;
    // The location tells the two slips apart, as taxpayer, period and account fields stay the
    // same. With KEP 3 a lookup at location 2 still means the first slip, and
    // entertainmentSlip("3") means this one.
    setRowValue(older, QStringLiteral("KEP"), 3);
    // Only the month changes, so with HRSET still 5 the payment day becomes 5 March 2025.
    setRowValue(older, QStringLiteral("BLSET"), 3);
    setRowValue(older, QStringLiteral("NMSU"), QStringLiteral("SPTPD"));
    PaymentStore(recordDb()).appendSlip(older);
}

// A guarantee slip and a rental slip of billboard owner 120, 2024,
// location 3, paid on 13 June 2024.
void addBillboardSlips()
{
    // Holds what both slips share: the owner, the period, the location and the payment day 24, 6,
    // 13. BUSKP and DDSKP start at 0, so a slip that carries such an amount has to override it.
    const NamedValues slip = {{"NOPOK", 120}, {"PR", "P"},    {"GOL", 4},       {"THP", 24},  {"BLP", 0},
                              {"HRP", 0},     {"KEP", 3},     {"KDKB", "T"},    {"PEND", 4},  {"PAD", 1},
                              {"AYSU", "J"},  {"KDTAG", "J"}, {"NMSU", "SKPD"}, {"KDSET", 1}, {"KDBANK", 10},
                              {"THSET", 24},  {"BLSET", 6},   {"HRSET", 13},    {"BUSKP", 0}, {"DDSKP", 0}};
    NamedValues guarantee = slip;
    // RPSET is the sum of the slip's parts and must be kept in step with them: PAJAK 600000 plus
    // BUSKP 100000 gives 700000.
    overrideValues(guarantee, {{"PJK", 1},
                               {"AYT", 4},
                               {"JEN", 2},
                               {"NOSSP", "JB/7"},
                               {"PAJAK", 600000},
                               {"RPSKP", 600000},
                               {"BUSKP", 100000},
                               {"RPSET", 700000},
                               {"KDRE", "T"}});
    insertRow("jabpd", guarantee);
    // Starts again from the shared values and not from the guarantee, so that its BUSKP of 100000
    // and its KDRE do not carry over. With BUSKP at 0, RPSET equals PAJAK, 9000000.
    NamedValues rental = slip;
    overrideValues(rental, {{"PJK", 4},
                            {"AYT", 23},
                            {"JEN", 0},
                            {"NOSSP", "SSPD/12"},
                            {"PAJAK", 9000000},
                            {"RPSKP", 9000000},
                            {"RPSET", 9000000}});
    // The two slips have the same owner, year and location but go into different tables, jabpd for
    // the guarantee and setbpd for the rental.
    insertRow("setbpd", rental);
}

// A bank station's teller, on the day after the slip was paid, types its
// period, location, taxpayer (and account) and looks it up: by Enter in the
// account, or with the button.
std::function<void(EnterWalkTest &)> slipLookedUp(const QDate &day, const QList<Typed> &typed,
                                                  const char *button = nullptr)
{
    // The day and the typed list are copied into the step, but button is a bare pointer and only
    // the pointer is copied. Pass a string literal or leave it null, since the text must still
    // exist when the step runs.
    return [day, typed, button](EnterWalkTest &t) {
        // The clock is set before the lookup so that the station works on the slip's day and not
        // on the day the test happens to run. The step does not undo the pin; that is left to the
        // guard in the test.
        server_clock::pin(QDateTime(day, QTime(9, 30)));
        t.lookUp(typed, button, "btsimpan");
    };
}

// The same day as the first slip's THSET, BLSET and HRSET, 25, 4 and 5. The older slip, of 5
// March, is looked up on this day too.
const QDate kSlipDay(2025, 4, 5);
// One day after the billboard slips' payment day: they hold 24, 6, 13, and this is 14 June 2024.
// Move both together.
const QDate kBillboardSlipDay(2024, 6, 14);
// the entertainment slip of March 2025 at location 2 (3 for the older station)
QList<Typed> entertainmentSlip(const char *location)
{
    // The account comes last because Enter in it starts the search, and the period, location and
    // taxpayer must be in their boxes by then.
    return {
        {"datetahun", "25"}, {"datebulan", "3"}, {"edtlokasi", location}, {"enosspd", "1001"}, {"cxMaskEdit2", "0301"}};
}
// Has no account to press Enter in, so the row that uses this list passes cxButton1 to
// slipLookedUp.
const QList<Typed> kGuaranteeSlip = {{"datetahun", "24"}, {"enosspd", "120"}, {"edtlokasi", "3"}};
// Ends with the account, so its row passes no button and the search starts from Enter there.
const QList<Typed> kRentalSlip = {
    {"datetahun", "24"}, {"enosspd", "120"}, {"edtlokasi", "3"}, {"cxMaskEdit2", "14230"}};

// Enter in the bank's account looks the slip up; in the validation it saves the open slip
const OwnEnter kSlipKeys = {{"cxMaskEdit2", nullptr}, {"cxDBComboBox1", nullptr}};

// Enter in the advertising account opens the account list
const OwnEnter kAccountPicks = {{"cxButtonEdit1", nullptr}};

// the advertising record, and the billboard by its owner
const QList<Typed> kAdvertising = {{"enopok", "3001"}, {"elokasi", "1"}, {"datetahun", "2025"}};
// Differs from kGuaranteeSlip in form only: this list takes the year as 2024 and the owner in
// enopok, the slip list 24 and enosspd.
const QList<Typed> kBillboard = {{"enopok", "120"}, {"elokasi", "3"}, {"datetahun", "2024"}};

} // namespace

// Seeds everything once and then lets all rows share it, so a record changed for one window is
// changed for the others that look it up. Taxpayers 1001 and 1006 are named by rows but not
// inserted here, and must already be in place.
TEST_P(EnterWalkTaxesTest, EnterWalksEveryEntryWindowAsTabDoesAndShiftEnterAsShiftTab)
{
    // a groundwater taxpayer
    addTaxpayer(801, 1);
    // Must follow addTaxpayer: an UPDATE that matches no row is no error in SQL, so the other way
    // round 801 would quietly stay an ordinary taxpayer and the groundwater rows would have the
    // wrong record.
    runSql(recordDb(), "UPDATE wpr SET PBU = 'AIR', BBU = NULL WHERE NOPOK = ?", {801});
    addAdvertising();
    addSlip();
    addBillboardSlips();
    // Passing an invalid QDateTime releases the clock on every way out of the test, so a day
    // pinned by a bank row does not reach the next test. The guard needs its name: an unnamed one
    // would be destroyed, and would run, at once.
    const auto unpinned = qScopeGuard([] { server_clock::pin(QDateTime()); });
    // One window often has several rows because several entries open it, and its Enter targets
    // depend on its state: FormEntrySetoranPajakv2 needs only kLooksUp when empty, but
    // kPaymentKeys once a payment is open. A null target marks a box where Enter acts, by a
    // search, a save or a list, and does not hand on to a named box. Rows without a step but with
    // such a list hold the step's place with {}.
    const WalkedWindow windows[] = {
        // assessment: searches, reductions, letters and instalments
        {"dxBarButton180", "fpenetapanHiburancari", kTyped},
        {"dxBarButton181", "fpenetapanreklamecari", kTyped},
        {"dxBarButton183", "fpenetapanABTcari", kTyped},
        {"dxBarButton344", "fpenetapanABTcariv2", kTyped},
        {"dxBarButton270", "fpenetapanCetakUlang", kTyped},
        {"dxBarButton295", "FPenetapanUbahDataCari", kTyped},
        {"dxBarButton314", "Formpendataankeringananreklame", kTyped},
        {"dxBarButton383", "Formpendataankeringananreklame2016", kTyped},
        {"dxBarButton315", "FormpendataankeringananreklameInsidentil", kTyped},
        {"dxBarButton311", "formperhitunganairtanahKeringanan", kTyped},
        {"dxBarButton320", "FormEntryKeringananSewaAset", kTyped},
        {"dxBarButton366", "Formpenetapankhususreklame", kTyped},
        {"dxBarButton367", "FormpenetapankhususreklameInsidentil", kTyped},
        {"P", "FormEntrySKPDKBPajak", kTyped},
        {"dxBarButton36", "FormPenetapanAngsuranv2", kTyped},
        {"dxBarButton201", "FormEntrySKPDN", kTyped},
        {"dxBarButton203", "FormEntrySKPDN", kEntry, processed(1006)},
        {"dxBarButton226", "FormEntrySKPDKBPajak", kEntry, processed(1006)},
        {"dxBarButton40", "FormPenetapanAngsuranv2", kEntry, processed(1006)},
        {"dxBarButton300", "FormEntrySKPDLBPajak", kEntry, processed(1006)},
        {"dxBarButton298", "FormEntrySKPDLBPajak", kTyped},
        {"dxBarButton401", "FormEntrySKPDLBPajakReklame", kTyped},
        {"dxBarButton400", "FormEntrySKPDLBPBB", kTyped},
        // payments
        {"dxBarButton41", "FormEntrySetoranPajakv2", kTyped, {}, kLooksUp},
        {"dxBarButton44", "FormEntrySetoranPajakReklamev2", kTyped, {}, kLooksUp},
        {"dxBarButton223", "FormEntrySetoranPajakReklamev2", kTyped, {}, kLooksUp},
        {"dxBarButton42", "FormEntrySetoranPajakv2", kEntry, paymentLookedUp(1006), kPaymentKeys},
        {"dxBarButton353", "FormEntrySetoranDendaPajakv2", kEntry, paymentLookedUp(1006), kPaymentKeys},
        {"dxBarButton247", "FormEntrySetoranPajakTransferv2", kEntry, paymentLookedUp(1006), kPaymentKeys},
        {"dxBarButton46", "FormEntryAngsuranv2", kTyped},
        {"dxBarButton346", "FormEntrySetoranDendaPajakv2", kTyped, {}, kLooksUp},
        {"dxBarButton49", "FormEntrySetoranBPDkeBKP", kTyped, {}, kDepositSearches},
        {"dxBarButton52", "FormEntrySetoranLain", kTyped, {}, kAccountSearches},
        {"dxBarButton53", "FormEntrySetoranTanpaKetetapan", kTyped, {}, kAccountSearches},
        {"dxBarButton218", "FormEntrySetoranPajakTransferv2", kTyped, {}, kLooksUp},
        {"dxBarButton248", "FormEntrySetoranPajakReklameTransferv2", kTyped, {}, kLooksUp},
        {"dxBarButton317", "FormEntryAngsuranTransferv2", kTyped},
        {"dxBarButton348", "FormEntrySetoranDendaPajakTransferv2", kTyped, {}, kLooksUp},
        {"dxBarButton374", "FormEntrySetoranPajakTransferAdmin", kTyped, {}, kLooksUp},
        {"dxBarButton318", "FormEditSetoranTanpaKetetapan", kTyped, {}, kAccountSearches},
        {"dxBarButton262", "FormEntryvalidasiJabong", kTyped},
        {"dxBarButton265", "FormEntryvalidasiSewaaset", kTyped},
        {"str7", "FormEntrySetoranBG", kTyped},
        {"bpd1", "FormEntrySetoranBankBPDlama", kTyped, {}, kAccountSearches},
        {"bpd2", "FormEntrySetoranBankBPDmanual", kTyped, {}, kAccountSearches},
        {"dxBarButton349", "FormEntrySetoranKhususDendaBankBPDmanual", kTyped, {}, kAccountSearches},
        {"bpd3", "FormEntrySetoranBankBPDJabong", kTyped},
        {"bpd4", "FormEntrySetoranBankBPDsewaaset", kTyped, {}, kAccountSearches},
        {"bpd2", "FormEntrySetoranBankBPDmanual", kEntry, slipLookedUp(kSlipDay, entertainmentSlip("2")), kSlipKeys},
        {"dxBarButton349", "FormEntrySetoranKhususDendaBankBPDmanual", kEntry,
         slipLookedUp(kSlipDay, entertainmentSlip("2")), kSlipKeys},
        {"bpd1", "FormEntrySetoranBankBPDlama", kEntry, slipLookedUp(kSlipDay, entertainmentSlip("3")), kSlipKeys},
        {"bpd3", "FormEntrySetoranBankBPDJabong", kEntry, slipLookedUp(kBillboardSlipDay, kGuaranteeSlip, "cxButton1"),
         kSlipKeys},
        {"bpd4", "FormEntrySetoranBankBPDsewaaset", kEntry, slipLookedUp(kBillboardSlipDay, kRentalSlip), kSlipKeys},
        {"dxBarButton53", "FormEntrySetoranTanpaKetetapan", kEntry,
         lookedUp({{"ENOPOK", "1001"}, {"cxMaskEdit2", "0101"}}, nullptr, "btsimpan"), kAccountSearches},
        {"dxBarButton52", "FormEntrySetoranLain", kEntry,
         lookedUp({{"edit812", "101190"}, {"cxMaskEdit2", "0101"}}, nullptr, "btsimpan"), kAccountSearches},
        {"dxBarButton324", "FormSimulasiSetoranPajakv2", kTyped, {}, kLooksUp},
        {"dxBarButton370", "FormSimulasiEntryAngsuran", kTyped},
        // letters and collection
        {"dxBarButton105", "FormEntrySTPDPajak", kTyped},
        {"dxBarButton224", "FormEntrySTPDPajak", kTyped},
        {"dxBarButton107", "FormEntrySTPDPajak", kEntry, processed(1006)},
        {"dxBarButton337", "FormCetakSTPDSKPD", kTyped},
        {"dxBarButton103", "FormCetakSTPDAirtanah", kTyped},
        {"dxBarButton393", "FormCetakDaftarSKPDKB", kTyped},
        {"dxBarButton339", "FormCetakSTPDSKPDA", kTyped},
        {"dxBarButton382", "FormCetakSTPDsebelum2013", kTyped},
        {"dxBarButton364", "FormcetakTunggakanSKPDReklame", kTyped},
        {"tgh5", "FormcetakTunggakanSKPD", kTyped},
        // advertising, guarantees and rentals
        {"dxBarButton152", "Formpendataanreklame", kTyped},
        {"dxBarButton153", "FormpendataanreklameInsidentil", kTyped},
        {"dxBarButton154", "Formpendataanreklame2016", kTyped},
        {"dxBarButton155", "FormpendataanreklameInsidentil2016", kTyped},
        {"dxBarButton372", "Formpendataanreklamesemipermanen2016", kTyped},
        {"dxBarButton379", "FormpendataanreklameLainlain2016", kTyped},
        {"dxBarButton157", "FormpendataanreklameLainlain", kTyped},
        {"dxBarButton258", "FormEntrySewaAset", kTyped},
        {"dxBarButton284", "FormEntrySewaAsetNonLelang", kTyped},
        {"dxBarButton274", "FormEntryJabongTetap", kTyped},
        {"dxBarButton275", "FormEntryJabongInsidentil", kTyped},
        {"dxBarButton152", "Formpendataanreklame", kEntry, lookedUp(kAdvertising, "cxButton4", "cxDBTextEdit13"),
         kAccountPicks},
        {"dxBarButton154", "Formpendataanreklame2016", kEntry, lookedUp(kAdvertising, "cxButton4", "cxDBTextEdit13"),
         kAccountPicks},
        {"dxBarButton258", "FormEntrySewaAset", kEntry, lookedUp(kBillboard, "cxButton1", "cxButton3")},
        {"dxBarButton284", "FormEntrySewaAsetNonLelang", kEntry, lookedUp(kBillboard, "cxButton1", "cxButton3")},
        {"dxBarButton274", "FormEntryJabongTetap", kTyped, lookedUp(kBillboard, "cxButton1", "cxButton3")},
        // groundwater
        {"dxBarButton135", "formperhitunganairtanah", kTyped},
        {"dxBarButton135", "formperhitunganairtanah", kEntry, processed(801), kAccountIntoComputation},
        {"dxBarButton362", "formperhitunganairtanah2017", kTyped},
        {"dxBarButton368", "formpendataanteguranairtanah", kTyped},
        // corrections
        {"dxBarButton288", "fadminpenghapusancari", kTyped},
        {"dxBarButton330", "fadminpenghapusanSKPDKBcari", kTyped},
        // report selections
        {"dxBarButton78", "FormcetakBukupembantu", Buttons},
        {"dxBarButton79", "FRekapPenerimaanHarian", Buttons},
        {"dxBarButton80", "Fcetakdaftarsetoran", Buttons},
        {"dxBarButton65", "Formcetakbku", Buttons},
        {"dxBarButton237", "FormcetakBukukendali", Buttons},
        {"dxBarButton15", "FormcetakJatuhtempo", Buttons},
        {"dxBarButton277", "FormPembukuanPajak", Buttons, {}, kCheckSearches},
        {"dxBarButton363", "FormPembukuanPajakV2", Buttons, {}, kCheckSearches},
        {"ttp6", "FormCetakDaftarSPT", Buttons},
        {"dxBarButton398", "FormCetakKartuPiutang", Buttons},
    };
    // The EXPECT form records a window's fatal failure and goes on, so one run reports on the
    // whole table. A row must therefore not rely on the one before it having finished.
    for (const WalkedWindow &w : windows)
        EXPECT_NO_FATAL_FAILURE(walk(w));
}
