// The data-card lists: what each print selects, the header it sends, the
// preview grid and the small print, on a register written in the test.
#include "document_texts.h"
#include "test_kartudata_fixture.h"

#include <QPointer>
#include <set>

namespace {

// One print of the test over the tax kinds: what is chosen and typed, and what the list, header
// and template must then be.
struct KindCase {
    const char *kind; // as the tax-kind list shows it
    int ayt;
    // Where records of the kind are stored. Some tables occur in two cases.
    const char *table;
    bool advertising; // chosen from the advertising entry
    // What is typed as the assessment method, which several kinds override with their own rule.
    const char *typedMethod;
    QList<int> expected; // printed taxpayers, in order
    // Expected method text in the header, empty when records of both methods are listed.
    const char *cara1;
    const char *templateName;
    // Expected signatory name, empty when the card has none.
    const char *petugas;
};

} // namespace

TEST_P(DataCardTest, HotelCardListsTheSelfAssessedRecordsOfThePeriodAndKeepsTheWindowOpen)
{
    // The templates must be in the application folder before printedText() can render one.
    installShippedTemplates(loginState().FolderDataAplikasi);
    signatory(1, "DRS. BUDI SANTOSO", "197001011990031001");
    // Taxpayer 150000 has a name and a matching record like the others, yet is expected neither in
    // the list nor on paper.
    for (int nopok : {101, 102, 150000})
        taxpayer(nopok);
    taxpayer(103, QVariant(QMetaType(QMetaType::QString))); // no business name
    taxpayer(104, QStringLiteral(""));                      // an empty one
    record("sptht", 1, {101, 13, 7, "S", {{"KEC", 2}}});
    // The values left out take the defaults of the helper: period 2013/7, self-assessed.
    record("sptht", 1, {102});
    // A day in HRP makes this a daily record, so taxpayer 102 is listed twice for the same month.
    record("sptht", 1, {102, 13, 7, "S", {{"HRP", 5}}}); // a daily record of the month
    record("sptht", 1, {102, 13, 7, "O"});               // officially assessed
    record("sptht", 1, {101, 13, 8});                    // another month
    record("sptht", 1, {101, 12, 7});                    // another year
    for (int nopok : {103, 104, 150000})
        record("sptht", 1, {nopok});

    TFormcetakkartudata *card = openCard();
    ASSERT_TRUE(card);
    pick(card, "DBLookupComboBox1", "Pajak Hotel");
    type(card, "Edit13", "13");
    type(card, "Edit14", "7");
    type(card, "Edit16", "O"); // hotels are always listed self-assessed
    click(card, "cxButton1");

    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
    // district 1 before district 2; the daily record after the monthly one
    EXPECT_EQ(printedNopoks(), (QList<int>{102, 102, 101}));
    EXPECT_EQ(header("JUDUL"), "Pajak Hotel");
    EXPECT_EQ(header("TGLSPT"), "5/03/25");
    EXPECT_EQ(header("tahun"), "2013");
    // A month typed as one digit is printed as a padded number. Typed as "07" it is printed as the
    // name "Juli", as the period test shows.
    EXPECT_EQ(header("bulan"), "07");
    EXPECT_EQ(header("CARA1"), "SELF ASSESMENT");
    EXPECT_EQ(header("CARA2"), "");
    EXPECT_EQ(header("petugas"), "DRS. BUDI SANTOSO");
    EXPECT_EQ(header("nip"), "197001011990031001");
    EXPECT_EQ(child<QLineEdit>(card, "Edit16")->text(), "O") << "the typed method stays as typed";

    QWidget *grid = previewGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->findChild<QTableView *>()->model()->rowCount(), 3);
    EXPECT_EQ(FindForm("Formcetakkartudata"), card) << "the card window stays open behind the preview";
    // Printing leaves the chosen template name in the login state, and the paper is rendered from
    // that name below.
    EXPECT_EQ(loginState().NamaTemplate, "daftar kartu data pajak hotel.fr3");

    const QString paper = printedText(loginState().NamaTemplate);
    EXPECT_TRUE(paper.contains("DAFTAR KARTU DATA Pajak Hotel"));
    EXPECT_TRUE(paper.contains("TAHUN 2013  BULAN 07"));
    EXPECT_TRUE(paper.contains("USAHA 101"));
    EXPECT_FALSE(paper.contains("USAHA 150000"));
    EXPECT_TRUE(paper.contains("DRS. BUDI SANTOSO"));
    EXPECT_FALSE(paper.contains("//")) << "no entry date typed, none printed";

    // The click may delete the window, so it is watched through a QPointer. Either deleted or
    // hidden counts as closed.
    QPointer<TFormcetakkartudata> open(card);
    click(card, "btkeluar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull() || !open->isVisible()) << "Keluar closes the card window";
}

