/*
 * Pins the exact Indonesian wording of amounts, including leading, doubled and trailing blanks,
 * because whole strings are compared. Trimming a blank in the routine would break these cases.
 */
#include "common/terbilang.h"

#include <gtest/gtest.h>

// Characters other than digits are dropped before reading, so "Rp 1.500,00" is spelled as 150000
// and "abc" gives an empty text. Fifteen digits are still spelled; 1000000000000000, with sixteen,
// gives "0".
TEST(Terbilang, WordsAndBlanksOfAmounts)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0", " "},
        {"7", " Tujuh"},
        {"10", " Sepuluh"},
        {"11", " Sebelas"},
        {"15", " Lima belas"},
        {"20", " Dua puluh "},
        {"99", " Sembilan puluh Sembilan"},
        {"100", " Seratus "},
        {"115", " Seratus Lima belas"},
        {"250", " Dua ratus Lima puluh "},
        {"1000", " Seribu "},
        {"1001", " Seribu Satu"},
        {"2000", " Dua Ribu "},
        {"12500", " Dua belas Ribu Lima ratus "},
        {"100000", " Seratus  Ribu "},
        {"1000000", " Satu Juta "},
        {"1005000", " Satu Juta Lima Ribu "},
        {"999999999", " Sembilan ratus Sembilan puluh Sembilan Juta Sembilan ratus Sembilan puluh "
                      "Sembilan Ribu Sembilan ratus Sembilan puluh Sembilan"},
        {"1000000000", " Satu milyar "},
        {"2000000001", " Dua milyar Satu"},
        {"1000000000000", " Satu trilyun  "},
        {"1000000000001", " Satu trilyun  Satu"},
        {"3000005000000", " Tiga trilyun  Lima Juta "},
        {"1500000000000", " Satu trilyun Lima ratus  milyar "},
        {"999999999999999", " Sembilan ratus Sembilan puluh Sembilan trilyun Sembilan ratus Sembilan puluh Sembilan "
                            "milyar Sembilan ratus Sembilan puluh Sembilan Juta Sembilan ratus Sembilan puluh "
                            "Sembilan Ribu Sembilan ratus Sembilan puluh Sembilan"},
        {"1000000000000000", "0"},
        {"007", " Tujuh"},
        {"Rp 1.500,00", " Seratus Lima puluh  Ribu "},
        {"", ""},
        {"abc", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(Terbilang(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// Out of range, the pieces give an empty text. TerbilangBilangan has nothing for 1000000000,
// although Terbilang spells it " Satu milyar ", so the larger groups must be handled outside that
// piece.
TEST(Terbilang, PiecesKeepTheirRanges)
{
    EXPECT_EQ(HanyaAngka("a1-2.3 x"), "123");
    EXPECT_EQ(KataSatuan(0), "");
    EXPECT_EQ(KataSatuan(12), "");
    EXPECT_EQ(TerbilangBilangan(1000000000), "");
}
