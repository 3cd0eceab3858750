// Reminder letters for the open placeholders of a month, through the shipped
// templates.
#include "salinspt_fixture.h"
#include "shipped_templates.h"
#include "typed_or_pasted.h"

#include "report/report_engine.h"
#include "report/report_preview.h"
#include "returns/salinspt_letters.h"
#include "shell/main_reports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Prepares May 2014 so that the list and the letters differ. 1001, 1002 and 1005 are due a letter,
// 1002 a single one for its two locations; 1003 is listed without getting one, and 1004 has filed
// and is not listed.
class SuratTeguranTest : public SalinTest {
protected:
    void SetUp() override
    {
        SalinTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this check the rows below would be written to a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Printing reads the templates from this folder, so they must be there before the first
        // letter.
        installShippedTemplates(loginState().FolderDataAplikasi);
        for (int nopok : {1001, 1002, 1003, 1004, 1005})
            addTaxpayer(nopok);
        addPlaceholder("sptht", 1001);
        addPlaceholder("sptht", 1002, 1); // two locations, one letter
        addPlaceholder("sptht", 1002, 2);
        addPlaceholder("sptht", 1003, {}, 1); // entry day 1: listed, but no letter
        addReturn("sptht", 1004);             // filed
        addPlaceholder("sptht", 1005);
    }

    // The shipped templates, copied into the data folder as the run script does.
    void typeLetterNumber(const QString &number)
    {
        auto *edit = child<QLineEdit>("cxMaskEdit1");
        edit->clear();
        QTest::keyClicks(edit, number);
    }

    // The preview the last print opened, taken out of the window.
    std::unique_ptr<ReportPreview> takePreview()
    {
        // Previews are children of the window. The caller owns the returned one, and deleting it
        // also removes it from its parent, so a later search does not find it. With no preview the
        // result is null, which the tests check before using it.
        const QList<ReportPreview *> previews = window->findChildren<ReportPreview *>();
        EXPECT_EQ(previews.size(), 1);
        return std::unique_ptr<ReportPreview>(previews.isEmpty() ? nullptr : previews.first());
    }

    // The texts of each page, one string a page.
    static QStringList pages(const ReportDocument &document)
    {
        QStringList texts;
        for (const ReportPage &page : document.pages) {
            QStringList items;
            for (const PageItem &item : page.items)
                items << item.text;
            // The separator keeps neighbouring items apart, so a searched text cannot match across
            // the border of two items.
            texts << items.join('|');
        }
        return texts;
    }
};
INSTANTIATE_ON_ENGINES(SuratTeguranTest);

} // namespace

TEST_P(SuratTeguranTest, TickedTaxpayersGetOneLetterEach)
{
    ASSERT_NE(openFromMenu("dxBarButton233"), nullptr);
    EXPECT_EQ(window->windowTitle(), "Form Cetak Surat Teguran SPTPD");
    EXPECT_TRUE(window->letterMode());
    EXPECT_FALSE(child("btteguransemua")->isHidden());

    search("Pajak Hotel", QDate(2014, 5, 1));
    EXPECT_EQ(listedNumbers(), (QStringList{"1001", "1002", "1002", "1003", "1005"})) << "no filed return";
    // Rows 0 to 3 are 1001, both locations of 1002, and 1003. 1005 in row 4 stays unticked and
    // must get no letter.
    for (int row : {0, 1, 2, 3})
        tick(row);

    // Rows are ticked but the letter number is empty, so the message comes and no preview is
    // opened.
    child<QPushButton>("cxButton1")->click();
    EXPECT_EQ(script.texts(), QStringList{"Nomor Surat harus diisi..."});
    EXPECT_TRUE(window->findChildren<ReportPreview *>().isEmpty());

    // a number pasted longer than the box takes stays whole, and no letter prints
    script.shown.clear();
    // 51 letters is one more than the limit of 50. The number must not be cut silently, since a
    // shortened one would be printed on the letters.
    typeOrPaste(child<QLineEdit>("cxMaskEdit1"), QString(51, 'N'), true);
    EXPECT_EQ(child<QLineEdit>("cxMaskEdit1")->text(), QString(51, 'N'));
    child<QPushButton>("cxButton1")->click();
    EXPECT_EQ(script.texts(),
              QStringList{"Isian Nomor Surat terlalu panjang: paling banyak 50 huruf. Surat tidak dicetak."});
    EXPECT_TRUE(window->findChildren<ReportPreview *>().isEmpty());

    script.shown.clear();
    typeLetterNumber("973/001/TEG/2026");
    EXPECT_EQ(child<QLineEdit>("cxMaskEdit1")->text(), "973/001/TEG/2026") << "kept as typed";
    child<QPushButton>("cxButton1")->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    const std::unique_ptr<ReportPreview> preview = takePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->document().log.isEmpty()) << preview->document().log.join('\n').toStdString();
    const QStringList letters = pages(preview->document());
    // Four ticked rows give two letters: the locations of 1002 share one, and 1003 gets none
    // because of its entry day 1.
    ASSERT_EQ(letters.size(), 2);
    const QList<QPair<int, QString>> addressed{{0, "HOTEL NOMOR 1001"}, {1, "HOTEL NOMOR 1002"}};
    for (const auto &[page, name] : addressed) {
        for (const QString &text :
             {QStringLiteral("Pimpinan / Pemilik ") + name, QStringLiteral("Nomor : 973/001/TEG/2026"),
              QStringLiteral("Pajak Hotel"), QStringLiteral("Mei 2014"), QStringLiteral("SURAT TEGURAN"),
              QStringLiteral("Pranavesta, 20/06/2014")})
            EXPECT_TRUE(letters[page].contains(text)) << text.toStdString() << " on page " << page;
    }
    // a missing template would have been named in the status bar instead
    EXPECT_EQ(status(), "5 Surat teguran diproses ");
}

