/*
 * Formats the header fields of a printed book. The small functions each make one text and give an
 * empty one when their input is unset; bookHeaderFields gathers them into the list of named fields
 * the template reads.
 */
#include "reports/book_header.h"

#include "common/header_dates.h"
#include "ui/tax_criteria.h"

namespace book_header {

QString tahun(std::optional<int> year)
{
    return year ? header_dates::plainYear(2000 + *year) : QString();
}

// A single typed digit is echoed with a zero, so "7" prints as "07", while "07" or an empty text
// prints the month's name. Without a year the month stays empty, just as bookFilter ignores it.
QString bulan(std::optional<int> year, std::optional<int> month, const QString &typedMonth)
{
    if (!year || !month)
        return {};
    const QString typed = typedMonth.trimmed();
    if (typed.size() == 1)
        return QStringLiteral("0") + typed;
    return header_dates::monthName(*month);
}

QString tglspt(const QDate &date)
{
    if (!date.isValid())
        return {};
    // The day is not padded here, unlike in tglcetak: 5 March 2025 begins "5/03/" here and is
    // "05/03/2025" there.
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

} // namespace book_header

QList<ReportJob::Field> bookHeaderFields(const BookHeader &h)
{
    // One day feeds the three print-date fields, so they cannot disagree.
    const QDate day = h.printed.date();
    QList<ReportJob::Field> fields{
        {QStringLiteral("JUDUL"), h.judul},
        {QStringLiteral("TGLSPT"), book_header::tglspt(day)},
        {QStringLiteral("thesptstr"), QString()},
        {QStringLiteral("blesptstr"), QString()},
        {QStringLiteral("hrespt"), QString()},
        {QStringLiteral("petugas"), h.signatory.petugas},
        {QStringLiteral("nip"), h.signatory.nip},
        {QStringLiteral("tahun"), book_header::tahun(h.year)},
        {QStringLiteral("bulan"), book_header::bulan(h.year, h.month, h.typedMonth)},
        {QStringLiteral("tglcetak"), book_header::tglcetak(day)},
        {QStringLiteral("tglcetak_pnjng"), book_header::tglcetakPanjang(day)},
    };
    // Without the flag the field is left out altogether; with it but no cut-off, it is sent empty.
    if (h.withCutOffField)
        fields.append({QStringLiteral("masapajakawal"), book_header::masapajakawal(h.cutOff)});
    fields.append({QStringLiteral("CARA1"), tax_criteria::methodWords(h.method)});
    fields.append({QStringLiteral("CARA2"), QString()});
    return fields;
}
