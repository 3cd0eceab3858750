/*
 * Pins small text and date helpers: zero padding, byte inversion, the table name of a tax kind,
 * and dates kept as a two-digit year, month and day. Joining and splitting dates are tested as
 * inverses within the years that two digits can hold.
 */
#include "common/date_triple.h"
#include "common/tax_kind.h"
#include "common/text_routines.h"

#include <gtest/gtest.h>

// The width is a minimum: "123" stays whole at width 2, and a width of 0 or -3 adds nothing.
TEST(ZeroPad, FillsButNeverShortens)
{
    struct Case {
        const char *text;
        int width;
        const char *expected;
    };
    const Case cases[] = {
        {"7", 2, "07"}, {"123", 2, "123"},    {"", 2, "00"},   {"5", 0, "5"},
        {"5", -3, "5"}, {"42", 7, "0000042"}, {"12", 2, "12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZeroPad(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.expected))
            << c.text << " to " << c.width;
}

// A byte b becomes 255 - b, so "a", which is 97, becomes 158. Inverting twice must give back all
// 256 byte values, the zero byte included.
TEST(InvertText, ComplementsEveryByteAndRoundTrips)
{
    const QByteArray abc = InvertText("abc");
    ASSERT_EQ(abc.size(), 3);
    EXPECT_EQ(static_cast<unsigned char>(abc[0]), 158);
    EXPECT_EQ(static_cast<unsigned char>(abc[1]), 157);
    EXPECT_EQ(static_cast<unsigned char>(abc[2]), 156);

    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(InvertText(InvertText(all)), all);
    EXPECT_EQ(InvertText(QByteArray()), QByteArray());
}

// Kinds are matched as exact text, so "01" and " 1" find no table although "1" does.
TEST(TabelPajak, MapsEveryKindAndNothingElse)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1", "sptht"}, {"2", "sptrm"},  {"3", "spthi"},    {"4", "sptre"}, {"7", "sptpk"}, {"8", "sptibt"},
        {"9", "sptbr"}, {"11", "spttb"}, {"23", "sptaset"}, {"5", ""},      {"6", ""},      {"10", ""},
        {"01", ""},     {" 1", ""},      {"", ""},          {"abc", ""},
    };
    for (const auto &[ayt, table] : cases) {
        EXPECT_EQ(TabelPajak(QString::fromLatin1(ayt)), QString::fromLatin1(table)) << ayt;
        if (*table) {
            EXPECT_TRUE(isTaxTable(QString::fromLatin1(table)));
        }
    }
    // Nine is the number of rows above with a table name; a new kind changes both.
    EXPECT_EQ(taxKindsWithTable().size(), 9);
    EXPECT_FALSE(isTaxTable(QStringLiteral("wpr")));
}

// The arguments run year, month, day, and the year counts from 2000: 15, 3, 5 is 5 March 2015,
// written day first in the text form.
TEST(GabungTanggal, JoinsTriples)
{
    EXPECT_EQ(GabungTanggalText("15", "3", "5"), QStringLiteral("05/03/2015"));
    EXPECT_EQ(GabungTanggal(15, 3, 5), QDate(2015, 3, 5));
    EXPECT_EQ(GabungTanggal(QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("5")), QDate(2015, 3, 5));
    EXPECT_EQ(GabungTanggal(DateTriple{0, 1, 1}), QDate(2000, 1, 1));
    EXPECT_EQ(GabungTanggal(99, 12, 31), QDate(2099, 12, 31));
    EXPECT_EQ(GabungTanggal(24, 2, 29), QDate(2024, 2, 29));
    // impossible or empty triples give no date
    EXPECT_FALSE(GabungTanggal(23, 2, 29).isValid());
    EXPECT_FALSE(GabungTanggal(15, 13, 1).isValid());
    EXPECT_FALSE(GabungTanggal(QVariant(), QVariant(), QVariant()).isValid());
    EXPECT_FALSE(GabungTanggal(QStringLiteral("1x"), 3, 5).isValid());
}

// Years 2000 to 2099 fit the two digits. 1999 and 2100 are refused, since they would otherwise
// come back as another century's date.
TEST(GabungTanggal, SplitsDatesAndRefusesUnstorableYears)
{
    EXPECT_EQ(PecahTanggal(QDate(2015, 3, 5)), (DateTriple{15, 3, 5}));
    EXPECT_EQ(PecahTanggal(QDate(2000, 12, 31)), (DateTriple{0, 12, 31}));
    EXPECT_FALSE(PecahTanggal(QDate(1999, 12, 31)));
    EXPECT_FALSE(PecahTanggal(QDate(2100, 1, 1)));
    EXPECT_FALSE(PecahTanggal(QDate()));
    const QDate d(2026, 12, 14);
    EXPECT_EQ(GabungTanggal(*PecahTanggal(d)), d);
}
