/*
 * Maps a tax kind number (ayt) to the way its small print is made. One table, kRules, holds the
 * template, the card columns and the assessment method; ruleOf picks the row, and the two public
 * functions read different parts of that same row, so template and method stay in step. Nothing is
 * kept between calls.
 */
#include "reports/small_print_rule.h"

#include "db/district_text.h"
#include "taxrecord/card_dates.h"

#include <iterator>

namespace {

enum class Method { AsTyped, Self, Official, None };

struct KindRule {
    int ayt; // 0: every other kind
    const char *templateName;
    const char *columns;
    Method method;
};

// The monthly returns with their entry dates.
constexpr const char *kMonthlyColumns =
    "wpr.BNAMA, wpr.NOPOK, t.KEC, t.KEL, wpr.BNAMA, t.JEN, t.THP, t.BLP, t.HRP, t.RPOMZ, t.THSPT, t.BLSPT, t.HRSPT, "
    "t.THESPT, t.BLESPT, t.HRESPT";

// clang-format off
constexpr KindRule kRules[] = {
    {11, "daftar kartu data pajak BPHTB.fr3",
     "wpr.BNAMA, wpr.NOPOK, t.KEC, t.KEL, wpr.BNAMA, wpr.PNAMA, t.JEN, t.THP, t.BLP, t.HRP, t.RPOMZ, t.THSPT, t.BLSPT, "
     "t.HRSPT, t.PAJAK",
     Method::AsTyped},
    {8, "daftar kartu data pajak aittanah.fr3",
     "wpr.BNAMA, wpr.NOPOK, t.KEC, t.KEL, wpr.BNAMA, t.JEN, t.THP, t.BLP, t.HRP, t.RPOMZ, t.THSPT, t.BLSPT, t.HRSPT, "
     "t.PAJAK, t.VOL",
     Method::Official},
    {23, "daftar kartu data pajak hotel.fr3",
     "wpr.BNAMA, wpr.NOPOK, t.KEC, t.KEL, wpr.BNAMA, t.JEN, t.THP, t.BLP, t.HRP, '' AS RPOMZ, t.THSPT, t.BLSPT, "
     "t.HRSPT",
     Method::AsTyped},
    {4, "DAFTAR KARTU DATA PAJAK REKLAME.fr3",
     "wpr.GOL, wpr.NOPOK, t.KEC, t.KEL, wpr.BNAMA, t.KE, t.KTRE1, t.KTRE2, t.KE, t.JUMREK, t.JAM, t.KAW, t.FJ, t.ST, "
     "t.SP, t.PANJANG, t.LEBAR, t.JUHR, t.NITI, t.IDX, t.TARIFRP, t.HARGA, t.THP, t.BLP, t.HRP, t.PAJAK, t.THSPT, "
     "t.BLSPT, t.HRSPT",
     Method::Official},
    {3, "daftar kartu data pajak hotel.fr3", kMonthlyColumns, Method::None},
    {0, "daftar kartu data pajak hotel.fr3", kMonthlyColumns, Method::Self},
};
// clang-format on

const KindRule &ruleOf(int ayt)
{
    // The first match wins. Kind 3 stops at its own row, while kind 7 passes them all and stops at
    // the 0 row, so that row has to stay last: a rule placed below it would not be reached.
    for (const KindRule &rule : kRules) {
        if (rule.ayt == ayt || rule.ayt == 0)
            return rule;
    }
    // Reached only if the table loses its 0 row.
    return kRules[std::size(kRules) - 1];
}

} // namespace

SmallPrintRule smallPrintRule(int ayt)
{
    const KindRule &rule = ruleOf(ayt);
    const QString t = QStringLiteral("t");
    // No separator is written before cardDateColumns, so its text has to bring its own leading
    // comma; the district column gets one here.
    return {QString::fromLatin1(rule.templateName), QString::fromLatin1(rule.columns) + cardDateColumns(t)
                                                        + QStringLiteral(", ") + district_text::cardColumn(t)};
}

QString smallPrintMethod(int ayt, const QString &typed)
{
    switch (ruleOf(ayt).method) {
    // A typed " s " selects as "S".
    case Method::AsTyped: return typed.trimmed().toUpper();
    case Method::Self: return QStringLiteral("S");
    case Method::Official: return QStringLiteral("O");
    case Method::None: break;
    }
    // Kind 3 ends here with a null string: no method to select by.
    return {};
}