// Hotel, advertising, groundwater and swallow-nest cases type the opposite method and must still
// list their own. Entertainment lists both methods although S is typed. BPHTB and asset rental
// follow what is typed, and list both when it is empty.
TEST_P(DataCardTest, EachTaxKindSelectsByItsOwnAssessmentRuleAndPrintsThroughItsTemplate)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    signatory(1, "DRS. HOTEL", "1001");
    signatory(4, "IR. REKLAME", "1004");
    // The name must not show up: both BPHTB cases expect an empty signatory.
    signatory(11, "TIDAK DIPAKAI", "1011"); // BPHTB cards carry no signature
    // the kind list of asset rental, which no menu entry offers
    const char *assetKinds = "SELECT * FROM tblrek WHERE AYT = 23 AND JEN = 0";
    for (int nopok : {201, 202, 203})
        taxpayer(nopok);

    // each table: 201 self-assessed on a day, 202 officially assessed, both of
    // 2013/9 and returned on 10/10/2013; 203 self-assessed in another month
    const QList<KindCase> cases{
        {"Pajak Hotel",
         1,
         "sptht",
         false,
         "O",
         {201},
         "SELF ASSESMENT",
         "daftar kartu data pajak hotel.fr3",
         "DRS. HOTEL"},
        {"Pajak Restoran", 2, "sptrm", false, "", {201}, "SELF ASSESMENT", "daftar kartu data pajak hotel.fr3", ""},
        {"Pajak Hiburan", 3, "spthi", false, "S", {201, 202}, "", "daftar kartu data pajak hotel.fr3", ""},
        {"Pajak Reklame",
         4,
         "sptre",
         true,
         "S",
         {202},
         "OFFICIAL ASSESMENT",
         "DAFTAR KARTU DATA PAJAK REKLAME.fr3",
         "IR. REKLAME"},
        {"Pajak Parkir", 7, "sptpk", false, "", {201}, "SELF ASSESMENT", "daftar kartu data pajak hotel.fr3", ""},
        {"Pajak Air Tanah",
         8,
         "sptibt",
         false,
         "S",
         {202},
         "OFFICIAL ASSESMENT",
         "daftar kartu data pajak aittanah.fr3",
         ""},
        {"Pajak Sarang Burung Walet",
         9,
         "sptbr",
         false,
         "O",
         {201},
         "SELF ASSESMENT",
         "daftar kartu data pajak hotel.fr3",
         ""},
        {"Bea Perolehan Hak atas Tanah dan Bangunan",
         11,
         "spttb",
         false,
         "O",
         {202},
         "OFFICIAL ASSESMENT",
         "daftar kartu data pajak BPHTB.fr3",
         ""},
        {"Bea Perolehan Hak atas Tanah dan Bangunan",
         11,
         "spttb",
         false,
         "",
         {201, 202},
         "",
         "daftar kartu data pajak BPHTB.fr3",
         ""},
        {"Sewa Aset Daerah (Titik Reklame)",
         23,
         "sptaset",
         false,
         "",
         {201, 202},
         "",
         "daftar kartu data pajak hotel.fr3",
         "IR. REKLAME"},
        {"Sewa Aset Daerah (Titik Reklame)",
         23,
         "sptaset",
         false,
         "O",
         {202},
         "OFFICIAL ASSESMENT",
         "daftar kartu data pajak hotel.fr3",
         "IR. REKLAME"},
    };
    // Taxpayer 201 has day 5 in its period and prints a full date, while 202 has a month alone and
    // prints its name. The spaces on both sides show that the text is not cut off by its column.
    const QHash<int, QString> printedPeriod{{201, " 05/09/2013 "}, {202, " September 2013 "}};
    // Remembers the tables already filled, as spttb and sptaset occur twice and a second fill
    // would double their rows.
    std::set<QString> filled;
    for (const KindCase &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " typed '" + c.typedMethod + "'");
        if (filled.insert(c.table).second) {
            // Year, month and day of entry, which print as 09/08/2013.
            const QList<QPair<QString, QVariant>> entered{{"THESPT", 13}, {"BLESPT", 8}, {"HRESPT", 9}};
            record(c.table, c.ayt, {201, 13, 9, "S", entered + QList<QPair<QString, QVariant>>{{"HRP", 5}}});
            record(c.table, c.ayt, {202, 13, 9, "O", entered});
            record(c.table, c.ayt, {203, 13, 6, "S", entered});
        }
        TFormcetakkartudata *card = openCard(c.advertising);
        ASSERT_TRUE(card);
        // The kind list is replaced by hand after the card opens, because opening it loads the
        // list of the menu entry.
        if (c.ayt == 23) {
            card->ZQjenispajak()->setSql(assetKinds);
            card->ZQjenispajak()->open();
        }
        pick(card, "DBLookupComboBox1", c.kind);
        type(card, "Edit13", "13");
        // The two-digit form makes the header show "September", not "09".
        type(card, "Edit14", "09");
        type(card, "Edit16", c.typedMethod);
        // The three records of a table share this entry date, so it narrows nothing here and
        // serves to check that it prints.
        type(card, "thetahun", "13");
        type(card, "bletahun", "08");
        type(card, "hretahun", "09");
        click(card, "cxButton1");

        EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
        EXPECT_EQ(printedNopoks(), c.expected);
        EXPECT_EQ(header("JUDUL"), c.kind);
        EXPECT_EQ(header("bulan"), "September");
        EXPECT_EQ(header("CARA1"), c.cara1);
        EXPECT_EQ(header("petugas"), c.petugas);
        EXPECT_EQ(loginState().NamaTemplate, c.templateName);
        EXPECT_TRUE(previewGrid());
        const QString paper = printedText(c.templateName);
        EXPECT_TRUE(paper.contains(QStringLiteral("USAHA %1").arg(c.expected.first())));
        // Record 203 belongs to June, so it must be missing whatever the method rule of the kind
        // is.
        EXPECT_FALSE(paper.contains("USAHA 203"));
        // every card labels the print date as such and prints the entry date typed
        EXPECT_TRUE(paper.contains("Tanggal cetak: " + header("TGLSPT"))) << paper.toStdString();
        EXPECT_TRUE(paper.contains("Tgl.Entry SPT: 09/08/2013")) << paper.toStdString();
        // and on each record's line its period as far as it goes and its return
        // date, each whole in its column
        for (int nopok : c.expected) {
            // Takes the rest of the line after the taxpayer's name, so the dates found belong to
            // this record and not to a neighbour.
            const QString line =
                paper.section(QStringLiteral("USAHA %1").arg(nopok), 1).section(QLatin1Char('\n'), 0, 0);
            EXPECT_TRUE(line.contains(printedPeriod.value(nopok))) << line.toStdString();
            EXPECT_TRUE(line.contains(" 10/10/2013")) << line.toStdString();
        }
    }
}

