/*
 * Builds the criteria boxes that several print windows share, each returned as a fresh
 * CriteriaField, so no state is kept between calls. The boxes are tied together by name: the
 * account box needs the heading box, a typed month needs its year box and a day its month box.
 * taxTableOf later reads the finished search under the same name that taxHeading gives its box, so
 * renaming one means renaming all of them.
 */
#include "collection/list_criteria.h"

#include "collection/collection_lists.h"
#include "common/header_dates.h"
#include "common/tax_kind.h"
#include "ui/messages.h"

namespace list_criteria {

using Kind = CriteriaField::Kind;

CriteriaField taxHeading(const QList<QVariant> &kinds, const QString &alias)
{
    return {.kind = Kind::TaxHeading,
            .name = "DBLookupComboBox1",
            .caption = QStringLiteral("Jenis Pajak"),
            .column = alias,
            .emptyMessage = kNoTaxKind,
            .values = kinds};
}

CriteriaField subAccount(const QString &column, const QList<QVariant> &aboveJen)
{
    // The no-choices message is set only when aboveJen holds something; with the default empty
    // list it stays an empty string.
    return {.kind = Kind::SubAccount,
            .name = "DBLookupComboBox2",
            .caption = QStringLiteral("Sub Jenis Pajak"),
            .column = column,
            .values = aboveJen,
            .needs = "DBLookupComboBox1",
            .noChoicesMessage = aboveJen.isEmpty() ? QString() : kNoTable};
}

CriteriaField district()
{
    // Filled by position, so this depends on the member order kind, name, caption, column; street
    // does the same.
    return {Kind::District, "DBLookupComboBox3", QStringLiteral("Kecamatan"), QStringLiteral("t.KEC")};
}

CriteriaField street()
{
    return {Kind::StreetCode, "DBLookupComboBox4", QStringLiteral("Kd Jalan"), QStringLiteral("t.KDJLN")};
}

CriteriaField method()
{
    return {.kind = Kind::KindLetter,
            .name = "Edit16",
            .caption = QStringLiteral("Cara  Penetapan"),
            .column = QStringLiteral("t.CARA"),
            .choices = {QStringLiteral("SO")},
            .hint = QStringLiteral("S / O")};
}

CriteriaField kindLetter(const QString &hint)
{
    return {.kind = Kind::KindLetter,
            .name = "Edit17",
            .caption = QStringLiteral("Jenis pajak"),
            .column = QStringLiteral("t.KDRE"),
            .choices = {QStringLiteral("A-Z")},
            .hint = hint};
}

CriteriaField sizeClass()
{
    // the area in square metres: below 4, 4 to below 24, 24 and above
    const QVariant open;
    // The two lists run in parallel: the empty first choice pairs with an invalid QVariant instead
    // of a range, and an invalid QVariant inside a pair marks the side without a bound. A new
    // class must go in at the same position in both.
    return {.kind = Kind::Band,
            .name = "ComboBox1",
            .caption = QStringLiteral("Ukuran"),
            .column = collection_lists::areaColumn(),
            .choices = {QString(), QStringLiteral("Mini"), QStringLiteral("Midi"), QStringLiteral("Maxi")},
            .values = {open, QVariantList{open, 4}, QVariantList{4, 24}, QVariantList{24, open}}};
}

QList<CriteriaField> typedDate(const char *year, const char *month, const char *day, const QString &caption,
                               const QString &columnPrefix, const QString &columnSuffix)
{
    // Prefix "t." and suffix "KB" give t.THKB, t.BLKB and t.HRKB for the three boxes.
    const auto column = [&](const char *part) { return columnPrefix + QLatin1String(part) + columnSuffix; };
    return {{.kind = Kind::TypedYear,
             .name = year,
             .caption = caption + QStringLiteral(" (THN)"),
             .column = column("TH"),
             .hint = kPeriodHint},
            {.kind = Kind::TypedMonth,
             .name = month,
             .caption = caption + QStringLiteral(" (BLN)"),
             .column = column("BL"),
             .needs = year},
            {.kind = Kind::Day,
             .name = day,
             .caption = caption + QStringLiteral(" (TGL)"),
             .column = column("HR"),
             .needs = month}};
}

std::optional<QString> taxTableOf(const Criteria &search, QWidget *window)
{
    const QString table = TabelPajak(search.value("DBLookupComboBox1").toString());
    if (table.isEmpty()) {
        messages::warning(kNoTable, window);
        return std::nullopt;
    }
    return table;
}

QString monthName(const QVariant &month)
{
    // A value that is no number arrives as 0, because toInt reports no failure here.
    return header_dates::monthName(month.toInt());
}

} // namespace list_criteria
