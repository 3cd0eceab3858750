/*
 * Turns the input of a data card into a SELECT with its bound values, the print template and the
 * heading texts; it does not run the query. Typed dates are checked first, and a message in
 * q.error ends the work early. A table of rules then picks columns, template and assessment method
 * by account item. Each further condition adds its text and its value together. Only fixed texts
 * and the table name are written into the SQL, while typed values are bound.
 */
#include "register/data_card_query.h"

#include "common/decimal.h"
#include "common/number_list.h"
#include "common/tax_kind.h"
#include "db/district_text.h"
#include "taxrecord/card_dates.h"

#include <array>
#include <optional>

namespace {

// How a kind treats the typed assessment method.
enum class MethodRule { AsTyped, Self, Official, None };

// One row per account item, searched from the top. The row with nullptr matches everything and
// therefore has to stay last.
struct KindRule {
    const char *ayt; // nullptr: every other kind
    const char *templateName;
    const char *columns; // %1 stands for the tax table
    MethodRule method;
};

// The monthly returns of hotels, restaurants, entertainment, parking and
// swiftlet nests, with their entry dates.
constexpr const char *kMonthlyColumns =
    "wpr.BNAMA, wpr.NOPOK, KEC, KEL, wpr.BNAMA, JEN, THP, BLP, HRP, RPOMZ, THSPT, BLSPT, HRSPT, THESPT, BLESPT, HRESPT";

// clang-format off
constexpr std::array<KindRule, 6> kKindRules{{
    {"11", "daftar kartu data pajak BPHTB.fr3",
     "wpr.BNAMA, wpr.NOPOK, KEC, KEL, wpr.BNAMA, wpr.PNAMA, JEN, THP, BLP, HRP, RPOMZ, THSPT, BLSPT, HRSPT, PAJAK",
     MethodRule::AsTyped},
    {"8", "daftar kartu data pajak aittanah.fr3",
     "wpr.BNAMA, wpr.NOPOK, KEC, KEL, wpr.BNAMA, JEN, THP, BLP, HRP, RPOMZ, THSPT, BLSPT, HRSPT, PAJAK, VOLUM",
     MethodRule::Official},
    {"23", "daftar kartu data pajak hotel.fr3",
     "wpr.BNAMA, wpr.NOPOK, KEC, KEL, wpr.BNAMA, JEN, THP, BLP, HRP, '' AS RPOMZ, THSPT, BLSPT, HRSPT",
     MethodRule::AsTyped},
    {"4", "DAFTAR KARTU DATA PAJAK REKLAME.fr3",
     "wpr.GOL, wpr.NOPOK, KEC, KEL, wpr.BNAMA, KE, KTRE1, KTRE2, KE, JUMREK, JAM, KAW, FJ, ST, SP, PANJANG, LEBAR, "
     "JUHR, %1.NITI, IDX, TARIFRP, HARGA, THP, BLP, HRP, PAJAK, THSPT, BLSPT, HRSPT",
     MethodRule::Official},
    {"3", "daftar kartu data pajak hotel.fr3", kMonthlyColumns, MethodRule::None},
    {nullptr, "daftar kartu data pajak hotel.fr3", kMonthlyColumns, MethodRule::Self},
}};
// clang-format on

const KindRule &ruleOf(const QString &ayt)
{
    // Compared as text, so "8" finds its row but "08" would end at the last one.
    for (const KindRule &rule : kKindRules)
        if (!rule.ayt || ayt == QLatin1String(rule.ayt))
            return rule;
    return kKindRules.back();
}

// An empty result means no condition on the method and no heading for it. That happens under None,
// and under AsTyped when nothing was typed.
QString methodOf(MethodRule rule, const QString &typed)
{
    switch (rule) {
    case MethodRule::AsTyped: return typed.trimmed();
    case MethodRule::Self: return QStringLiteral("S");
    case MethodRule::Official: return QStringLiteral("O");
    case MethodRule::None: break;
    }
    return QString();
}

// The parts of a typed date as numbers; a part left empty stays empty.
struct DateParts {
    std::optional<qint64> year, month, day;
};

// The bounds are inclusive and also appear in the message shown to the operator.
struct PartRange {
    const char *name;
    qint64 lowest, highest;
};
constexpr PartRange kYear{"Tahun", 0, 99};
constexpr PartRange kMonth{"Bulan", 1, 12};
constexpr PartRange kDay{"Tanggal", 1, 31};

// Reads one part; an unreadable part sets the message naming the field.
std::optional<qint64> readPart(const QString &text, const PartRange &range, const QString &field, QString &error)
{
    // An empty part is no error. Once a message is set the remaining parts are skipped, so the
    // operator sees the first problem and later ones do not overwrite it.
    if (text.trimmed().isEmpty() || !error.isEmpty())
        return std::nullopt;
    const std::optional<qint64> n = parseWholeNumber(text, range.highest);
    // The parser is given only the upper bound, so the lower one is checked here: month 0 is read
    // as a number and then refused.
    if (!n || *n < range.lowest) {
        error = QStringLiteral("%1 %2 harus diisi angka %3 sampai %4.")
                    .arg(QLatin1String(range.name), field)
                    .arg(range.lowest)
                    .arg(range.highest);
        return std::nullopt;
    }
    return n;
}

DateParts readDate(const TypedDate &typed, const QString &field, QString &error)
{
    DateParts parts;
    parts.year = readPart(typed.year, kYear, field, error);
    parts.month = readPart(typed.month, kMonth, field, error);
    parts.day = readPart(typed.day, kDay, field, error);
    return parts;
}

// Adds the conditions of a typed date: year, month and day; year and month;
// or the year alone. A month or day without a year is ignored, and so is a
// day without a month.
void addDateCondition(DataCardQuery &q, const DateParts &d, const QStringList &columns, const QString &prefix)
{
    if (!d.year)
        return;
    // The prefix keeps the parameters of the two dates apart. Year 25 and month 3 under "masa" add
    // " AND THP = :masa0 AND BLP = :masa1" with the values 25 and 3.
    const auto add = [&](int i, qint64 value) {
        const QString name = prefix + QString::number(i);
        q.sql += QStringLiteral(" AND %1 = :%2").arg(columns[i], name);
        q.params.append({name, value});
    };
    add(0, *d.year);
    if (d.month) {
        add(1, *d.month);
        if (d.day)
            add(2, *d.day);
    }
}

// The month as the card heads it: the long month name, except for a month
// typed with one character and no day, which gets a leading zero.
QString bulanOf(const DateParts &d, const TypedDate &typed)
{
    if (!d.year || !d.month)
        return QString();
    // A typed "3" without a day gives "03", while "03", or "3" with a day, gives the name "Maret".
    const QString month = typed.month.trimmed();
    if (!d.day && month.size() == 1)
        return QStringLiteral("0") + month;
    return Decimal::indonesian().monthName(static_cast<int>(*d.month), QLocale::LongFormat);
}

// The classes meet without a gap: an area of exactly 4 is Midi and one of exactly 24 is Maxi, so 2
// by 3 is Midi. Any other text adds no condition.
QString sizeCondition(const QString &sizeClass)
{
    const QString area = QStringLiteral("sptre.PANJANG * sptre.LEBAR");
    if (sizeClass == QLatin1String("Mini"))
        return QStringLiteral(" AND %1 < 4").arg(area);
    if (sizeClass == QLatin1String("Midi"))
        return QStringLiteral(" AND %1 < 24 AND %1 >= 4").arg(area);
    if (sizeClass == QLatin1String("Maxi"))
        return QStringLiteral(" AND %1 >= 24").arg(area);
    return QString();
}

} // namespace