// The district and sub-district codes of a record print in one box joined
// by "/"; a code left empty prints nothing and leaves no "/" behind.
TEST_P(DataCardTest, EachCardWritesTheDistrictCodesWithoutAStraySeparator)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    taxpayer(501);
    // An invalid QVariant, stored as an empty code.
    const QVariant none;
    // The field "old" holds the text with the separator left in, which must not appear wherever it
    // differs from the expected one.
    const struct {
        QVariant kec, kel;
        const char *printed, *old;
    } places[] = {{5, 2, "5/2", "5/2"}, {5, none, "5", "5/"}, {none, 2, "2", "/2"}, {none, none, "", "/"}};
    // The method is the one each kind lists, so all four records of a table pass its selection.
    const struct {
        const char *kind;
        const char *table;
        int ayt;
        bool advertising;
        const char *cara;
    } kinds[] = {{"Pajak Hotel", "sptht", 1, false, "S"},
                 {"Pajak Reklame", "sptre", 4, true, "O"},
                 {"Pajak Air Tanah", "sptibt", 8, false, "O"},
                 {"Bea Perolehan Hak atas Tanah dan Bangunan", "spttb", 11, false, "O"}};
    // Four kinds cover four templates, each of which has its own box for the codes.
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        for (const auto &p : places)
            record(k.table, k.ayt, {501, 13, 7, k.cara, {{"KEC", p.kec}, {"KEL", p.kel}}});
        TFormcetakkartudata *card = openCard(k.advertising);
        ASSERT_TRUE(card);
        pick(card, "DBLookupComboBox1", k.kind);
        type(card, "Edit13", "13");
        type(card, "Edit14", "07");
        click(card, "cxButton1");
        EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
        // A record without a district or sub-district code must still be listed.
        EXPECT_EQ(printedNopoks().size(), 4);

        // The report is prepared as a document because its texts can then be compared box by box.
        // In running text, "5" would also be found inside "5/2".
        const PreparedReport report = prepareReport(loginState().FolderDataAplikasi, loginState().NamaTemplate,
                                                    mainReports().bindings());
        ASSERT_TRUE(report.document) << report.error.toStdString();
        // An expression in the template that fails to evaluate would be noted in this log.
        EXPECT_TRUE(report.document->log.isEmpty()) << report.document->log.join('\n').toStdString();
        QStringList texts;
        for (const QString &text : documentTexts(*report.document))
            texts << text.trimmed();
        for (const auto &p : places) {
            // An empty text proves nothing, since other boxes may be empty as well. For the record
            // without codes, the check that "/" is absent does the work.
            if (*p.printed) {
                EXPECT_TRUE(texts.contains(QLatin1String(p.printed))) << p.printed;
            }
            if (QLatin1String(p.old) != QLatin1String(p.printed)) {
                EXPECT_FALSE(texts.contains(QLatin1String(p.old))) << p.old;
            }
        }
    }
}