TEST_P(SuratTeguranTest, LettersForAllPlaceholdersOfTheMonth)
{
    ASSERT_NE(openFromMenu("dxBarButton233"), nullptr);
    // With the number already given, the message below can come just from the missing tax kind.
    typeLetterNumber("974");
    child<QPushButton>("btteguransemua")->click();
    EXPECT_EQ(script.texts(), QStringList{"Pajak harus ditentukan...!!!"});

    script.shown.clear();
    // The kind and month are set directly and no search is run, so the letters come from these two
    // boxes and not from a list or its ticks.
    auto *kind = child<QComboBox>("lookpajak");
    kind->setCurrentIndex(kind->findText("Pajak Hotel"));
    child<QDateEdit>("date1")->setDate(QDate(2014, 5, 1));
    child<QPushButton>("btteguransemua")->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    const std::unique_ptr<ReportPreview> preview = takePreview();
    ASSERT_NE(preview, nullptr);
    const QStringList letters = pages(preview->document());
    // 1001, 1002 and 1005, in this order. 1003 is passed over for its entry day and 1004 because
    // it has filed.
    ASSERT_EQ(letters.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(letters[i].contains(QStringLiteral("HOTEL NOMOR %1").arg(QList{1001, 1002, 1005}[i])));
}

TEST_P(SuratTeguranTest, EntertainmentAndGroundwaterHaveTheirOwnLetter)
{
    struct Case {
        const char *table;
        const char *templateName;
        // A phrase found in one of the two templates, which shows that the right one was really
        // printed and not just named.
        const char *wording; // what only that letter says
    };
    const Case cases[] = {
        {"sptht", "suratteguran_nondotmatric", "wajib disampaikan paling lambat"},
        {"sptrm", "suratteguran_nondotmatric", "wajib disampaikan paling lambat"},
        {"sptpk", "suratteguran_nondotmatric", "wajib disampaikan paling lambat"},
        {"sptbr", "suratteguran_nondotmatric", "wajib disampaikan paling lambat"},
        {"spthi", "suratteguran_nondotmatric_spthi_sptibt", "dasar penetapan Surat Ketetapan"},
        {"sptibt", "suratteguran_nondotmatric_spthi_sptibt", "dasar penetapan Surat Ketetapan"},
    };
    addTaxpayer(1006);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(suratTeguranTemplate(c.table), c.templateName);
        addPlaceholder(c.table, 1006);
        // sptht already holds the placeholders from SetUp, so the number list narrows the rows to
        // 1006 and the result to one page. Rows and header must be set before prepareReport, which
        // reaches them through the bindings.
        openSuratTeguranRows(mainReports().ZQreport, c.table, QDate(2014, 5, 1), QList<qint64>{1006});
        // An invented tax name shows that the letter prints the header it is given instead of
        // deriving the name from the table.
        mainReports().setHeader(suratTeguranHeader("Pajak Uji", QDate(2014, 5, 1), "12"));
        const PreparedReport letter = prepareReport(loginState().FolderDataAplikasi, suratTeguranTemplate(c.table),
                                                    mainReports().bindings());
        // An ASSERT, because the document is dereferenced below and the text in error explains a
        // failure.
        ASSERT_TRUE(letter.ok()) << letter.error.toStdString();
        EXPECT_FALSE(letter.templateMissing);
        EXPECT_TRUE(letter.document->log.isEmpty()) << letter.document->log.join('\n').toStdString();
        const QStringList letters = pages(*letter.document);
        ASSERT_EQ(letters.size(), 1);
        EXPECT_TRUE(letters[0].contains(c.wording));
        for (const char *text : {"HOTEL NOMOR 1006", "Pajak Uji", "Mei 2014", "Nomor : 12"})
            EXPECT_TRUE(letters[0].contains(text)) << text;
    }
}
