/*
 * Describes the search boxes the print windows share and reads a finished search back into a kind,
 * a table name and header words. The box names tie the two halves together: a field's `needs`
 * repeats the name of the box it depends on, and chosenKind() looks the heading up under the name
 * taxHeading() gave it. A renamed box must therefore change in both places, which the shared
 * constants ensure.
 */
#include "ui/tax_criteria.h"

#include "common/tax_kind.h"
#include "ui/messages.h"

namespace tax_criteria {

using Kind = CriteriaField::Kind;

CriteriaField taxHeading(const QList<QVariant> &kinds, const QString &alias)
{
    // `column` carries the table alias here, not a column name as in the other fields.
    return {.kind = Kind::TaxHeading,
            .name = kHeadingBox,
            .caption = QStringLiteral("Jenis Pajak"),
            .column = alias,
            .emptyMessage = kNoKind,
            .values = kinds};
}

CriteriaField subAccount(const QString &column, const QList<QVariant> &aboveJen)
{
    // Only a list narrowed by `aboveJen` gets a message for having no choices.
    return {.kind = Kind::SubAccount,
            .name = kSubAccountBox,
            .caption = QStringLiteral("Sub Jenis Pajak"),
            .column = column,
            .values = aboveJen,
            .needs = kHeadingBox,
            .noChoicesMessage = aboveJen.isEmpty() ? QString() : kNoTable};
}

CriteriaField district()
{
    // Filled by position, so this relies on kind, name, caption and column being the first four
    // members of CriteriaField, in that order.
    return {Kind::District, kDistrictBox, QStringLiteral("Kecamatan"), QStringLiteral("t.KEC")};
}

CriteriaField street()
{
    return {Kind::StreetCode, kStreetBox, QStringLiteral("Kd Jalan"), QStringLiteral("t.KDJLN")};
}

CriteriaField method(const QString &column)
{
    return {.kind = Kind::KindLetter,
            .name = kMethodBox,
            .caption = QStringLiteral("Cara  Penetapan"),
            .column = column,
            .choices = {QStringLiteral("SO")},
            .hint = QStringLiteral("S / O")};
}

CriteriaField kindLetter(const QString &hint)
{
    return {.kind = Kind::KindLetter,
            .name = kKindLetterBox,
            .caption = QStringLiteral("Jenis pajak"),
            .column = QStringLiteral("t.KDRE"),
            .choices = {QStringLiteral("A-Z")},
            .hint = hint};
}

CriteriaField sizeClass()
{
    const QVariant open;
    // `values` runs parallel to `choices`: each band is a lower and an upper bound, with a null
    // QVariant for an open end, and the blank choice has no band. A record without length or width
    // counts as 0 and so falls under "Mini".
    return {.kind = Kind::Band,
            .name = kSizeClassBox,
            .caption = QStringLiteral("Ukuran"),
            .column = QStringLiteral("COALESCE(t.PANJANG, 0) * COALESCE(t.LEBAR, 0)"),
            .choices = {QString(), QStringLiteral("Mini"), QStringLiteral("Midi"), QStringLiteral("Maxi")},
            .values = {open, QVariantList{open, 4}, QVariantList{4, 24}, QVariantList{24, open}}};
}

QList<CriteriaField> typedDate(const char *year, const char *month, const char *day, const QString &caption,
                               const QString &suffix)
{
    // With the suffix "X" the three columns become t.THX, t.BLX and t.HRX.
    const auto column = [&](const char *part) { return QStringLiteral("t.") + QLatin1String(part) + suffix; };
    return {{.kind = Kind::TypedYear,
             .name = year,
             .caption = caption + QStringLiteral(" (THN)"),
             .column = column("TH"),
             .hint = kDateHint},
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

int chosenKind(const Criteria &search)
{
    // toInt() gives 0 for an absent or non-numeric value.
    return search.value(kHeadingBox).toInt();
}

std::optional<QString> taxTable(const Criteria &search, QWidget *window, const QString &message)
{
    // An empty name is the failure sign; the warning has been shown by the time nullopt is
    // returned, so the caller only has to stop.
    const QString table = TabelPajak(QString::number(chosenKind(search)));
    if (table.isEmpty()) {
        messages::warning(message, window);
        return std::nullopt;
    }
    return table;
}

QString methodWords(const QString &method)
{
    if (method.isEmpty())
        return {};
    // The comparison is case-sensitive: a small "s" gives the official wording.
    return method == QLatin1String("S") ? QStringLiteral("SELF ASSESMENT") : QStringLiteral("OFFICIAL ASSESMENT");
}

QString kindWords(const QString &letter)
{
    if (letter.isEmpty())
        return {};
    return letter == QLatin1String("I") ? QStringLiteral("INSIDENTAL") : QStringLiteral("TETAP");
}

QString headerYear(const QVariant &year2)
{
    // Only null means no year: 24 gives 2024 and a typed 0 gives 2000.
    return year2.isNull() ? QString() : QString::number(2000 + year2.toInt());
}

} // namespace tax_criteria
