// The prints of the issuing grid: template names, header values, the
// selection of issued records and the words of every row, rendered through
// the shipped templates.
#include "assessment/issuing_prints.h"
#include "common/terbilang.h"
#include "db/dataset.h"
#include "document_texts.h"
#include "issuing_fixture.h"
#include "report/report_engine.h"
#include "shell/main_reports.h"
#include "shipped_templates.h"

#include <QTemporaryDir>

using namespace issuing_fixture;

namespace {

// Pairs a table, print and kind letter with the template name they must give. The strings stay
// plain C strings and are wrapped in QLatin1String only where they are compared.
struct TemplateCase {
    const char *table;
    IssuingPrint print;
    const char *kind;
    const char *templateName;
};

// The letter of sptre is tried with four kinds: "T" and "t" both give skpd_reklame.fr3, so case
// does not matter, while "I" and an empty kind both give skpd_reklame_insidental.fr3. The note of
// sptre is expected under its "tetap" name even for kind "I".
const TemplateCase kTemplateCases[] = {
    {"spthi", IssuingPrint::Daftar, "O", "daftar skpd pjk Hiburan.fr3"},
    {"spthi", IssuingPrint::Nota, "O", "nota perhitungan pjk Hiburan.fr3"},
    {"spthi", IssuingPrint::Skpd, "O", "skpd_hiburan.fr3"},
    {"sptibt", IssuingPrint::Daftar, "", "daftar skpd pjk ABT.fr3"},
    {"sptibt", IssuingPrint::Nota, "", "nota perhitungan pjk ABT.fr3"},
    {"sptibt", IssuingPrint::Skpd, "", "skpd_air.fr3"},
    {"sptre", IssuingPrint::Daftar, "T", "daftar skpd pjk Reklame.fr3"},
    {"sptre", IssuingPrint::Nota, "I", "nota perhitungan pjk reklame tetap.fr3"},
    {"sptre", IssuingPrint::Skpd, "T", "skpd_reklame.fr3"},
    {"sptre", IssuingPrint::Skpd, "t", "skpd_reklame.fr3"},
    {"sptre", IssuingPrint::Skpd, "I", "skpd_reklame_insidental.fr3"},
    {"sptre", IssuingPrint::Skpd, "", "skpd_reklame_insidental.fr3"},
};

// Builds the hand-over that the print requests are made from. The place holds an apostrophe, so a
// value pasted between SQL quotes would break the statement instead of passing unnoticed. A null
// `entryDate` stands for a run without an entry date.
IssuingHandOver handOverFor(const char *table, const QString &kind, const QString &entryDate)
{
    IssuingHandOver h;
    h.filter.table = QLatin1String(table);
    h.filter.periodYear = 2025;
    // The date and its wording are set separately and must be changed together; the TGLSKP header
    // is checked against the wording.
    h.assessedOn = QDate(2025, 3, 5);
    h.assessedOnText = QStringLiteral("05 Maret 2025");
    h.yearText = QStringLiteral("2025");
    h.entryDateText = entryDate;
    h.placeText = QStringLiteral("Jl. D'Arco");
    h.kindText = kind;
    return h;
}

// Keeps the order of the header, so comparing with a list checks the order of the fields as well
// as their names.
QStringList headerNames(const IssuingPrintRequest &request)
{
    QStringList names;
    for (const auto &field : request.header)
        names << field.first;
    return names;
}

// Takes the first field of that name. A missing name gives an invalid QVariant, whose text is
// empty, so it fails against the non-empty texts expected below instead of crashing.
QVariant headerValue(const IssuingPrintRequest &request, const QString &name)
{
    for (const auto &field : request.header)
        if (field.first == name)
            return field.second;
    return {};
}

} // namespace

TEST(IssuingPrints, EachTableAndPrintNamesItsTemplate)
{
    for (const TemplateCase &c : kTemplateCases)
        EXPECT_EQ(issuingTemplate(QLatin1String(c.table), c.print, QLatin1String(c.kind)),
                  QLatin1String(c.templateName))
            << c.table << " " << int(c.print) << " kind " << c.kind;
    // A table without issuing prints must throw rather than return an empty or default template
    // name.
    EXPECT_THROW(issuingTemplate(QStringLiteral("sptht"), IssuingPrint::Daftar, {}), DbError);
}

