// Finding a template in the data folder, and refusing names that are not
// plain file names.
#include "report_fixtures.h"

#include "report/report_engine.h"
#include "report/template_lookup.h"

#include "scripted_messages.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// One page, one band and one memo. The lookup tests compare only status and path, so no assertion
// depends on this content.
const QByteArray kTinyTemplate =
    "<TfrxReport><TfrxReportPage><TfrxReportTitle Height=\"20\"><TfrxMemoView Width=\"100\" "
    "Height=\"20\" Text=\"isi\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>";

TEST(TemplateLookup, FindsTheFileByExactNameExtensionOrLetterCase)
{
    QTemporaryDir dir;
    const QString path = writeTemplate(dir.path(), QStringLiteral("Laporan Buku kendali.fr3"), kTinyTemplate);
    // Exact name, name without extension, capitals, and small letters with blanks around them. All
    // four must return the path as written to disk, not as asked for, because a case-sensitive
    // file system opens only the stored spelling.
    for (const char *name :
         {"Laporan Buku kendali.fr3", "Laporan Buku kendali", "LAPORAN BUKU KENDALI.FR3", " laporan buku kendali "}) {
        const TemplateLookup found = findTemplate(dir.path(), QString::fromUtf8(name));
        EXPECT_EQ(found.status, TemplateLookup::Status::Found) << name;
        EXPECT_EQ(found.path, path) << name;
    }
}

TEST(TemplateLookup, FindsTheTemplateFolderInAnotherLetterCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Template"));
    QFile file(QDir(dir.path()).filePath(QStringLiteral("Template/omset.fr3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kTinyTemplate);
    file.close();
    EXPECT_EQ(findTemplate(dir.path(), QStringLiteral("omset.fr3")).status, TemplateLookup::Status::Found);
}

TEST(TemplateLookup, MissingFileSaysWhereItWasLookedFor)
{
    QTemporaryDir dir;
    const TemplateLookup missing = findTemplate(dir.path(), QStringLiteral("omset"));
    EXPECT_EQ(missing.status, TemplateLookup::Status::Missing);
    // A miss still fills the path: "omset" gains ".fr3" and is placed under the lower-case folder
    // name, although that folder was never created here.
    EXPECT_EQ(missing.path, QDir(dir.path()).filePath(QStringLiteral("template/omset.fr3")));
}

TEST(TemplateLookup, RefusesNamesThatLeaveTheTemplateFolder)
{
    QTemporaryDir dir;
    writeTemplate(dir.path(), QStringLiteral("x.fr3"), kTinyTemplate);
    // Blank names belong here too: they must come back as Refused, not as Missing. "x..fr3" shows
    // that two dots are refused even without a separator.
    for (const char *name : {"../x", "a/b", "a\\b", "..", "../../etc/passwd", "/etc/passwd", "template/x.fr3", "x..fr3",
                             "", "   ", "C:x.fr3"}) {
        const TemplateLookup refused = findTemplate(dir.path(), QString::fromUtf8(name));
        EXPECT_EQ(refused.status, TemplateLookup::Status::Refused) << '"' << name << '"';
        EXPECT_FALSE(refused.error.isEmpty()) << name;
    }
}

TEST(TemplateLookup, RefusedNameIsReportedAndNothingIsPrinted)
{
    // Created before both calls, so the count of one below also proves that prepareReport shows no
    // message itself; only showReport does.
    ScriptedMessages answers;
    QTemporaryDir dir;
    const PreparedReport prepared = prepareReport(dir.path(), QStringLiteral("../x"), bindings(3));
    EXPECT_FALSE(prepared.ok());
    EXPECT_FALSE(prepared.templateMissing) << "a refused name is not printed in the default layout";
    EXPECT_TRUE(prepared.error.contains(QStringLiteral("../x")));

    EXPECT_EQ(showReport(dir.path(), QStringLiteral("a/b"), bindings(3)), nullptr);
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_TRUE(answers.last().contains(QStringLiteral("a/b")));
}

TEST(TemplateLookup, DamagedTemplateFileIsReportedWithItsPath)
{
    QTemporaryDir dir;
    // Both elements are left open. The request below omits the extension, yet the error must hold
    // the full path of the file found.
    const QString path = writeTemplate(dir.path(), QStringLiteral("rusak.fr3"), "<TfrxReport><TfrxReportPage>");
    const PreparedReport prepared = prepareReport(dir.path(), QStringLiteral("rusak"), bindings(3));
    EXPECT_FALSE(prepared.ok());
    EXPECT_TRUE(prepared.error.contains(path));
}

} // namespace