// Covers how far each date narrows: a month counts only with a year, and a day only with a month.
// The same holds for the period and for the entry date.
TEST_P(DataCardTest, PeriodDayAndEntryDateNarrowAsTyped)
{
    for (int nopok : {301, 302, 303, 304})
        taxpayer(nopok);
    // Monthly record, entered on 3 August 2013.
    record("sptht", 1, {301, 13, 7, "S", {{"THESPT", 13}, {"BLESPT", 8}, {"HRESPT", 3}}});
    // Daily record for the 5th, entered on 20 July 2013, so the entry month tells it from 301.
    record("sptht", 1, {302, 13, 7, "S", {{"HRP", 5}, {"THESPT", 13}, {"BLESPT", 7}, {"HRESPT", 20}}});
    // Entered on the same day and month as 301 but in 2014, so the entry year alone sets them
    // apart.
    record("sptht", 1, {303, 13, 7, "S", {{"THESPT", 14}, {"BLESPT", 8}, {"HRESPT", 3}}});
    record("sptht", 1, {304, 12, 7, "S"});

    struct Case {
        // Both arrays hold year, month and day in that order, matching the field names listed
        // below.
        const char *period[3];
        const char *entry[3];
        QList<int> expected;
        const char *tahun;
        const char *bulan;
        const char *entryDate; // as the title prints it: as far as it selects
    };
    // In the third case the day 5 has no month, so the monthly records 301 and 303 stay in. In the
    // last case the entry date has no year, so neither its month nor its day selects, and its
    // title text is empty.
    const QList<Case> cases{
        {{"13", "07", "05"}, {"", "", ""}, {302}, "2013", "Juli", ""}, // a day matches daily records only
        {{"13", "07", ""}, {"", "", ""}, {301, 302, 303}, "2013", "Juli", ""},
        {{"13", "", "05"}, {"", "", ""}, {301, 302, 303}, "2013", "", ""}, // a day without a month is ignored
        {{"", "7", "5"}, {"", "", ""}, {301, 302, 303, 304}, "", "", ""},  // so is everything without a year
        {{"13", "7", ""}, {"13", "8", ""}, {301}, "2013", "07", "Agustus 2013"},
        {{"13", "7", ""}, {"13", "8", "3"}, {301}, "2013", "07", "03/08/2013"},
        {{"13", "7", ""}, {"13", "", ""}, {301, 302}, "2013", "07", "2013"},
        {{"13", "7", ""}, {"13", "", "3"}, {301, 302}, "2013", "07", "2013"},
        {{"13", "7", ""}, {"", "8", "3"}, {301, 302, 303}, "2013", "07", ""},
    };
    TFormcetakkartudata *card = openCard();
    ASSERT_TRUE(card);
    pick(card, "DBLookupComboBox1", "Pajak Hotel");
    const char *periodFields[] = {"Edit13", "Edit14", "Edit15"};
    const char *entryFields[] = {"thetahun", "bletahun", "hretahun"};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3 entry %4/%5/%6")
                         .arg(c.period[0], c.period[1], c.period[2], c.entry[0], c.entry[1], c.entry[2])
                         .toStdString());
        // One card serves all the cases, so the six fields are set each time, and an empty text
        // wipes what the previous case typed.
        for (int i = 0; i < 3; ++i) {
            type(card, periodFields[i], c.period[i]);
            type(card, entryFields[i], c.entry[i]);
        }
        click(card, "cxButton1");
        EXPECT_EQ(printedNopoks(), c.expected);
        EXPECT_EQ(header("tahun"), c.tahun);
        EXPECT_EQ(header("bulan"), c.bulan);
        // These three headers repeat what was typed even when it does not select, unlike
        // tglesptstr. With an empty year, month 8 still arrives here as "8".
        EXPECT_EQ(header("thesptstr"), c.entry[0]);
        EXPECT_EQ(header("blesptstr"), c.entry[1]);
        EXPECT_EQ(header("hrespt"), c.entry[2]);
        EXPECT_EQ(header("tglesptstr"), c.entryDate);
    }
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
}

