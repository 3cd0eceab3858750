// The prints of the reprint grid and of the groundwater batch print:
// template names, header fields and values, what each print selects, and
// the prints rendered through the shipped templates.
#include "assessment/reprint_prints.h"
#include "common/terbilang.h"
#include "db/dataset.h"
#include "document_texts.h"
#include "report/report_engine.h"
#include "reprint_fixture.h"
#include "shell/main_reports.h"
#include "shipped_templates.h"

#include <QTemporaryDir>

using namespace reprint_fixture;

namespace {

using P = ReprintPrint;

// Builds the hand-over a search would give to the prints. The filter gets only its table and year,
// so a test that needs a kind, a month or an entry date sets it afterwards; the range text stays
// empty unless the search is by date.
ReprintHandOver handOverFor(const char *table, const QString &kind, bool byDate = false, bool batchPrint = false)
{
    ReprintHandOver h;
    h.filter.table = QLatin1String(table);
    h.filter.periodYear = 2025;
    h.yearText = QStringLiteral("2025");
    h.monthText = QStringLiteral("03");
    h.assessedOnText = QStringLiteral("05 Maret 2025");
    h.kindText = kind;
    h.byDateTemplates = byDate;
    h.batchPrint = batchPrint;
    if (byDate)
        h.rangeText = QStringLiteral("01 Maret 2025 s/d 31 Maret 2025");
    return h;
}

// Flattens the header to name=value pairs in their stored order, so that one string comparison
// checks the names, the values and the sequence together.
QString headerText(const IssuingPrintRequest &request)
{
    QStringList fields;
    for (const auto &[name, value] : request.header)
        fields << name + "=" + value.toString();
    return fields.join(QLatin1String("|"));
}

} // namespace

