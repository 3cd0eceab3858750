// The small print's template and method by tax kind.
#include "reports/small_print_rule.h"

#include <gtest/gtest.h>

// Two functions are checked together per tax kind: smallPrintRule gives the template and the
// card's column list, smallPrintMethod turns the typed method into the one used.
TEST(SmallPrintRule, EachKindHasItsTemplateAndMethod)
{
    // Only kind 11 keeps the typed method, even an empty one. Kinds 8 and 4 give "O" although "S"
    // is typed, kind 3 gives none, and the other kinds give "S" whatever is typed.
    const struct {
        int kind;
        const char *typed;
        const char *templateName;
        const char *method;
        const char *column; // a card column the kind's rows carry
    } cases[] = {
        {11, "O", "daftar kartu data pajak BPHTB.fr3", "O", "wpr.PNAMA"},
        {11, "", "daftar kartu data pajak BPHTB.fr3", "", "t.PAJAK"},
        {8, "S", "daftar kartu data pajak aittanah.fr3", "O", "t.VOL"},
        {23, "s", "daftar kartu data pajak hotel.fr3", "S", "'' AS RPOMZ"},
        {4, "S", "DAFTAR KARTU DATA PAJAK REKLAME.fr3", "O", "t.KTRE1"},
        {3, "O", "daftar kartu data pajak hotel.fr3", "", "t.THESPT"},
        {1, "O", "daftar kartu data pajak hotel.fr3", "S", "t.RPOMZ"},
        {2, "", "daftar kartu data pajak hotel.fr3", "S", "t.HRESPT"},
        {7, "O", "daftar kartu data pajak hotel.fr3", "S", "t.THSPT"},
        {9, "O", "daftar kartu data pajak hotel.fr3", "S", "t.BLSPT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const SmallPrintRule rule = smallPrintRule(c.kind);
        EXPECT_EQ(rule.templateName, c.templateName);
        // cardColumns is a piece of SQL text and is searched as such. Six kinds share the hotel
        // template, so each of their rows looks for a different column; kind 23 has an empty RPOMZ
        // where kind 1 reads it from the table.
        EXPECT_TRUE(rule.cardColumns.contains(c.column)) << rule.cardColumns.toStdString();
        // every card prints its period and return date as the office writes them
        EXPECT_TRUE(rule.cardColumns.contains(" AS MASAPAJAK, ")) << rule.cardColumns.toStdString();
        EXPECT_TRUE(rule.cardColumns.contains(" AS TGLSPT")) << rule.cardColumns.toStdString();
        EXPECT_EQ(smallPrintMethod(c.kind, c.typed), c.method);
    }
}
