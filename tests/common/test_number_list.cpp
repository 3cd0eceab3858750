/*
 * Pins how typed text turns into whole numbers, first for a single number under a limit given by
 * the caller, then for a comma-separated list that is accepted or refused as a whole. The tests
 * walk tables of inputs and stream the input into the failure message, so a broken row names
 * itself.
 */
#include "common/number_list.h"

#include <gtest/gtest.h>

// The limit itself is accepted: under kLargestDigitValue 2147483647 passes and 2147483648 gives
// nullopt, just as 100 fails under 99. Outer blanks and leading zeros do not count, so " 007 "
// gives 7, while a sign, an inner blank, a point or a hex prefix refuses the text.
TEST(ParseWholeNumber, TakesPlainDigitsWithinTheLimit)
{
    struct Case {
        const char *text;
        qint64 largest;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"12", kLargestDigitValue, 12},
        {" 007 ", kLargestDigitValue, 7},
        {"0", kLargestDigitValue, 0},
        {"2147483647", kLargestDigitValue, 2147483647},
        {"2147483648", kLargestDigitValue, std::nullopt},
        {"99999999999999999999999", kLargestDigitValue, std::nullopt}, // no overflow on the way
        {"100", 99, std::nullopt},
        {"", kLargestDigitValue, std::nullopt},
        {"  ", kLargestDigitValue, std::nullopt},
        {"-5", kLargestDigitValue, std::nullopt},
        {"+5", kLargestDigitValue, std::nullopt},
        {"1 2", kLargestDigitValue, std::nullopt},
        {"1.5", kLargestDigitValue, std::nullopt},
        {"0x10", kLargestDigitValue, std::nullopt},
        {"\u0661\u0662", kLargestDigitValue, std::nullopt}, // Arabic-Indic digits are not ours
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseWholeNumber(QString::fromUtf8(c.text), c.largest), c.expected) << '"' << c.text << '"';
}

// Repeated numbers stay, so "15,12,15" gives three items. Text that is empty or blank is a valid
// list of no numbers, not an error.
TEST(ParseNumberList, ReadsEveryItemInTheOrderTyped)
{
    struct Case {
        const char *text;
        QList<qint64> expected;
    };
    const Case cases[] = {
        {"12", {12}}, {"12,15", {12, 15}}, {"12, 15 ,3", {12, 15, 3}}, {"15,12,15", {15, 12, 15}},
        {"", {}},     {"   ", {}},
    };
    for (const Case &c : cases) {
        const NumberList list = parseNumberList(QString::fromUtf8(c.text));
        EXPECT_TRUE(list.ok()) << c.text << ": " << list.error.toStdString();
        EXPECT_EQ(list.numbers, c.expected) << c.text;
    }
}

// A semicolon does not separate, so "12;15" is one bad item. A missing item is reported with the
// whole typed text, since there is nothing of its own to quote.
TEST(ParseNumberList, RefusesTheWholeListAndNamesTheBadItem)
{
    struct Case {
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"12, 15,x",
         "\"x\" bukan nomor yang sah. Tulis nomor dengan angka saja, dipisahkan tanda koma (contoh: 12,15)"},
        {"12;15",
         "\"12;15\" bukan nomor yang sah. Tulis nomor dengan angka saja, dipisahkan tanda koma (contoh: 12,15)"},
        {"1) or (1=1",
         "\"1) or (1=1\" bukan nomor yang sah. Tulis nomor dengan angka saja, dipisahkan tanda koma (contoh: 12,15)"},
        {"12,,15", "Ada nomor yang kosong di antara tanda koma: \"12,,15\""},
        {"12,", "Ada nomor yang kosong di antara tanda koma: \"12,\""},
        {",", "Ada nomor yang kosong di antara tanda koma: \",\""},
        {"5,3000000000", "Nomor 3000000000 terlalu besar"},
    };
    for (const Case &c : cases) {
        const NumberList list = parseNumberList(QString::fromUtf8(c.text));
        EXPECT_FALSE(list.ok()) << c.text;
        EXPECT_TRUE(list.numbers.isEmpty()) << c.text << ": a refused list binds nothing";
        EXPECT_EQ(list.error, QString::fromUtf8(c.message)) << c.text;
    }
}
