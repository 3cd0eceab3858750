// The list of groundwater records not yet issued prints through the template
// the program ships, not through the default layout.
#include "assessment/assessment_windows.h"
#include "document_texts.h"
#include "issuing_fixture.h"
#include "main_window_test.h"
#include "report/report_engine.h"
#include "shell/dispatch_window.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "shipped_templates.h"

#include <QDateEdit>

using namespace issuing_fixture;

// Runs on each engine with two taxpayers, 1001 and 1002. The window under test is deleted before
// the base fixture tears down, so it does not outlive what that fixture set up.
class NotIssuedPrintTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it is checked
        // here before records are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerAssessmentWindows();
        addTaxpayer(1001);
        addTaxpayer(1002);
    }
    void TearDown() override
    {
        delete FindForm(QStringLiteral("Formdaftarblmcetak"));
        MainWindowTest::TearDown();
    }
};
INSTANTIATE_ON_ENGINES(NotIssuedPrintTest);

TEST_P(NotIssuedPrintTest, PrintsTheWaitingRecordsThroughTheShippedTemplate)
{
    QTemporaryDir dataFolder;
    ASSERT_TRUE(dataFolder.isValid());
    installShippedTemplates(dataFolder.path());
    addRecord("sptibt", 1001, 3, {{"VOLUM", 120}});
    addRecord("sptibt", 1002, 4, {{"VOLUM", 80}});
    addRecord("sptibt", 1002, 5, {{"NOUSKP", 7}}); // issued: not listed

    QWidget *list = openWorkingWindow(QStringLiteral("Formdaftarblmcetak"));
    ASSERT_NE(list, nullptr);
    drive(list);
    child<QDateEdit>("Datetahun")->setDate(QDate(2025, 1, 1));
    press("btcetak");
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();

    // Pressing the button leaves its result in the shared login state and report bindings. The
    // test renders from exactly those, with the template looked up in its own data folder.
    const PreparedReport report = prepareReport(dataFolder.path(), loginState().NamaTemplate, mainReports().bindings());
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    EXPECT_FALSE(report.templateMissing);
    EXPECT_TRUE(report.document->log.isEmpty()) << report.document->log.join('\n').toStdString();
    // The amounts check the total too: 101.001 + 101.002 = 202.003, so a third record in the sum
    // would change it.
    const QStringList texts = documentTexts(*report.document);
    for (const char *text : {"USAHA 1001", "USAHA 1002", "101.001", "101.002", "202.003"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_EQ(texts.count("USAHA 1002"), 1) << "the issued record is left out";
}
