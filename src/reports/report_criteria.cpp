#include "reports/report_criteria.h"

#include "common/header_dates.h"
#include "common/tax_kind.h"
#include "ui/filter_fields.h"
#include "ui/messages.h"

#include <QDate>
#include <QLineEdit>

namespace report_criteria {

namespace {

using Kind = CriteriaField::Kind;

// What the operator typed in the method box while a kind showed its own.
constexpr const char *kTypedMethod = "typedMethod";

} // namespace

CriteriaField taxHeading(const QList<QVariant> &kinds)
{
    return {.kind = Kind::TaxHeading,
            .name = "DBLookupComboBox1",
            .caption = QStringLiteral("Jenis Pajak"),
            .column = QStringLiteral("t"),
            .emptyMessage = kNoKind,
            .values = kinds};
}

CriteriaField subAccount(const QString &column)
{
    return {.kind = Kind::SubAccount,
            .name = "DBLookupComboBox2",
            .caption = QStringLiteral("Sub Jenis Pajak"),
            .column = column,
            .needs = "DBLookupComboBox1"};
}

CriteriaField district()
{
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
            .column = {},
            .choices = {QStringLiteral("SO")},
            .hint = QStringLiteral("S / O")};
}

CriteriaField kindLetter()
{
    return {.kind = Kind::KindLetter,
            .name = "Edit17",
            .caption = QStringLiteral("Jenis pajak"),
            .column = QStringLiteral("t.KDRE"),
            .choices = {QStringLiteral("A-Z")},
            .hint = QStringLiteral("Tetap(T) / Insidentil(I)/B(berjalan)")};
}

CriteriaField sizeClass()
{
    const QVariant open;
    return {.kind = Kind::Band,
            .name = "ComboBox1",
            .caption = QStringLiteral("Ukuran"),
            .column = QStringLiteral("COALESCE(t.PANJANG, 0) * COALESCE(t.LEBAR, 0)"),
            .choices = {QString(), QStringLiteral("Mini"), QStringLiteral("Midi"), QStringLiteral("Maxi")},
            .values = {open, QVariantList{open, 4}, QVariantList{4, 24}, QVariantList{24, open}}};
}

QList<CriteriaField> typedDate(const char *year, const char *month, const char *day, const QString &caption,
                               const QString &suffix)
{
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
    return search.value("DBLookupComboBox1").toInt();
}

std::optional<QString> taxTable(const Criteria &search, QWidget *window, const QString &message)
{
    const QString table = TabelPajak(QString::number(chosenKind(search)));
    if (table.isEmpty()) {
        messages::warning(message, window);
        return std::nullopt;
    }
    return table;
}

bool realDay(const Criteria &search, const char *year, const char *month, const char *day, const QString &caption,
             QWidget *window)
{
    const QVariant y = search.value(year), m = search.value(month), d = search.value(day);
    if (y.isNull() || m.isNull() || d.isNull() || QDate(2000 + y.toInt(), m.toInt(), d.toInt()).isValid())
        return true;
    messages::warning(QStringLiteral("%1: tanggal %2/%3/%4 tidak ada.")
                          .arg(caption, search.text(day), search.text(month), search.text(year)),
                      window);
    return false;
}

QString headerYear(const Criteria &search, const char *year)
{
    const QVariant y = search.value(year);
    return y.isNull() ? QString() : header_dates::plainYear(2000 + y.toInt());
}

QString headerMonth(const Criteria &search, const char *year, const char *month, const char *day)
{
    if (search.value(year).isNull() || search.value(month).isNull())
        return {};
    if (search.value(day).isNull() && search.text(month).size() == 1)
        return QStringLiteral("0") + search.text(month);
    return header_dates::monthName(search.value(month).toInt());
}

QString kindWords(const QString &letter)
{
    if (letter.isEmpty())
        return {};
    return letter == QLatin1String("I") ? QStringLiteral("INSIDENTAL") : QStringLiteral("TETAP");
}

void showMethod(QLineEdit *box, const std::optional<QString> &forced)
{
    if (!box->isReadOnly())
        box->setProperty(kTypedMethod, box->text());
    box->setReadOnly(forced.has_value());
    box->setText(forced ? *forced : box->property(kTypedMethod).toString());
}

} // namespace report_criteria
