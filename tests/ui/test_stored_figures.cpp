/*
 * Checks the rules that decide whether figures and dates may be stored. storedFiguresRefusal and
 * storedDatesRefusal take lists of labelled values and return the refusal to show, or an empty
 * string when everything passes. Both tests are tables compared with the whole text, so a change
 * of wording in either function must be repeated here.
 */
#include "decimal_printing.h"
#include "text_printing.h"
#include "ui/stored_figures.h"

#include <gtest/gtest.h>

// The rule of each kind of figure, as windows and services apply it.
TEST(StoredFigures, EachKindRefusesWhatItsRuleRefusesNamingTheFigure)
{
    using Kind = StoredFigure::Kind;
    const QString negative = "Pajak tidak boleh kurang dari 0...!!!";
    const QString computedTooLarge = "Pajak hasil hitungan melebihi 15 angka di depan koma, data tidak dapat "
                                     "disimpan...!!!";
    const QString decimals = "Pajak hanya dapat diisi 2 angka di belakang koma...!!!";
    const QString percent = "Pajak harus antara 0 sampai 100 %...!!!";
    const QString aboveZero = "Pajak harus lebih besar dari 0...!!!";
    const QString sequence = "Pajak harus angka bulat 0 sampai 999...!!!";
    // The rows sit on both sides of each limit, and some fix the order of the checks. An Amount of
    // -1000000000000000 is refused for its size, not its sign, so size comes first. A Received of
    // 1.005 is refused for its three decimals, while 0.5 gets as far as the rule of whole rupiah.
    const struct {
        Kind kind;
        const char *value;
        QString refusal; // empty: stored
    } cases[] = {
        {Kind::Money, "0", ""},
        {Kind::Money, "999999999999999.99", ""},
        {Kind::Money, "1000000000000000", computedTooLarge},
        {Kind::Money, "-1", negative},
        {Kind::Money, "12.345", decimals},
        {Kind::Amount, "12.345", ""}, // a computed amount keeps the decimals of its rule
        {Kind::Amount, "-0.01", negative},
        {Kind::Amount, "-1000000000000000", computedTooLarge},
        {Kind::Percent, "0", ""},
        {Kind::Percent, "100", ""},
        {Kind::Percent, "-1", percent},
        {Kind::Percent, "100.5", percent},
        {Kind::Percent, "150", percent},
        {Kind::Received, "1", ""},
        {Kind::Received, "999999999999999", ""},
        {Kind::Received, "1000000000000000", "Pajak hanya dapat diisi 15 angka di depan koma...!!!"},
        {Kind::Received, "0", aboveZero},
        {Kind::Received, "-1", aboveZero},
        {Kind::Received, "0.5", "Pajak harus rupiah utuh, tanpa sen...!!!"},
        {Kind::Received, "1.005", decimals},
        {Kind::Sequence, "0", ""},
        {Kind::Sequence, "999", ""},
        {Kind::Sequence, "-1", sequence},
        {Kind::Sequence, "1000", sequence},
        {Kind::Sequence, "1.5", sequence},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(storedFiguresRefusal({{"Pajak", dec(c.value), c.kind}}), c.refusal);
    }
    // an absent figure passes; the first refused is named
    EXPECT_EQ(storedFiguresRefusal({{"Pajak", std::nullopt, Kind::Received},
                                    {"Bunga", dec("-1"), Kind::Money},
                                    {"Denda", dec("-1"), Kind::Money}}),
              "Bunga tidak boleh kurang dari 0...!!!");
}

// Both ends of 2000 to 2099 are included. Optional excuses only a missing date: 01/01/2100 is
// refused even there.
TEST(StoredDates, OnlyTheYearsATripleHoldsAndARequiredDateWithTheBoxsWords)
{
    using Need = StoredDate::Need;
    const QString outside = "Tanggal Setor: tanggal harus di antara 01/01/2000 dan 31/12/2099...!!!";
    const struct {
        // A default QDate() is null and stands for a date not filled in.
        QDate date;
        Need need;
        QString refusal;
    } cases[] = {
        {QDate(2000, 1, 1), Need::Required, ""},
        {QDate(2099, 12, 31), Need::Required, ""},
        {QDate(1999, 12, 31), Need::Required, outside},
        {QDate(2100, 1, 1), Need::Optional, outside},
        {QDate(), Need::Optional, ""},
        {QDate(), Need::Required, "Tanggal Setor: tanggal belum diisi...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        EXPECT_EQ(storedDatesRefusal({{"Tanggal Setor", c.date, c.need}}), c.refusal);
    }
    // The fourth member replaces the usual text entirely, so the label and colon are not put in
    // front of it.
    EXPECT_EQ(storedDatesRefusal({{"Tanggal Entry SSPD", QDate(), Need::Required, "Tanggal Entry SSPD belum diisi."}}),
              "Tanggal Entry SSPD belum diisi.");
}
