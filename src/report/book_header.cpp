/*
 * Formats the year, month and dates of a print as text and packs them into the ordered name and
 * value list that a report job takes. bookHeaderFields fills a HeaderRow through the formatters,
 * adds the signatory and hands the row to headerRowFields, which turns set members into fields.
 * Nothing is kept between calls.
 */
#include "report/book_header.h"

#include "common/header_dates.h"
#include "ui/tax_criteria.h"

#include <utility>

namespace book_header {

QString tahun(std::optional<int> year)
{
    return year ? header_dates::plainYear(2000 + *year) : QString();
}

QString bulan(std::optional<int> year, std::optional<int> month, const QString &typedMonth)
{
    if (!year || !month)
        return {};
    // The typed text decides the form, not the month number: " 7 " trims to one character and
    // gives "07", while "07" falls through to the month's name.
    const QString typed = typedMonth.trimmed();
    if (typed.size() == 1)
        return QStringLiteral("0") + typed;
    return header_dates::monthName(*month);
}

QString tglspt(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(header_dates::twoDigitYear(date.year()));
}

QString tglcetak(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString tglcetakPanjang(const QDate &date)
{
    return header_dates::longDate(date);
}

QString masapajakawal(std::optional<QDate> cutOff)
{
    return cutOff ? header_dates::longDate(*cutOff) : QString();
}

QString typedDate(const QString &year2, const QString &month, const QString &day)
{
    // Empty or non-numeric text becomes nullopt instead of 0, so "25", "3", "" asks for a period
    // of year 2025 and month 3 without a day.
    const auto number = [](const QString &typed) -> std::optional<int> {
        bool ok = false;
        const int n = typed.trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    };
    const std::optional<int> year = number(year2);
    return year ? header_dates::period(2000 + *year, number(month), number(day)) : QString();
}

} // namespace book_header

void HeaderRow::signedBy(const PrintSignatory &signatory)
{
    petugas = signatory.petugas;
    nip = signatory.nip;
}

QList<ReportJob::Field> headerRowFields(const HeaderRow &row)
{
    // The pairs hold references into row, so the optionals are not copied; the order here is the
    // order sent.
    const std::pair<const char *, const std::optional<QString> &> fields[] = {
        {"JUDUL", row.judul},
        {"TGLSPT", row.tglspt},
        {"thesptstr", row.thesptstr},
        {"blesptstr", row.blesptstr},
        {"hrespt", row.hrespt},
        {"petugas", row.petugas},
        {"nip", row.nip},
        {"tahun", row.tahun},
        {"bulan", row.bulan},
        {"tglcetak", row.tglcetak},
        {"tglcetak_pnjng", row.tglcetakPanjang},
        {"masapajakawal", row.masapajakawal},
        {"CARA1", row.cara1},
        {"CARA2", row.cara2},
    };
    QList<ReportJob::Field> sent;
    // An unset member is left out, but one set to an empty string is still sent, as an empty
    // field.
    for (const auto &[name, value] : fields)
        if (value)
            sent.append({QString::fromLatin1(name), *value});
    // The year part alone decides whether tglesptstr is sent; a missing month or day just counts
    // as not typed.
    if (row.thesptstr) {
        const QString typed = book_header::typedDate(*row.thesptstr, row.blesptstr.value_or(QString()),
                                                     row.hrespt.value_or(QString()));
        sent.append({QStringLiteral("tglesptstr"), typed});
    }
    return sent;
}

QList<ReportJob::Field> bookHeaderFields(const BookHeader &h)
{
    const QDate day = h.printed.date();
    // The entry-date parts are set to empty strings, not left unset, so they are sent, and with
    // them an empty tglesptstr.
    HeaderRow row{
        .judul = h.judul,
        .tglspt = book_header::tglspt(day),
        .thesptstr = QString(),
        .blesptstr = QString(),
        .hrespt = QString(),
        .tahun = book_header::tahun(h.year),
        .bulan = book_header::bulan(h.year, h.month, h.typedMonth),
        .tglcetak = book_header::tglcetak(day),
        .tglcetakPanjang = book_header::tglcetakPanjang(day),
        .cara1 = tax_criteria::methodWords(h.method),
        .cara2 = QString(),
    };
    row.signedBy(h.signatory);
    // With the flag set but no cut-off date, the field is still sent, with empty text.
    if (h.withCutOffField)
        row.masapajakawal = book_header::masapajakawal(h.cutOff);
    return headerRowFields(row);
}
