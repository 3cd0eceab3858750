/*
 * Checks the account number field from the office's setting to the parsed parts: the prefix read
 * from conf.ini goes into an input mask, a real QLineEdit takes typed digits under that mask, and
 * the displayed text is parsed back into numbers.
 */
#include "common/ini_file.h"
#include "payments/account_text.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(AccountMask, TheOfficesPrefixComesFromConfIniAndHeadsEveryMask)
{
    QTemporaryDir dir;
    const QString conf = QDir(dir.path()).filePath("conf.ini");
    EXPECT_EQ(officeAccountPrefix(conf), "1-20- 1-20-26-0-0-"); // not set by the office
    ASSERT_TRUE(WriteIni(conf, "kantor", "rekeningorganisasi", "2-09- 9-01"));
    const QString prefix = officeAccountPrefix(conf);
    EXPECT_EQ(prefix, "2-09- 9-01");

    const struct {
        AccountMask mask;
        // In a Qt input mask 0 and 9 stand for digits to type, so those of the prefix are escaped
        // and only the bare 9s stay open. The space after the semicolon is the blank character.
        const char *inputMask;
        int typedFromEnd; // where the first open digit stands, counted from the end
        const char *typed;
        const char *shown;
        int pad, pjk, ayt, jen;
    } cases[] = {
        {AccountMask::KindAndSubKind, "2-\\0\\9- \\9-\\014-1-1-99-99; ", 5, "0702", "2-09- 9-014-1-1-07-02", 1, 1, 7,
         2},
        {AccountMask::TaxAndKind, "2-\\0\\9- \\9-\\014-1-9-99-99; ", 7, "42300", "2-09- 9-014-1-4-23-00", 1, 4, 23, 0},
        {AccountMask::RevenueTaxAndKind, "2-\\0\\9- \\9-\\014-9-9-99-99; ", 9, "140601", "2-09- 9-014-1-4-06-01", 1, 4,
         6, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inputMask);
        EXPECT_EQ(accountInputMask(prefix, c.mask), QString::fromLatin1(c.inputMask));
        QLineEdit field;
        field.setInputMask(accountInputMask(prefix, c.mask));
        field.setText(emptyAccountText(prefix));
        // Fails if the mask and the empty text do not line up place by place.
        EXPECT_EQ(field.displayText(), emptyAccountText(prefix));
        // With 21 characters shown and 5 from the end, typing starts at position 16; the mask
        // skips the dash, so 0702 becomes 07-02.
        field.setCursorPosition(field.displayText().size() - c.typedFromEnd);
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.displayText(), QString::fromLatin1(c.shown));
        const AccountText parts = parseAccountText(field.displayText(), c.mask);
        EXPECT_TRUE(parts.ok()) << parts.error.toStdString();
        EXPECT_EQ(QList<int>({parts.pad, parts.pjk, parts.ayt, parts.jen}), QList<int>({c.pad, c.pjk, c.ayt, c.jen}));
    }
}
