/*
 * Builds the criteria and letter boxes that the warning-letter windows put in their settings, and
 * reads them back when a search runs or a letter is printed. The two halves meet only through box
 * names: a builder gives a box its name, and the readers look the value up by the same name.
 * Renaming a box therefore means changing its builder, its readers and the windows that name it.
 * The SQL helpers at the end only compose text for a given table alias.
 */
#include "collection/warning_letter_frame.h"

#include "common/header_dates.h"
#include "common/tax_kind.h"
#include "db/server_clock.h"
#include "db/triple_date_sql.h"
#include "shell/office_settings.h"
#include "ui/list_print_window.h"

namespace warning_frame {

using Kind = CriteriaField::Kind;

namespace {
// The five years' pair of pickers, by the name a search is read with.
constexpr char kYearsBox[] = "tahun";
} // namespace

CriteriaField taxpayers(const QString &column, const QString &emptyMessage)
{
    return {Kind::Taxpayers, "enomor", QStringLiteral("Nomor Pokok"), column, emptyMessage};
}

CriteriaField taxKind(const char *name, const QStringList &excepted)
{
    // Keeps the order of taxKindsWithTable() and drops the excepted kinds.
    QList<QVariant> kinds;
    for (const QString &kind : taxKindsWithTable()) {
        if (!excepted.contains(kind))
            kinds << kind;
    }
    CriteriaField field{Kind::TaxKind, name, QStringLiteral("Jenis Pajak"), QString(), kNoTaxKind};
    field.values = kinds;
    return field;
}

CriteriaField periodYear(const QString &column, const char *checkBox)
{
    CriteriaField field{Kind::Year, "date1", QStringLiteral("Tahun Pajak"), column};
    field.checkBox = checkBox;
    return field;
}

CriteriaField fiveYears(bool lastLeads)
{
    // The pair is stored under kYearsBox, not under either picker's name, and yearsSearched() must
    // read that same name.
    CriteriaField field{Kind::YearWindow, kYearsBox, QStringLiteral("Tahun Pajak"), QString()};
    field.firstName = "date1";
    field.secondName = "date2";
    field.span = 5;
    field.lastLeads = lastLeads;
    return field;
}

QPair<int, int> yearsSearched(const Criteria &search)
{
    // value() falls back to an empty variant, so a search without the pair yields 0 and 0.
    const QVariantList years = search.value(kYearsBox).toList();
    return {years.value(0).toInt(), years.value(1).toInt()};
}

CriteriaField letterKind(const QString &kind)
{
    return {Kind::Method, "cxComboBox1", QStringLiteral("Jenis Penyetoran"), QString(), QString(), {kind}, {kind}};
}

LetterField letterNumber(LetterField::Kind kind)
{
    return {"cxTextEdit1", QStringLiteral("Nomor Surat"), kind, kNoNumber};
}

LetterField invitedFrom(const QString &caption)
{
    return {"cxDateEdit1", caption, LetterField::Kind::Date, kNoDate};
}

LetterField invitedTo()
{
    return {"cxDateEdit2", QStringLiteral("s/d"), LetterField::Kind::Date, kNoDate};
}

LetterField invitationTime()
{
    return {"cxTextEdit2", QStringLiteral("Waktu"), LetterField::Kind::Text, kNoTime};
}

LetterField summonsPlace()
{
    // The empty message is blank, unlike the other boxes, and the preset is read when the settings
    // are built.
    return {"cxMemo1", QStringLiteral("Tempat Undangan"), LetterField::Kind::Memo, QString(),
            office_settings::summonsPlace()};
}

QString chosenTable(const Criteria &search, const char *field)
{
    return TabelPajak(search.value(field).toString());
}

QVariant letterBox(const QWidget *window, const char *name)
{
    return ListPrintWindow::letterValue(window, name);
}

QString invitationDays(const QWidget *window)
{
    // A box without a valid date is skipped, so the separator appears only between two dates; with
    // neither filled the text is empty.
    QStringList days;
    for (const char *box : {"cxDateEdit1", "cxDateEdit2"}) {
        const QDate day = letterBox(window, box).toDate();
        if (day.isValid())
            days << header_dates::longDate(day);
    }
    return days.join(QStringLiteral(" s/d "));
}

int searchedYear(const Criteria &search, const char *field)
{
    return search.value(field).toInt();
}

QString currentMonthName()
{
    // Uses the server's date, so a workstation's clock does not alter the letters.
    return header_dates::monthName(WaktuServer().date().month());
}

QString dateText(const QString &alias, const QString &suffix)
{
    // Prefix and suffix form the column name: alias "a" with suffix "BSKP" gives a.THBSKP,
    // a.BLBSKP and a.HRBSKP.
    const auto part = [&](const char *prefix) {
        return QStringLiteral("%1.%2%3").arg(alias, QLatin1String(prefix), suffix);
    };
    return triple_date_sql::text(part("TH"), part("BL"), part("HR"));
}

QString periodText(const QString &alias)
{
    return triple_date_sql::period(alias + QStringLiteral(".THP"), alias + QStringLiteral(".BLP"),
                                   alias + QStringLiteral(".HRP"));
}

} // namespace warning_frame