TEST(ReprintPrints, TemplatesFollowTheTableTheKindTheSearchAndTheBatchPrint)
{
    const struct {
        const char *table;
        P print;
        const char *kind;
        bool byDate;
        bool batchPrint;
        const char *templateName;
    } cases[] = {
        {"sptibt", P::Nota, "", false, false, "nota perhitungan pjk ABT.fr3"},
        {"sptibt", P::NotaAll, "", true, false, "nota perhitungan pjk ABT.fr3"},
        {"sptibt", P::SkpdAll, "", false, false, "skpd_air.fr3"},
        {"sptibt", P::DaftarAll, "", true, false, "daftar skpd pjk ABT.fr3"},
        {"spthi", P::Daftar, "", false, false, "daftar skpd pjk Hiburan.fr3"},
        {"spthi", P::NotaAll, "", true, false, "nota perhitungan pjk Hiburan.fr3"},
        {"spthi", P::Skpd, "", false, false, "skpd_hiburan.fr3"},
        {"sptre", P::Nota, "T", true, false, "nota perhitungan pjk reklame tetap.fr3"},
        {"sptre", P::NotaAll, "T", false, false, "nota perhitungan pjk reklame tetap.fr3"},
        {"sptre", P::NotaAll, "T", true, false, "nota perhitungan pjk reklame tetap bydate.fr3"},
        {"sptre", P::Daftar, "I", true, false, "daftar skpd pjk Reklame.fr3"},
        {"sptre", P::DaftarAll, "I", false, false, "daftar skpd pjk Reklame.fr3"},
        {"sptre", P::DaftarAll, "I", true, false, "daftar skpd pjk Reklame bydate.fr3"},
        {"sptre", P::Skpd, "t", false, false, "skpd_reklame.fr3"},
        {"sptre", P::SkpdAll, "I", true, false, "skpd_reklame_insidental.fr3"},
        {"sptre", P::Skpd, "U", false, false, "skpd_reklame_insidental.fr3"},
        {"sptibt", P::Daftar, "", false, true, "daftar mailmerge pjk ABT.fr3"},
        {"sptibt", P::NotaAll, "", false, true, "nota mailmerge pjk ABT.fr3"},
        {"sptibt", P::DaftarAll, "", false, true, "daftar mailmerge pjk ABT.fr3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reprintTemplate(c.print, handOverFor(c.table, c.kind, c.byDate, c.batchPrint)),
                  QLatin1String(c.templateName))
            << c.table << " print " << int(c.print) << " kind " << c.kind << " by date " << c.byDate;
}

// The last argument of the request, 4, is the month most headers show as bulan. The batch
// DaftarAll shows 3 instead, which matches the hand-over's month text "03". The kind letter stays
// as handed over in CARA on notes and letters, while the lists spell it out.
TEST(ReprintPrints, HeadersListTheirFieldsInOrderWithTheLabelsAsValues)
{
    const QString entry = QStringLiteral("15 Maret 2025");
    const struct {
        P print;
        bool byDate;
        bool batchPrint;
        const char *entryDate;
        const char *header;
    } cases[] = {
        {P::Nota, false, false, "", "TGLSPT=00 0000 00|tahun=2025|bulan=4|CARA=i|kdjalan="},
        {P::Nota, false, false, "e", "TGLSPT=15 Maret 2025|tahun=2025|bulan=4|CARA=i|kdjalan="},
        {P::Skpd, false, false, "", "TGLSKP=05 Maret 2025|tahun=2025|bulan=4|CARA=i|kdjalan="},
        {P::Daftar, false, false, "",
         "TGLSKP=05 Maret 2025|tahun=2025|bulan=4|CARA=Insidentil / Official Assesment|kdjalan="},
        {P::NotaAll, false, false, "", "TGLSPT=-|dateskpd=|tahun=2025|bulan=4|CARA=i|kdjalan="},
        {P::NotaAll, true, false, "e",
         "TGLSPT=15 Maret 2025|dateskpd=01 Maret 2025 s/d 31 Maret 2025|tahun=2025|bulan=4|CARA=i|kdjalan="},
        {P::SkpdAll, true, false, "", "TGLSKP=05 Maret 2025|tahun=2025|bulan=4|CARA=i|kdjalan="},
        {P::DaftarAll, true, false, "",
         "dateskpd=01 Maret 2025 s/d 31 Maret 2025|TGLSKP=05 Maret 2025|tahun=2025|bulan=4|"
         "CARA=Insidentil / Official Assesment|kdjalan="},
        {P::Daftar, false, true, "",
         "TGLSKP=05 Maret 2025|tahun=2025|bulan=4|CARA=Insidentil / Official Assesment|kdjalan="},
        {P::NotaAll, false, true, "", "TGLSPT=00 0000 00|tahun=2025|bulan=4|CARA=i|kdjalan="},
        // the batch print's list of the whole result shows the month searched
        {P::DaftarAll, false, true, "",
         "TGLSKP=05 Maret 2025|tahun=2025|bulan=3|CARA=Insidentil / Official Assesment|kdjalan="},
    };
    for (const auto &c : cases) {
        ReprintHandOver h = handOverFor("sptre", "i", c.byDate, c.batchPrint);
        h.filter.kind = QStringLiteral("I");
        // The entry date column is just a flag: a non-empty string puts the entry text into the
        // hand-over. Without it TGLSPT falls back to a placeholder, "00 0000 00" for a Nota and
        // for the batch NotaAll, but "-" for the ordinary NotaAll.
        if (*c.entryDate)
            h.entryDateText = entry;
        EXPECT_EQ(headerText(reprintPrintRequest(c.print, h, {7}, 4)), QLatin1String(c.header))
            << "print " << int(c.print) << " by date " << c.byDate << " batch " << c.batchPrint;
    }
}

TEST(ReprintPrints, RowPrintsSelectTheTickedRowIdsAndWholeResultPrintsRunTheSearchAgain)
{
    ReprintHandOver h = handOverFor("sptre", "T");
    // The apostrophe would break a statement that had this text pasted into it, and the name is
    // easy to search for in the SQL below.
    h.assessedOnText = QStringLiteral("05 Maret 2025 (D'Arco)");
    h.filter.kind = QStringLiteral("T");
    // Row prints hand over the ticked ids and no parameters, since the ids alone decide what is
    // selected. Of the three statements, the one for Skpd is the only one to mention NMREK.
    for (P print : {P::Nota, P::Daftar, P::Skpd}) {
        const IssuingPrintRequest r = reprintPrintRequest(print, h, {7, 9}, 4);
        EXPECT_EQ(r.ids, (QVariantList{7, 9}));
        EXPECT_TRUE(r.params.isEmpty());
        EXPECT_EQ(r.sql.contains("NMREK"), print == P::Skpd);
    }
    for (P print : {P::NotaAll, P::SkpdAll, P::DaftarAll}) {
        // An id is passed on purpose: a whole-result print must drop it and run the search
        // statement again, or it would print the ticked row alone.
        const IssuingPrintRequest r = reprintPrintRequest(print, h, {7}, 4);
        EXPECT_TRUE(r.ids.isEmpty());
        EXPECT_EQ(r.sql, reprintQuery(h.filter, true).sql);
        ASSERT_EQ(r.params.size(), 2); // the kind and the year
        EXPECT_EQ(r.params[0].second.toString(), "T");
        EXPECT_FALSE(r.sql.contains("D'Arco")) << "header values never enter the statement";
    }
    // A table the prints do not know is refused with an exception before any request is returned.
    h.filter.table = QStringLiteral("sptht");
    EXPECT_THROW(reprintPrintRequest(P::NotaAll, h, {}, 0), DbError);
}

// Renders against a real database. The prints fill the shared ZQreport dataset, so it is closed
// before the base fixture tears the database down. The temporary folder holds the shipped
// templates for one test.
class ReprintPrintsTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        mainReports().ZQreport->close();
        DatabaseTest::TearDown();
    }
    QTemporaryDir home;
};
INSTANTIATE_ON_ENGINES(ReprintPrintsTest);

