/*
 * Checks password hashing and the lookup of the data folder. The folder test works in one
 * temporary directory and builds on itself: its steps add a folder or rewrite the ini value that
 * the next expectation reads, so they cannot be reordered.
 */
#include "common/app_folders.h"
#include "common/ini_file.h"
#include "common/password_hash.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    const QString hash = hashPassword(QStringLiteral("rahasia ñ"));
    EXPECT_FALSE(hash.contains(QStringLiteral("rahasia")));
    EXPECT_TRUE(verifyPassword(QStringLiteral("rahasia ñ"), hash));
    EXPECT_FALSE(verifyPassword(QStringLiteral("rahasia"), hash));
    EXPECT_FALSE(verifyPassword(QString(), hash));
    EXPECT_NE(hashPassword(QStringLiteral("rahasia ñ")), hash); // salted
    // a plain-text password left in the table never matches itself
    EXPECT_FALSE(verifyPassword(QStringLiteral("qelm"), QStringLiteral("qelm")));
    EXPECT_FALSE(verifyPassword(QStringLiteral("x"), QString()));
}

TEST(AppFolders, DataFolderFromConfIniOrTheDefaultFoundInAnyLetterCase)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    EXPECT_EQ(dataFolder(home), QDir(home).filePath("Dataaplikasi"));
    QDir(home).mkdir("DataAplikasi");
    EXPECT_EQ(dataFolder(home), QDir(home).filePath("DataAplikasi"));

    ASSERT_TRUE(WriteIni(confIniPath(home), "koneksi", "path", ""));
    EXPECT_EQ(dataFolder(home), QDir(home).filePath("DataAplikasi"));
    // Backslashes separate folders, the last one is dropped, and the parts match the disk in any
    // letter case, so the result is Data/DataAplikasi.
    ASSERT_TRUE(WriteIni(confIniPath(home), "koneksi", "path", "data\\dataaplikasi\\"));
    QDir(home).mkpath("Data/DataAplikasi");
    EXPECT_EQ(dataFolder(home), QDir(home).filePath("Data/DataAplikasi"));
    // An absolute path is returned as written, not joined to the home folder.
    ASSERT_TRUE(WriteIni(confIniPath(home), "koneksi", "path", "/srv/kantor/DataAplikasi"));
    EXPECT_EQ(dataFolder(home), QStringLiteral("/srv/kantor/DataAplikasi"));
}
