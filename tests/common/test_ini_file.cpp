/*
 * Exercises reading and writing single values in INI files, always on real files in a temporary
 * folder that disappears with the test. Files with known content are laid down byte by byte,
 * changed through WriteIni, then checked both through ReadIni and by looking at the raw bytes or
 * permissions. That way the tests also catch damage to neighbouring lines, which reading one value
 * back would not show.
 */
#include "common/ini_file.h"
#include "common/text_routines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file is closed, and so fully written, when `f` goes out of scope on return. The name is
// fixed: a second call with the same folder replaces the first file.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("conf.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

} // namespace

// Read alike whether or not the editor that saved the file put a UTF-8
// byte-order mark before its first section; a value written keeps the mark.
TEST(ReadIni, GivesTheDefaultWhenAnythingIsMissingOrEmpty)
{
    // The whole set of checks runs once per form of the file, each time in a new folder, since the
    // write at the end changes the file.
    for (const QByteArray &head : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(head.isEmpty() ? "no mark" : "byte-order mark");
        QTemporaryDir dir;
        const QString path = writeFile(dir, head + "[koneksi]\r\npath=D:\\Data\r\nempty=\r\n[batas]\r\nterima=1\r\n");
        struct Case {
            const char *section, *key, *expected;
        };
        // A key that is present with nothing after the "=" gives the default, just like a missing
        // key or section.
        const Case cases[] = {
            {"koneksi", "path", "D:\\Data"}, {"KONEKSI", "PATH", "D:\\Data"}, // Windows INI files ignore letter case
            {"koneksi", "empty", "dflt"},    {"koneksi", "nokey", "dflt"},    {"nosection", "path", "dflt"},
            {"batas", "terima", "1"},        {"batas", "path", "dflt"}, // keys belong to their own section
        };
        for (const Case &c : cases)
            EXPECT_EQ(ReadIni(path, c.section, c.key, "dflt"), QByteArray(c.expected)) << c.section << "/" << c.key;
        EXPECT_TRUE(IniHasSection(path, "koneksi"));
        EXPECT_EQ(ReadIni(dir.filePath("missing.ini"), "koneksi", "path", "dflt"), "dflt");

        ASSERT_TRUE(WriteIni(path, "koneksi", "path", "E:\\Baru"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The new value takes the place of the old line, with the mark still in front and the CRLF
        // line ends kept.
        EXPECT_TRUE(f.readAll().startsWith(head + "[koneksi]\r\npath=E:\\Baru\r\n"));
    }
}

TEST(WriteIni, KeepsScrambledBytesAndOtherLines)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "; comment\r\n[koneksi]\r\npath=D:\\Data\r\n\r\n[batas]\r\nterima=1\r\n");
    // Inverting twice gives the text back, so the comparison below holds only if the file returns
    // every byte unchanged.
    const QByteArray secret = InvertText("p@ss wörd=x;[y]");
    ASSERT_TRUE(WriteIni(path, "koneksi", "password", secret));
    ASSERT_TRUE(WriteIni(path, "koneksi", "path", "E:\\Baru"));
    // Neither the section nor the key exists yet; both are created.
    ASSERT_TRUE(WriteIni(path, "lain", "kunci", "nilai"));

    EXPECT_EQ(InvertText(ReadIni(path, "koneksi", "password")), "p@ss wörd=x;[y]");
    EXPECT_EQ(ReadIni(path, "koneksi", "path"), "E:\\Baru");
    EXPECT_EQ(ReadIni(path, "batas", "terima"), "1");
    EXPECT_EQ(ReadIni(path, "lain", "kunci"), "nilai");

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_TRUE(all.startsWith("; comment\r\n[koneksi]\r\n"));
    // The second value replaced the line; an added one would leave two.
    EXPECT_EQ(all.count("path="), 1);
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST(WriteIni, CreatesTheFileAndRefusesWhatCannotSurvive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    EXPECT_TRUE(WriteIni(path, "koneksi", "hostname", InvertText("localhost")));
    EXPECT_EQ(InvertText(ReadIni(path, "koneksi", "hostname")), "localhost");

    // bytes 0xF5, 0xF2 and 0xFF invert to a line feed, a carriage return and NUL
    for (const QByteArray &bad :
         {QByteArray("a\nb"), QByteArray("a\rb"), QByteArray("a\0b", 3), QByteArray(" lead"), QByteArray("trail\t")}) {
        // A line break would split the value over two lines. The value with NUL is built with its
        // length, because the constructor would otherwise stop at the NUL and pass a plain "a".
        EXPECT_FALSE(WriteIni(path, "koneksi", "password", bad));
    }
    // No refused write may leave a key behind, so the default comes back.
    EXPECT_EQ(ReadIni(path, "koneksi", "password", "none"), "none");
}

TEST(WriteIni, ReportsAnUnwritableFile)
{
    QTemporaryDir dir;
    // Missing parent folders are not created; the write returns false.
    EXPECT_FALSE(WriteIni(dir.filePath("no/such/folder/conf.ini"), "koneksi", "path", "x"));
    // a folder where the file should be
    QDir(dir.path()).mkdir(QStringLiteral("conf.ini"));
    EXPECT_FALSE(WriteIni(dir.filePath("conf.ini"), "koneksi", "path", "x"));
}

TEST(WriteIni, LeavesTheFileReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    // Qt also reports the rights of the current user in separate bits; masking them out lets the
    // comparison with the owner's rights be exact.
    const auto all = QFileDevice::Permissions(0x7077); // owner, group, others (not the "user" view)
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString created = dir.filePath("conf.ini");
    ASSERT_TRUE(WriteIni(created, "koneksi", "protocol", "sqlite"));
    EXPECT_EQ(QFile::permissions(created) & all, ownerOnly);

    // one written by hand for everyone to read
    const QString handMade = dir.filePath("lama.ini");
    QFile f(handMade);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[koneksi]\r\nprotocol=sqlite\r\n");
    // Closing writes out the buffered bytes before WriteIni reads the file.
    f.close();
    // Set explicitly, since the rights a new file starts with depend on the system's settings.
    ASSERT_TRUE(QFile::setPermissions(handMade, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(WriteIni(handMade, "koneksi", "path", "DataAplikasi"));
    // Changing one value also takes the reading rights from group and others, while the protocol
    // line stays as it was.
    EXPECT_EQ(QFile::permissions(handMade) & all, ownerOnly);
    EXPECT_EQ(ReadIni(handMade, "koneksi", "protocol"), "sqlite");
}
