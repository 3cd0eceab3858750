#pragma once
#include "common/print_signatory.h"
#include "ui/report_job.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The header row of the office's lists and books ("frxDBvDataset"): each
// field a pure function of values the window has already checked, in
// Indonesian whatever the workstation's settings.
namespace book_header {

// "2016" for the two-digit year 16; empty without a year.
QString tahun(std::optional<int> year);
// The month of a period with a year: "0" and the month when it was typed as
// one character ("7" gives "07"), else the long name ("07" gives "Juli");
// empty without a year or month.
QString bulan(std::optional<int> year, std::optional<int> month, const QString &typedMonth);
// The day of the print as "5/03/25": day without leading zero, month and
// year in two digits.
QString tglspt(const QDate &date);
// "05/03/2025".
QString tglcetak(const QDate &date);
// "05 Maret 2025".
QString tglcetakPanjang(const QDate &date);
// The cut-off date as "05 Maret 2025"; empty without one.
QString masapajakawal(std::optional<QDate> cutOff);
// A date typed as its year less 2000, month and day, as far as it goes (as
// the lists select by it): "05/03/2025", "Maret 2025", "2025"; empty without
// a year. A part that is no number is not typed; a day needs its month.
QString typedDate(const QString &year2, const QString &month, const QString &day);

} // namespace book_header

// The header row as a print sends it: each field only when set, in the
// row's order JUDUL, TGLSPT, thesptstr, blesptstr, hrespt, petugas, nip,
// tahun, bulan, tglcetak, tglcetak_pnjng, masapajakawal, CARA1, CARA2; with
// the entry date's parts, last, tglesptstr: the date they make (typedDate),
// so a title line never prints "//" for a date nobody typed.
struct HeaderRow {
    std::optional<QString> judul = {};
    std::optional<QString> tglspt = {};
    std::optional<QString> thesptstr = {};
    std::optional<QString> blesptstr = {};
    std::optional<QString> hrespt = {};
    std::optional<QString> petugas = {};
    std::optional<QString> nip = {};
    std::optional<QString> tahun = {};
    std::optional<QString> bulan = {};
    std::optional<QString> tglcetak = {};
    std::optional<QString> tglcetakPanjang = {};
    std::optional<QString> masapajakawal = {};
    std::optional<QString> cara1 = {};
    std::optional<QString> cara2 = {};

    // Sets petugas and nip.
    void signedBy(const PrintSignatory &signatory);
};

QList<ReportJob::Field> headerRowFields(const HeaderRow &row);

// What the header of a book is made of.
struct BookHeader {
    QString judul;     // the tax kind's heading name
    QDateTime printed; // the server's time of the print
    PrintSignatory signatory;
    std::optional<int> year;
    std::optional<int> month;
    QString typedMonth;
    QString method;
    // The control book's cut-off: the field masapajakawal is sent only when set.
    bool withCutOffField = false;
    std::optional<QDate> cutOff = {};
};

// Every field of the header row but masapajakawal, which is sent only with
// withCutOffField. The entry-date fields and CARA2 are empty.
QList<ReportJob::Field> bookHeaderFields(const BookHeader &header);
