/*
 * Pins down the behaviour of Decimal, a number kept to six decimals: how it rounds, calculates,
 * refuses what does not fit, reads and writes two number styles, and takes values from the
 * database. Most checks build their inputs from text through D() and compare the result as text,
 * so that a wrong digit shows. The tests share no state and may run in any order.
 */
#include "common/decimal.h"

#include <gtest/gtest.h>

namespace {

// A text that does not parse is reported as a failure and replaced by zero, so the test runs on
// instead of ending in an exception.
Decimal D(const char *text)
{
    const auto d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

} // namespace

TEST(Decimal, RoundsToRupiahHalfToEven)
{
    // An exact half goes to the even neighbour: 12345.5 gives 12346 but 12344.5 gives 12344, and
    // 0.5 gives 0. Anything past the half, such as 12344.51, goes up as usual.
    const std::pair<const char *, const char *> cases[] = {
        {"12345.5", "12346"},  {"12344.5", "12344"},   {"12344.51", "12345"},
        {"12344.49", "12344"}, {"-12345.5", "-12346"}, {"-12344.5", "-12344"},
        {"0.5", "0"},          {"1.5", "2"},           {"7", "7"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(D(in).roundedToRupiah().toString(), QString::fromLatin1(out)) << in;
    // Half to even would give 2 here; HalfUp gives 3. Down simply cuts off, so 2.59 becomes 2.5.
    EXPECT_EQ(D("2.5").rounded(0, Decimal::Rounding::HalfUp).toString(), "3");
    EXPECT_EQ(D("2.59").rounded(1, Decimal::Rounding::Down).toString(), "2.5");
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ(Decimal(90) * D("0.35"), D("31.5"));
    EXPECT_EQ((Decimal(90) * Decimal(35) / Decimal(100)).toString(), "31.5");
    EXPECT_EQ((D("0.1") + D("0.2")).toString(), "0.3");
    EXPECT_EQ((D("1000000") * D("0.02") * Decimal(3)).toString(), "60000");
    // Quotients are rounded to the sixth decimal, not cut: two thirds ends in 7.
    EXPECT_EQ((Decimal(1) / Decimal(3)).toString(), "0.333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).toString(), "0.666667");
    EXPECT_EQ((D("5") - D("7.25")).toString(), "-2.25");
    // Trailing zeros play no part in equality.
    EXPECT_TRUE(D("1.10") == D("1.1"));
    EXPECT_LT(D("-1"), D("0.000001"));
    EXPECT_THROW(Decimal(1) / Decimal(), std::domain_error);
}

TEST(Decimal, OverflowIsRefusedNotWrapped)
{
    // Near the top of the range: the value itself parses, but its double is already refused.
    const Decimal huge = D("9000000000000000000000000");
    EXPECT_THROW(huge * huge, DecimalOverflow);
    EXPECT_THROW(huge + huge, DecimalOverflow);
    EXPECT_THROW(huge * Decimal(100), DecimalOverflow);
    EXPECT_FALSE(Decimal::parse(QStringLiteral("99999999999999999999999999999")));
    EXPECT_THROW(huge.toLongLong(), DecimalOverflow);
    EXPECT_EQ(huge.toString(), "9000000000000000000000000") << "past 64 bits, every digit written";
    // Conversion to a whole number drops the fraction: .99 does not round up.
    EXPECT_EQ(D("123456789012.99").toLongLong(), 123456789012LL);
}

// The same characters mean different things by locale: in Indonesian style the dot groups
// thousands and the comma starts the decimals, so "-12.000" is minus twelve thousand.
TEST(Decimal, ParsesInBothLocales)
{
    const QLocale id = Decimal::indonesian();
    struct Case {
        const char *text;
        bool indonesian;
        const char *value;
    };
    // Digits past the sixth decimal round half to even: 0.0000005 falls to 0, 0.0000015 rises to
    // 0.000002, and 0.00000250001 lies just over the half and rises to 0.000003.
    const Case good[] = {
        {"1.234.567,50", true, "1234567.5"},
        {"1234567,5", true, "1234567.5"},
        {"-12.000", true, "-12000"},
        {"0,35", true, "0.35"},
        {" 90 ", true, "90"},
        {"1,234,567.50", false, "1234567.5"},
        {"1234567.50", false, "1234567.5"},
        {"+3", false, "3"},
        {".5", false, "0.5"},
        {"0.0000005", false, "0"},
        {"0.0000015", false, "0.000002"},
        {"0.00000250001", false, "0.000003"},
    };
    for (const Case &c : good) {
        const auto d = Decimal::parse(QString::fromLatin1(c.text), c.indonesian ? id : QLocale::c());
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->toString(), QString::fromLatin1(c.value)) << c.text;
    }
    // Groups must have exactly three digits, so "1.5" is refused in Indonesian style rather than
    // read as 15. Blanks inside, exponents and digits other than 0 to 9 are refused too.
    const Case bad[] = {
        {"", true, ""},           {"12a", true, ""},       {"1.5", true, ""},    {"1,2,3", true, ""},
        {"1.23.456", true, ""},   {"1.234,5,6", true, ""}, {"--1", false, ""},   {"1e5", false, ""},
        {"12.345.67", false, ""}, {",", false, ""},        {"1 000", false, ""}, {"١٢", false, ""},
    };
    for (const Case &c : bad)
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(c.text), c.indonesian ? id : QLocale::c())) << c.text;
}

TEST(Decimal, FormatsAndConvertsDatabaseValues)
{
    const QLocale id = Decimal::indonesian();
    EXPECT_EQ(D("1234567.5").format(id, 2), "1.234.567,50");
    // Formatting rounds half to even as well: .125 becomes ,12.
    EXPECT_EQ(D("-1234567.125").format(id, 2), "-1.234.567,12");
    // The half rounds 99 up, and the carry runs through to a new thousands group.
    EXPECT_EQ(D("999.995").format(QLocale::c(), 2), "1,000.00");
    EXPECT_EQ(D("12").format(id, 0), "12");
    EXPECT_EQ(Decimal().format(id, 2), "0,00");

    EXPECT_EQ(Decimal::fromVariant(QVariant(31.5))->toString(), "31.5");
    // The sum as a double is slightly more than 0.3; the excess disappears in the rounding to six
    // decimals.
    EXPECT_EQ(Decimal::fromVariant(QVariant(0.1 + 0.2))->toString(), "0.3");
    EXPECT_EQ(Decimal::fromVariant(QVariant(123456789012.35))->toString(), "123456789012.35");
    EXPECT_EQ(Decimal::fromVariant(QVariant(qlonglong(42)))->toString(), "42");
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("7.25")))->toString(), "7.25");
    // NULL counts as zero, while text that is no number gives no value at all.
    EXPECT_TRUE(Decimal::fromVariant(QVariant())->isZero());
    EXPECT_FALSE(Decimal::fromVariant(QVariant(QStringLiteral("abc"))));
    EXPECT_EQ(Decimal::fromVariant(D("8.5").toVariant()), D("8.5"));
}

// Numeric text from a database column reads as parse() reads it, whatever its
// form: plain digits take a shorter road, the rest the general one.
TEST(Decimal, ReadsNumericTextOfDatabaseValuesAsParseDoes)
{
    // Cases apart by "|"; the empty one and those with blanks included.
    const QStringList texts = QStringLiteral("0|-0|7|007|-250000|123456789012345|1234567890123456|99999999999999999999|"
                                             "7.25|-0.000001|1.5000000|0.1234565|1.|.5|-.5|+3| 12|12 |1,234|1e3|--1||-")
                                  .split(QLatin1Char('|'));
    for (const QString &s : texts) {
        // Blank text is the one exception: parse() refuses it, but from a database it counts as
        // zero, like NULL. For malformed texts such as "--1" both sides must be without a value.
        const std::optional<Decimal> parsed = s.trimmed().isEmpty() ? Decimal() : Decimal::parse(s.trimmed());
        EXPECT_EQ(Decimal::fromVariant(QVariant(s)), parsed) << s.toStdString();
    }
}