DataCardQuery buildDataCardQuery(const DataCardInput &input)
{
    DataCardQuery q;
    if (input.kindName.trimmed().isEmpty()) {
        q.error = kJenisPajakHarusDitentukan;
        return q;
    }
    // Both dates share one message, so a fault in the tax period is reported before one in the
    // entry date.
    const DateParts period = readDate(input.period, QStringLiteral("Masa Pajak"), q.error);
    const DateParts entry = readDate(input.entry, QStringLiteral("Tgl.Entry SPT"), q.error);
    if (!q.ok())
        return q;
    // No table for the account item means there is nothing to select from, so this counts as no
    // data found.
    const QString table = TabelPajak(input.ayt.trimmed());
    if (table.isEmpty()) {
        q.error = kDataTidakDitemukan;
        return q;
    }

    const KindRule &rule = ruleOf(input.ayt.trimmed());
    q.templateName = QString::fromLatin1(rule.templateName);
    q.method = methodOf(rule.method, input.method);
    // Only the heading gets the full year, 25 becoming 2025; the condition compares the two digits
    // as typed.
    if (period.year)
        q.tahun = QString::number(*period.year + 2000);
    q.bulan = bulanOf(period, input.period);
    // advertising kind and size exist on advertising records only
    const bool advertising = table == QLatin1String("sptre");
    const QString advertisingKind = advertising ? input.advertisingKind.trimmed() : QString();

    // The account name comes from a subquery with MIN, which gives one value even when several
    // accounts match; a join would repeat the card's row. The column list uses replace and not arg
    // because most lists hold no %1, and arg warns when it finds no marker.
    q.sql = QStringLiteral("SELECT (SELECT MIN(tblrek.NMREK) FROM tblrek WHERE tblrek.PEND = %1.PEND"
                           " AND tblrek.PAD = %1.PAD AND tblrek.PJK = %1.PJK AND tblrek.AYT = %1.AYT"
                           " AND tblrek.JEN = %1.JEN) AS NMREKening, ")
                .arg(table)
            + QString::fromLatin1(rule.columns).replace(QStringLiteral("%1"), table) + cardDateColumns(table)
            + QStringLiteral(", ") + district_text::cardColumn(table)
            + QStringLiteral(" FROM wpr INNER JOIN %1 ON wpr.NOPOK = %1.NOPOK"
                             " WHERE wpr.BNAMA IS NOT NULL AND wpr.BNAMA <> '' AND wpr.NOPOK <> 150000"
                             " AND PEND = :pend AND PAD = :pad AND PJK = :pjk AND AYT = :ayt")
                  .arg(table);
    // This assigns the whole list, so it must stand before the steps that append to it.
    q.params = {{QStringLiteral("pend"), input.pend},
                {QStringLiteral("pad"), input.pad},
                {QStringLiteral("pjk"), input.pjk},
                {QStringLiteral("ayt"), input.ayt.trimmed().toInt()}};
    if (advertising)
        q.sql += sizeCondition(input.sizeClass);
    addDateCondition(q, period, {QStringLiteral("THP"), QStringLiteral("BLP"), QStringLiteral("HRP")},
                     QStringLiteral("masa"));

    const auto add = [&q](const QString &condition, const QString &name, const QVariant &value) {
        q.sql += condition;
        q.params.append({name, value});
    };
    // The heading follows the method actually used, which for some kinds is fixed by the rule and
    // not by what was typed.
    if (!q.method.isEmpty()) {
        add(QStringLiteral(" AND %1.CARA = :cara").arg(table), QStringLiteral("cara"), q.method);
        q.cara1 = q.method == QLatin1String("S") ? QStringLiteral("SELF ASSESMENT")
                                                 : QStringLiteral("OFFICIAL ASSESMENT");
    }
    // These filters are tested for null, not for zero, so a code of 0 still narrows the list.
    if (!input.streetKode.isNull())
        add(QStringLiteral(" AND %1.KDJLN = :kdjln").arg(table), QStringLiteral("kdjln"), input.streetKode);
    if (!input.jen.isNull())
        add(QStringLiteral(" AND JEN = :jen"), QStringLiteral("jen"), input.jen);
    if (!input.kec.isNull())
        add(QStringLiteral(" AND %1.KEC = :kec").arg(table), QStringLiteral("kec"), input.kec);
    // Empty for every table but sptre, so the query never names sptre without selecting from it.
    if (!advertisingKind.isEmpty()) {
        add(QStringLiteral(" AND sptre.KDRE = :kdre"), QStringLiteral("kdre"), advertisingKind);
        q.cara2 = advertisingKind == QLatin1String("I") ? QStringLiteral("INSIDENTAL") : QStringLiteral("TETAP");
    }
    addDateCondition(q, entry, {QStringLiteral("THESPT"), QStringLiteral("BLESPT"), QStringLiteral("HRESPT")},
                     QStringLiteral("entri"));

    // Advertising cards are sorted by KE first; the others go by KEC and NOPOK, with KE only after
    // KEL.
    q.sql += advertising ? QStringLiteral(" ORDER BY %1.KE, KEC, KEL, %1.NOPOK, %1.PAJAK").arg(table)
                         : QStringLiteral(" ORDER BY KEC, %1.NOPOK, KEL, %1.KE, %1.PAJAK").arg(table);
    return q;
}