TEST(IssuingPrints, HeadersCarryTheRunsTextsAsValues)
{
    const IssuingHandOver entertainment = handOverFor("spthi", "u", {});
    // The last argument becomes the "bulan" header, so 3 here is expected back as "3" and 11
    // further down as "11".
    const IssuingPrintRequest nota = issuingPrintRequest(IssuingPrint::Nota, entertainment, {7}, 3);
    EXPECT_EQ(headerNames(nota), (QStringList{"TGLSPT", "tahun", "bulan", "CARA", "kdjalan"}));
    EXPECT_EQ(headerValue(nota, "TGLSPT").toString(), "00 0000 00") << "no entry date";
    EXPECT_EQ(headerValue(nota, "CARA").toString(), "u") << "the note shows the letter";
    EXPECT_EQ(headerValue(nota, "bulan").toString(), "3");
    EXPECT_EQ(headerValue(nota, "kdjalan").toString(), "Jl. D'Arco");
    EXPECT_FALSE(nota.sql.contains("D'Arco")) << "values never enter the statement";

    const IssuingHandOver withEntry = handOverFor("spthi", "u", QStringLiteral("15 Maret 2025"));
    EXPECT_EQ(headerValue(issuingPrintRequest(IssuingPrint::Nota, withEntry, {7}, 3), "TGLSPT").toString(),
              "15 Maret 2025");

    // The list and the letter share one header, which differs from the note's in two ways: the
    // date is that of the assessment, under TGLSKP, and CARA spells the letter "u" out in words.
    for (IssuingPrint print : {IssuingPrint::Daftar, IssuingPrint::Skpd}) {
        const IssuingPrintRequest r = issuingPrintRequest(print, entertainment, {7, 8}, 11);
        EXPECT_EQ(headerNames(r), (QStringList{"TGLSKP", "tahun", "bulan", "CARA", "kdjalan"}));
        EXPECT_EQ(headerValue(r, "TGLSKP").toString(), "05 Maret 2025");
        EXPECT_EQ(headerValue(r, "CARA").toString(), "Udara / Official Assesment");
        EXPECT_EQ(headerValue(r, "bulan").toString(), "11");
        EXPECT_EQ(r.ids, (QVariantList{7, 8}));
    }
}

// Adds to the database fixture a temporary folder for the templates, which QTemporaryDir removes
// with the test. The report dataset belongs to mainReports() and not to the test, so TearDown
// closes it before the base class takes its turn.
class IssuingPrintsTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        mainReports().ZQreport->close();
        DatabaseTest::TearDown();
    }
    QTemporaryDir home;
};