TEST_P(DataCardTest, SubKindDistrictAndShownStreetNarrowTheList)
{
    for (int nopok : {401, 402, 403})
        taxpayer(nopok);
    // The codes are spread so that each filter gives its own result: JEN 1 finds 401 and 403, KEC
    // 2 finds 403, and KDJLN 2 finds 402 and 403.
    record("sptht", 1, {401, 13, 7, "S", {{"JEN", 1}, {"KEC", 1}, {"KDJLN", 1}}});
    record("sptht", 1, {402, 13, 7, "S", {{"JEN", 2}, {"KEC", 1}, {"KDJLN", 2}}});
    record("sptht", 1, {403, 13, 7, "S", {{"JEN", 1}, {"KEC", 2}, {"KDJLN", 2}}});

    main->chooseEntry("dxBarButton171"); // "Daftar Kartu Data" leaves "Kd Jalan" shown
    auto *card = qobject_cast<TFormcetakkartudata *>(FindForm("Formcetakkartudata"));
    ASSERT_TRUE(card);
    pick(card, "DBLookupComboBox1", "Pajak Hotel");
    // The month stays empty, so the whole of 2013 is listed.
    type(card, "Edit13", "13");

    pick(card, "DBLookupComboBox2", "Hotel Bintang Lima");
    click(card, "cxButton1");
    EXPECT_EQ(printedNopoks(), (QList<int>{401, 403}));

    // Each choice is cleared before the next one, so one filter at a time is tested.
    pick(card, "DBLookupComboBox2", "");
    pick(card, "DBLookupComboBox3", "TELUK PERMAI");
    click(card, "cxButton1");
    EXPECT_EQ(printedNopoks(), (QList<int>{403}));

    pick(card, "DBLookupComboBox3", "");
    pick(card, "DBLookupComboBox4", "JL. AHMAD YANI");
    click(card, "cxButton1");
    EXPECT_EQ(printedNopoks(), (QList<int>{402, 403}));

    // "Menu Kartu Data" hides the street: a choice the operator cannot see
    // narrows nothing
    ASSERT_EQ(openCard(), card);
    // Kind, year and street are still set from before. All three records return, so the hidden
    // street was left out of the selection.
    click(card, "cxButton1");
    EXPECT_EQ(printedNopoks(), (QList<int>{401, 402, 403}));
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
}