// Two issued advertising records and one of another month: the notes of one
// ticked row print that record alone; the prints of the whole result print
// both records of the search, each with its number and its own words, under
// the by-date templates with the range in their header.
TEST_P(ReprintPrintsTest, RowAndWholeResultPrintsRenderThroughTheShippedTemplates)
{
    ASSERT_TRUE(home.isValid());
    installShippedTemplates(home.path());
    issuing_fixture::addTaxpayer(2001);
    issuing_fixture::addTaxpayer(2002);
    // The arguments after the taxpayer are the period month, the letter number and the day, month
    // and two-digit year of the assessment, so this is number 41 of 5 March 2025. The id is kept
    // for the print of a single row.
    const qint64 first = addIssued("sptre", 2001, 3, 41, 5, 3, 25, {{"KDRE", "T"}, {"PAJAK", 1000000}, {"KE", 1}});
    addIssued("sptre", 2001, 3, 42, 5, 3, 25, {{"KDRE", "T"}, {"KE", 2}});
    addIssued("sptre", 2002, 4, 43, 5, 4, 25, {{"KDRE", "T"}});

    ReprintHandOver h = handOverFor("sptre", "T", true);
    h.filter.kind = QStringLiteral("T");
    // Month 3 leaves out number 43, which lies in month 4, so the whole-result prints must give 41
    // and 42.
    h.filter.month = 3;
    const struct {
        P print;
        QList<qint64> ids;
        QList<int> numbers;
        // Amounts in words, in the order of the records. Number 42 is added without a PAJAK of its
        // own, and its words are those of 102001.
        QStringList words;
    } cases[] = {
        {P::Nota, {first}, {41}, {Terbilang("1000000")}},
        {P::NotaAll, {}, {41, 42}, {Terbilang("1000000"), Terbilang("102001")}},
        {P::DaftarAll, {}, {41, 42}, {}},
        {P::SkpdAll, {}, {41, 42}, {Terbilang("1000000"), Terbilang("102001")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.print));
        // This call fills the shared dataset and returns the template name. It has to come before
        // the report is prepared, because the bindings read the rows and header it leaves behind.
        const QString templateName = prepareIssuingPrint(reprintPrintRequest(c.print, h, c.ids, 3),
                                                         QStringLiteral("sptre"));
        Dataset &rows = *mainReports().ZQreport;
        // A fatal check, because the loop below reads rows by index and would run past the end of
        // a shorter result.
        ASSERT_EQ(rows.rowCount(), c.numbers.size());
        for (int r = 0; r < c.numbers.size(); ++r)
            EXPECT_EQ(rows.value(r, "NOUSKP1").toInt(), c.numbers[r]);

        const PreparedReport report = prepareReport(home.path(), templateName, mainReports().bindings());
        ASSERT_TRUE(report.ok()) << report.error.toStdString();
        EXPECT_FALSE(report.templateMissing) << templateName.toStdString();
        const QStringList texts = documentTexts(*report.document);
        EXPECT_TRUE(texts.contains("USAHA 2001")) << texts.join('|').toStdString();
        // SkpdAll prints the whole result too, but its header has no dateskpd field, so the range
        // must not appear there. A Nota of one row does not show it either.
        EXPECT_EQ(texts.contains("01 Maret 2025 s/d 31 Maret 2025"),
                  printsWholeResult(c.print) && c.print != P::SkpdAll);
        // Starting at -1 makes one comparison do two jobs. Words that are missing give index -1,
        // which is not greater than -1, and words found out of order give an index no greater than
        // the one before. So 1000000 has to be spelled out before 102001.
        qsizetype at = -1;
        for (const QString &words : c.words) {
            const qsizetype next = texts.indexOf(words + " Rupiah");
            EXPECT_GT(next, at) << "each record's own words follow it: " << words.toStdString();
            at = next;
        }
    }
}

TEST_P(ReprintPrintsTest, TheBatchPrintRendersItsOwnTemplates)
{
    ASSERT_TRUE(home.isValid());
    installShippedTemplates(home.path());
    issuing_fixture::addTaxpayer(2001);
    const qint64 id = addIssued("sptibt", 2001, 3, 7, 5, 3, 25, {{"BUSPT", 500}});
    // No month is set in the filter, so the whole-result prints search all of 2025; the single
    // record keeps the expected row count at one.
    const ReprintHandOver h = handOverFor("sptibt", "", false, true);
    // The same id goes to all three prints. Daftar selects by it, while the other two repeat the
    // search, and both ways must arrive at the one record.
    for (P print : {P::Daftar, P::NotaAll, P::DaftarAll}) {
        SCOPED_TRACE(int(print));
        const QString templateName = prepareIssuingPrint(reprintPrintRequest(print, h, {id}, 3), "sptibt");
        EXPECT_EQ(mainReports().ZQreport->rowCount(), 1);
        const PreparedReport report = prepareReport(home.path(), templateName, mainReports().bindings());
        ASSERT_TRUE(report.ok()) << report.error.toStdString();
        // The report can be ok and still have its template missing, so this is checked apart from
        // ok().
        EXPECT_FALSE(report.templateMissing) << templateName.toStdString();
        EXPECT_TRUE(documentTexts(*report.document).contains("USAHA 2001"));
    }
}