// Per table: two issued records and one candidate are ticked; every print
// reads only the issued ones, in the order of their numbers, with the words
// of each record beside it, and renders through its shipped template.
TEST_P(IssuingPrintsTest, PrintsReadTheIssuedTickedRecordsWithTheWordsOfEachAndRender)
{
    ASSERT_TRUE(home.isValid());
    installShippedTemplates(home.path());
    addTaxpayer(2001, "U");
    addTaxpayer(2002, "U");
    for (int sub : {0, 1}) // two sub accounts: the letter still prints once per record
        runSql(recordDb(),
               "INSERT INTO tblrek (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, NMREK) "
               "VALUES (0, 0, 0, 0, 0, 0, 0, 4, 1, 1, 3, 1, ?, ?)",
               {sub, QStringLiteral("Pajak Hiburan 'Umum'")});
    // These values equal the account columns of the two tblrek rows above, which differ only in
    // SUB, so both rows match every record that carries them.
    const QVariantMap account{{"PEND", 4}, {"PAD", 1}, {"PJK", 1}, {"AYT", 3}, {"JEN", 1}};
    for (const char *table : {"spthi", "sptibt", "sptre"}) {
        SCOPED_TRACE(table);
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        QVariantMap second = account, first = account;
        // The record with number 42 is added before the one with 41, so neither insertion order
        // nor the order of `ids` gives the expected 41, 42; only sorting by number does.
        for (const auto &[column, value] : {std::pair{"NOSKP", 42}, {"NOUSKP", 42}, {"BUSPT", 2500}})
            second.insert(column, value);
        for (const auto &[column, value] : {std::pair{"NOSKP", 41}, {"NOUSKP", 41}, {"PAJAK", 1000000}})
            first.insert(column, value);
        const QList<qint64> ids{addRecord(table, 2002, 3, second), addRecord(table, 2001, 3, first),
                                addRecord(table, 2001, 4)};
        const bool advertising = QLatin1String(table) == QLatin1String("sptre");
        // The first record's tax is set to 1000000. The second keeps the fixture's 102002 and has
        // 2500 in BUSPT: spthi and sptibt must word the sum, 104502, while sptre must word 102002
        // alone.
        const QStringList words{Terbilang("1000000"), Terbilang(advertising ? "102002" : "104502")};
        for (IssuingPrint print : {IssuingPrint::Daftar, IssuingPrint::Nota, IssuingPrint::Skpd}) {
            SCOPED_TRACE(int(print));
            // Month 4 goes to the header only: both issued records are of month 3 and still print,
            // and the candidate of month 4 does not.
            const IssuingPrintRequest request = issuingPrintRequest(
                print, handOverFor(table, "T", QStringLiteral("15 Maret 2025")), ids, 4);
            // Fills the rows and the words held by mainReports() and returns the template name, so
            // everything read below depends on this call.
            const QString templateName = prepareIssuingPrint(request, QLatin1String(table));
            EXPECT_EQ(templateName, issuingTemplate(QLatin1String(table), print, "T"));

            Dataset &rows = *mainReports().ZQreport;
            ASSERT_EQ(rows.rowCount(), 2) << "the candidate has no number and does not print";
            EXPECT_EQ(rows.value(0, "NOUSKP1").toInt(), 41);
            EXPECT_EQ(rows.value(1, "NOUSKP1").toInt(), 42);
            EXPECT_EQ(rows.value(0, "BNAMA").toString(), "USAHA 2001") << "the taxpayer's columns";
            // Only the letter's rows carry the account name. With two matching sub accounts, a
            // plain join would give four rows here instead of two.
            EXPECT_EQ(rows.hasField("NMREK"), print == IssuingPrint::Skpd);
            if (print == IssuingPrint::Skpd) {
                EXPECT_EQ(rows.value(1, "NMREK").toString(), "Pajak Hiburan 'Umum'");
            }
            // Column 0 holds the words and column 1 the record's number. The number must agree
            // with the main row at the same position, or a record would print another one's words.
            QAbstractItemModel *wordRows = mainReports().ZQvreport2();
            ASSERT_EQ(wordRows->rowCount(), 2);
            for (int r = 0; r < 2; ++r) {
                EXPECT_EQ(wordRows->index(r, 0).data().toString(), words[r]);
                EXPECT_EQ(wordRows->index(r, 1).data().toInt(), rows.value(r, "NOUSKP1").toInt());
            }

            // Renders from the same bindings that were just filled. `report.document` is
            // dereferenced below, so the ASSERT on ok() has to stop the test first.
            const PreparedReport report = prepareReport(home.path(), templateName, mainReports().bindings());
            ASSERT_TRUE(report.ok()) << report.error.toStdString();
            EXPECT_FALSE(report.templateMissing);
            const QStringList texts = documentTexts(*report.document);
            EXPECT_TRUE(texts.contains("Jl. D'Arco"));
            EXPECT_TRUE(texts.contains("USAHA 2002"));
            if (print != IssuingPrint::Daftar) {
                // indexOf gives -1 for a missing text. The first check rules that out for the
                // first record, and since the second position must be greater, it cannot be -1
                // either.
                const qsizetype first = texts.indexOf(words[0] + " Rupiah");
                const qsizetype second = texts.indexOf(words[1] + " Rupiah");
                EXPECT_GE(first, 0) << texts.join('|').toStdString();
                EXPECT_GT(second, first) << "each record's own words follow it";
            }
        }
    }
}

// gtest runs a TEST_P body only for the parameters an instantiation supplies, so the test above
// depends on this line to run at all.
INSTANTIATE_ON_ENGINES(IssuingPrintsTest);