TEST_P(DataCardTest, AdvertisingKindAndSizeClassNarrowTheAdvertisingList)
{
    for (int nopok : {501, 502, 503, 504})
        taxpayer(nopok);
    // The size class depends on PANJANG times LEBAR, so the comments below give the areas.
    const auto object = [](const char *kdre, int panjang, int lebar) {
        return QList<QPair<QString, QVariant>>{{"KDRE", kdre}, {"PANJANG", panjang}, {"LEBAR", lebar}};
    };
    record("sptre", 4, {501, 13, 7, "O", object("T", 1, 2)}); // 2 m2
    record("sptre", 4, {502, 13, 7, "O", object("I", 4, 5)}); // 20 m2
    record("sptre", 4, {503, 13, 7, "O", object("B", 5, 5)}); // 25 m2
    record("sptre", 4, {504, 13, 7, "O", object("T", 2, 2)}); // 4 m2

    struct Case {
        const char *kind;
        const char *size;
        QList<int> expected;
        const char *cara2;
    };
    // The last case combines both filters: 501 has kind T but is Mini, 502 is Midi but has kind I,
    // which leaves 504. T and B both print as "TETAP".
    const QList<Case> cases{
        {"", "", {501, 502, 503, 504}, ""}, {"", "Mini", {501}, ""},
        {"", "Midi", {502, 504}, ""},       {"", "Maxi", {503}, ""},
        {"I", "", {502}, "INSIDENTAL"},     {"B", "", {503}, "TETAP"},
        {"T", "Midi", {504}, "TETAP"},
    };
    TFormcetakkartudata *card = openCard(true);
    ASSERT_TRUE(card);
    pick(card, "DBLookupComboBox1", "Pajak Reklame");
    type(card, "Edit13", "13");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("kind '") + c.kind + "' size '" + c.size + "'");
        // Kind and size are both set in each case, with an empty text lifting the filter of the
        // case before.
        type(card, "Edit17", c.kind);
        pick(card, "ComboBox1", c.size);
        click(card, "cxButton1");
        EXPECT_EQ(printedNopoks(), c.expected);
        EXPECT_EQ(header("CARA2"), c.cara2);
        // Advertising lists official assessments whichever kind or size is chosen.
        EXPECT_EQ(header("CARA1"), "OFFICIAL ASSESMENT");
    }
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
}

