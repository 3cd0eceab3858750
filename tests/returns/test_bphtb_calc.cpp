/*
 * Checks the duty arithmetic, the tax-object number and the receipt due date as plain functions,
 * with no window and no database. The two value tables hold amounts as text: d() turns a cell into
 * an optional decimal and shown() turns results back into text, so that an absent amount and a
 * zero stay different in every comparison. Object value and duty are worked out from the same
 * BphtbInputs. The number tests follow the text through splitting, storing as integers and joining
 * back to its fixed-width form.
 */
#include "common/decimal.h"
#include "returns/bphtb_calc.h"
#include "returns/bphtb_nop.h"
#include "returns/bphtb_receipt.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A nullptr cell becomes an absent amount, which is not the same as the text "0". The result of
// the parse is dereferenced unchecked, so a table cell must be either nullptr or a valid decimal.
std::optional<Decimal> d(const char *text)
{
    if (!text)
        return std::nullopt;
    return *Decimal::parse(QString::fromLatin1(text));
}

// Comparing text lets a failure print readable amounts, with "none" where there is no value at
// all.
std::string shown(const std::optional<Decimal> &v)
{
    return v ? v->toString().toStdString() : std::string("none");
}

// ---- object value --------------------------------------------------------------

struct ObjectCase {
    const char *name;
    // A nullptr here leaves the matching field of BphtbInputs empty, like a box the operator never
    // filled.
    const char *landArea, *landValue, *buildingArea, *buildingValue;
    const char *land, *building, *total; // expected HARGAT, HARGAB, NJPBB; nullptr: none
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as ObjectCase. Without it a failure would dump the bytes of the struct.
void PrintTo(const ObjectCase &c, std::ostream *os)
{
    *os << c.name;
}

class BphtbObjectValueTable : public testing::TestWithParam<ObjectCase> {};

// A part is its area times its value, and exists only when both are given; the total adds the
// parts that exist and is itself absent when there are none. With 100 x 1500 and 40 x 2000 the
// parts are 150000 and 80000 and the total 230000.
TEST_P(BphtbObjectValueTable, PartsAreCountedOnlyWithAreaAndValue)
{
    const ObjectCase &c = GetParam();
    BphtbInputs in;
    in.landArea = d(c.landArea);
    in.landValue = d(c.landValue);
    in.buildingArea = d(c.buildingArea);
    in.buildingValue = d(c.buildingValue);
    const ::BphtbObjectValue v = bphtbObjectValue(in);
    EXPECT_EQ(shown(v.land), shown(d(c.land)));
    EXPECT_EQ(shown(v.building), shown(d(c.building)));
    EXPECT_EQ(shown(v.total), shown(d(c.total)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BphtbObjectValueTable,
    testing::Values(ObjectCase{"land and building", "100", "1500", "40", "2000", "150000", "80000", "230000"},
                    ObjectCase{"land only", "100", "1500", nullptr, nullptr, "150000", nullptr, "150000"},
                    ObjectCase{"building only", nullptr, nullptr, "40", "2000", nullptr, "80000", "80000"},
                    // a building area without its value leaves the building out
                    ObjectCase{"building incomplete", "100", "1500", "40", nullptr, "150000", nullptr, "150000"},
                    ObjectCase{"land incomplete", "100", nullptr, "40", "2000", nullptr, "80000", "80000"},
                    ObjectCase{"nothing complete", "100", nullptr, nullptr, "2000", nullptr, nullptr, nullptr},
                    // typed zeros are values
                    ObjectCase{"zero land value", "100", "0", nullptr, nullptr, "0", nullptr, "0"},
                    // nothing is rounded
                    ObjectCase{"fractions", "120.5", "1000.25", "2.5", "3.3", "120530.125", "8.25", "120538.375"}),
    [](const testing::TestParamInfo<ObjectCase> &info) {
        // GoogleTest allows only letters, digits and underscores in these names and wants them
        // unique, so "land only" becomes "land_only". Two case names that differ only in
        // punctuation would collide.
        std::string name = info.param.name;
        for (char &ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// ---- duty --------------------------------------------------------------------------

struct DutyCase {
    const char *name;
    const char *landArea, *landValue, *market;
    const char *rate, *nonTaxable, *reduction;
    // The first flag takes the market value as the base even when it is the lower one; the second
    // drops the non-taxable threshold.
    bool certificate, daily;
    // npop may be negative while duty stops at 0: a base of 150000 under a threshold of 200000
    // gives -50000 and 0.
    const char *base, *npop, *duty; // expected RPOMZ, eNPOP, PAJAK; nullptr: none
};

void PrintTo(const DutyCase &c, std::ostream *os)
{
    *os << c.name;
}

class BphtbDutyTable : public testing::TestWithParam<DutyCase> {};

// The base is the larger of object value and market value, unless the certificate flag picks the
// market value. Less the threshold, times the rate, less the reduction, it is rounded once to a
// whole amount: 150000 - 60000 = 90000, at 5 % 4500, and with a 50 % reduction 2250. Without an
// object value all three results are absent, even if a market value is given.
TEST_P(BphtbDutyTable, DutyIsOneFunctionOfItsInputs)
{
    const DutyCase &c = GetParam();
    BphtbInputs in;
    in.landArea = d(c.landArea);
    in.landValue = d(c.landValue);
    in.marketValue = d(c.market);
    // Rate and threshold are dereferenced here, so their cells may not be nullptr; the row without
    // a rate writes "0" for both.
    in.ratePercent = *d(c.rate);
    in.nonTaxable = *d(c.nonTaxable);
    in.reductionPercent = d(c.reduction);
    in.withCertificate = c.certificate;
    in.daily = c.daily;
    const BphtbDuty duty = bphtbDuty(in);
    EXPECT_EQ(shown(duty.base), shown(d(c.base)));
    EXPECT_EQ(shown(duty.npop), shown(d(c.npop)));
    EXPECT_EQ(shown(duty.duty), shown(d(c.duty)));
}

// Land only: area 100 at 1.500 gives an object value of 150.000.
INSTANTIATE_TEST_SUITE_P(Cases, BphtbDutyTable,
                         testing::Values(DutyCase{"market below object", "100", "1500", "120000", "5", "60000", nullptr,
                                                  false, false, "150000", "90000", "4500"},
                                         DutyCase{"certificate takes the market value", "100", "1500", "120000", "5",
                                                  "60000", nullptr, true, false, "120000", "60000", "3000"},
                                         DutyCase{"market above object", "100", "1500", "200000", "5", "60000", nullptr,
                                                  false, false, "200000", "140000", "7000"},
                                         DutyCase{"daily record has no threshold", "100", "1500", "120000", "5",
                                                  "60000", nullptr, false, true, "150000", "150000", "7500"},
                                         DutyCase{"no market value", "100", "1500", nullptr, "5", "60000", nullptr,
                                                  false, false, "150000", "90000", "4500"},
                                         DutyCase{"base equal to threshold", "100", "1500", nullptr, "5", "150000",
                                                  nullptr, false, false, "150000", "0", "0"},
                                         DutyCase{"base below threshold", "100", "1500", nullptr, "5", "200000",
                                                  nullptr, false, false, "150000", "-50000", "0"},
                                         DutyCase{"reduction halves before rounding", "100", "1500", nullptr, "5",
                                                  "60000", "50", false, false, "150000", "90000", "2250"},
                                         // 5 % of 246.910 is 12.345,5 and goes up to the even 12.346;
                                         // 5 % of 246.890 is 12.344,5 and stays at 12.344
                                         DutyCase{"tie to even upwards", "1", "306910", nullptr, "5", "60000", nullptr,
                                                  false, false, "306910", "246910", "12346"},
                                         DutyCase{"tie to even downwards", "1", "306890", nullptr, "5", "60000",
                                                  nullptr, false, false, "306890", "246890", "12344"},
                                         // 5 % of 2.030 is 101,5 and less 1 % 100,485: rounded once it is 100,
                                         // where rounding before the reduction too would give 101
                                         DutyCase{"rounded once after the reduction", "1", "62030", nullptr, "5",
                                                  "60000", "1", false, false, "62030", "2030", "100"},
                                         DutyCase{"no rate row", "100", "1500", "120000", "0", "0", nullptr, false,
                                                  false, "150000", "150000", "0"},
                                         DutyCase{"no object value", nullptr, nullptr, "120000", "5", "60000", nullptr,
                                                  false, false, nullptr, nullptr, nullptr}),
                         [](const testing::TestParamInfo<DutyCase> &info) {
                             // The same naming rule as for the object value cases.
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Land gives 150000 and building 80000. The market value of 200000 lies between the land alone and
// the sum, so leaving the building out would change the base. The duty is 5 % of 230000 - 60000,
// which is 8500.
TEST(BphtbDuty, ObjectValueOfBothPartsIsTheBase)
{
    BphtbInputs in;
    in.landArea = Decimal(100);
    in.landValue = Decimal(1500);
    in.buildingArea = Decimal(40);
    in.buildingValue = Decimal(2000);
    in.marketValue = Decimal(200000);
    in.ratePercent = Decimal(5);
    in.nonTaxable = Decimal(60000);
    const BphtbDuty duty = bphtbDuty(in);
    EXPECT_EQ(shown(duty.object.total), "230000");
    EXPECT_EQ(shown(duty.base), "230000");
    EXPECT_EQ(shown(duty.duty), "8500");
}

// ---- tax-object number -----------------------------------------------------------

TEST(BphtbNop, SplitTrimsEveryPieceAndKeepsEmptyOnes)
{
    // A text with fewer dots gives fewer pieces: splitting does not pad, that is left to
    // nopValues.
    const struct {
        const char *text;
        QStringList pieces;
    } cases[] = {
        {"00.00.123.456.789.0123", {"00", "00", "123", "456", "789", "0123"}},
        {"00.00.   .   .   .    ", {"00", "00", "", "", "", ""}},
        {"00.00.12 .  3.   .0001", {"00", "00", "12", "3", "", "0001"}},
        {"00.00.12.3..", {"00", "00", "12", "3", "", ""}}, // the masked box's text without its blanks
        {"1.2", {"1", "2"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitNop(QString::fromLatin1(c.text)), c.pieces) << c.text;
}

// The result has six values, padded with nulls when pieces are lacking, or none at all when a
// piece is not a plain number. Callers can therefore tell a bad number by the empty list.
TEST(BphtbNop, ValuesAreNumbersAndEmptyPiecesNull)
{
    const QVariantList values = nopValues({"00", "00", "012", "", "7", "0123"});
    ASSERT_EQ(values.size(), 6);
    EXPECT_EQ(values[0], QVariant(0));
    EXPECT_EQ(values[2], QVariant(12));
    EXPECT_TRUE(values[3].isNull());
    EXPECT_EQ(values[4], QVariant(7));
    EXPECT_EQ(values[5], QVariant(123));

    const QVariantList shortText = nopValues({"00", "00", "5"});
    ASSERT_EQ(shortText.size(), 6);
    EXPECT_TRUE(shortText[5].isNull());

    // Trimming does not help here, because the blank sits between two digits.
    EXPECT_TRUE(nopValues({"00", "00", "1 2"}).isEmpty()) << "only digits are stored";
}

// The parts are 2, 2, 3, 3, 3 and 4 wide. Numbers are filled with zeros on the left, so 123 in the
// last place becomes "0123", and absent parts are filled with blanks so the dots keep their
// places.
TEST(BphtbNop, JoinFillsEachPartToItsWidth)
{
    EXPECT_EQ(joinNop({0, 0, 12, 3, 456, 123}), "00.00.012.003.456.0123");
    EXPECT_EQ(joinNop({"0", "0", "5", QVariant(), QVariant(), "0001"}), "00.00.005.   .   .0001");
    EXPECT_EQ(joinNop({}), "  .  .   .   .   .    ");
    // a NULL integer column as a driver gives it
    EXPECT_EQ(joinNop({0, 0, 1, QVariant(QMetaType::fromType<int>()), 2, 3}), "00.00.001.   .002.0003");
    // 17 characters for the parts plus five dots.
    EXPECT_EQ(kEmptyNop.size(), 22);
}

// Storing as integers loses the leading zeros and joining restores them from the widths: "045" is
// stored as 45 and comes back as "045". Parts left blank survive as nulls.
TEST(BphtbNop, AStoredNumberReadsBackAsTyped)
{
    for (const char *typed : {"00.00.123.456.789.0123", "00.00.001.020.300.4000", "00.00.   .045.   .    "}) {
        const QVariantList values = nopValues(splitNop(QString::fromLatin1(typed)));
        ASSERT_EQ(values.size(), 6) << typed;
        EXPECT_EQ(joinNop(values), QString::fromLatin1(typed));
    }
}

// ---- receipt due date --------------------------------------------------------

TEST(BphtbReceipt, DueDateIsSevenDaysAfterTheEntry)
{
    // The cases cross a month, a year and the end of February: 25 February 2024 plus seven days is
    // 3 March because the 29th counts.
    const struct {
        QDate entry;
        QString due;
    } cases[] = {
        {QDate(2025, 1, 30), "06 Februari 2025"},
        {QDate(2024, 12, 28), "04 Januari 2025"},
        {QDate(2024, 2, 25), "03 Maret 2024"}, // a leap year
        {QDate(2025, 8, 1), "08 Agustus 2025"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bphtbDueDateText(bphtbDueDate(c.entry)), c.due) << c.entry.toString().toStdString();
    // An invalid entry date must give an invalid due date, not one counted from some default day.
    EXPECT_FALSE(bphtbDueDate(QDate()).isValid());
}

} // namespace