// Each case breaks one input and expects exactly one message. The print must stop before it
// replaces the report statement or opens a preview.
TEST_P(DataCardTest, RefusedPrintsSayWhyAndTouchNoQuery)
{
    taxpayer(601);
    record("sptht", 1, {601});
    // Puts one more tax kind on the list, one for which printing finds no data card.
    runSql(recordDb(), "INSERT INTO tblrek (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, NMREK)"
                       " VALUES (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 5, 0, 0, 'Pajak Mineral Bukan Logam')");
    TFormcetakkartudata *card = openCard();
    ASSERT_TRUE(card);

    struct Case {
        const char *kind;
        const char *field;
        const char *text;
        const char *message;
    };
    // The cases include a letter after a digit, values just past the range such as month 13 and
    // day 32, and values below it such as month 0 and day -1.
    const QList<Case> cases{
        {"", "Edit13", "13", "Jenis Pajak Harus di Tentukan   !!!"},
        {"Pajak Hotel", "Edit13", "1x", "Tahun Masa Pajak harus diisi angka 0 sampai 99."},
        {"Pajak Hotel", "Edit14", "13", "Bulan Masa Pajak harus diisi angka 1 sampai 12."},
        {"Pajak Hotel", "Edit15", "32", "Tanggal Masa Pajak harus diisi angka 1 sampai 31."},
        {"Pajak Hotel", "thetahun", "a1", "Tahun Tgl.Entry SPT harus diisi angka 0 sampai 99."},
        {"Pajak Hotel", "bletahun", "0", "Bulan Tgl.Entry SPT harus diisi angka 1 sampai 12."},
        {"Pajak Hotel", "hretahun", "-1", "Tanggal Tgl.Entry SPT harus diisi angka 1 sampai 31."},
        {"Pajak Mineral Bukan Logam", "Edit13", "13", "Data Tidak Ditemukan...!!!"},
    };
    // A marker statement that no print would build. If it is still in place after the click, the
    // query was not touched.
    const QString untouched = QStringLiteral("SELECT NOPOK FROM wpr");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        // All six fields are emptied first, or the bad text of the previous case would be refused
        // again in place of the new one.
        for (const char *field : {"Edit13", "Edit14", "Edit15", "thetahun", "bletahun", "hretahun"})
            type(card, field, "");
        pick(card, "DBLookupComboBox1", c.kind);
        type(card, c.field, c.text);
        // Set again for each case, so one case that replaces the statement does not fail those
        // after it.
        mainReports().ZQreport->setSql(untouched);
        script.shown.clear();
        click(card, "cxButton1");
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(mainReports().ZQreport->sql(), untouched);
        EXPECT_FALSE(previewGrid());
    }

    // a statement that finds nothing: the message, and no preview
    pick(card, "DBLookupComboBox1", "Pajak Hotel");
    // A valid year without records: this time the statement does run, unlike in the cases above.
    type(card, "Edit13", "14");
    script.shown.clear();
    click(card, "cxButton1");
    EXPECT_EQ(script.texts(), QStringList{"Hasil Pencarian Tidak Ditemukan"});
    EXPECT_EQ(header("tahun"), "2014") << "the header is built before the rows are counted";
    EXPECT_FALSE(previewGrid());
}

TEST_P(DataCardTest, PrintKecilWritesTheSameRowsToTheDotMatrixFileAndClosesTheWindow)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    for (int nopok : {701, 702, 703})
        taxpayer(nopok);
    // The free text of the advertisement is looked for in the file further down.
    record("sptre", 4, {701, 13, 7, "O", {{"KTRE1", "TOKO SEJAHTERA"}}});
    record("sptre", 4, {702, 13, 7, "S"}); // advertising lists official assessments only
    record("sptre", 4, {703, 13, 8, "O"});

    TFormcetakkartudata *card = openCard(true);
    ASSERT_TRUE(card);
    pick(card, "DBLookupComboBox1", "Pajak Reklame");
    type(card, "Edit13", "13");
    type(card, "Edit14", "7");
    // "btreset" is the small print button. It writes to a file and opens no preview.
    click(card, "btreset");

    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
    // Record 702 drops out by its method and 703 by its month, so each rule has one record that
    // fails it alone.
    EXPECT_EQ(printedNopoks(), QList<int>{701});
    EXPECT_EQ(loginState().NamaTemplate, "DAFTAR KARTU DATA PAJAK REKLAME.fr3");
    QFile file(QDir(loginState().folderOutfile()).filePath("nota.prn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so printer control codes in the file cannot
    // upset the decoding.
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.contains("DAFTAR KARTU DATA Pajak Reklame"));
    EXPECT_TRUE(text.contains("USAHA 701"));
    EXPECT_TRUE(text.contains("TOKO SEJAHTERA"));
    // the period as far as the record has one and the return date, each
    // whole on the record's line, never the stored day/month/two-digit year
    const QString line = text.section(QStringLiteral("USAHA 701"), 1).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(line.contains(" Juli 2013 ")) << line.toStdString();
    EXPECT_TRUE(line.contains(" 10/08/2013")) << line.toStdString();
    EXPECT_FALSE(text.contains("USAHA 702"));
    EXPECT_FALSE(text.contains("USAHA 703"));
    // The status line names the file, which tells the operator where the print went.
    EXPECT_TRUE(status().contains("nota.prn"));
    EXPECT_FALSE(previewGrid());
    // The card closes itself after this print. Its deferred deletion has to be delivered before
    // the search for the form can fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FindForm("Formcetakkartudata"));
}

TEST_P(DataCardTest, MenuEntriesSwitchTheKindListsAndTheListsFollowTheChosenKind)
{
    TFormcetakkartudata *card = openCard(true); // "Menu Kartu Data" > "Pajak Reklame"
    ASSERT_TRUE(card);
    // These pointers stay valid throughout, because the later menu entries reuse the same card and
    // refill its lists.
    auto *kinds = child<QComboBox>(card, "DBLookupComboBox1");
    auto *subKinds = child<QComboBox>(card, "DBLookupComboBox2");
    // An empty first entry and the advertising kind.
    EXPECT_EQ(kinds->count(), 2);
    EXPECT_EQ(kinds->itemText(1), "Pajak Reklame");
    EXPECT_TRUE(child<QPushButton>(card, "btreset")->isEnabled());
    // isHidden() looks at the field's own flag, so the result does not depend on whether the
    // window around it is shown.
    EXPECT_FALSE(child<QLineEdit>(card, "Edit17")->isHidden());
    pick(card, "DBLookupComboBox1", "Pajak Reklame");
    // Sub-kinds are loaded for the chosen kind, here advertising, with the text of the entry
    // starting with its number.
    EXPECT_GE(subKinds->findText("62|Reklame Papan, Billboard dan Videotron"), 0);

    main->chooseEntry("dxBarButton172"); // "Daftar Kartu Data" > "Pajak Reklame"
    EXPECT_EQ(FindForm("Formcetakkartudata"), card);
    EXPECT_EQ(kinds->currentText(), "Pajak Reklame") << "the chosen kind survives a new statement";

    ASSERT_EQ(openCard(), card); // "Menu Kartu Data" > "Pajak Non Reklame"
    // The chosen kind is missing from the new list, so the choice falls back to the empty first
    // entry.
    EXPECT_EQ(kinds->currentIndex(), 0) << "advertising is no longer offered";
    EXPECT_EQ(kinds->findText("Pajak Reklame"), -1);
    // The small print and the advertising kind field belong to advertising, so they go away
    // together with that kind.
    EXPECT_FALSE(child<QPushButton>(card, "btreset")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(card, "Edit17")->isHidden());
    pick(card, "DBLookupComboBox1", "Pajak Restoran");
    EXPECT_GE(subKinds->findText("Rumah Makan"), 0);
    // A sub-kind of hotels must be gone, which shows that the list was replaced and not added to.
    EXPECT_EQ(subKinds->findText("Hotel Bintang Lima"), -1);
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
}

// TEST_P bodies run only through an instantiation, so this line is what makes the tests above run
// on each engine.
INSTANTIATE_ON_ENGINES(DataCardTest);
