/*
 * Collects the typed entry date, the headings worked out by the query builder and the signatory
 * into one row, and turns it into named fields.
 */
#include "register/data_card_header.h"

#include "report/book_header.h"

QList<QPair<QString, QVariant>> dataCardHeader(const DataCardInput &input, const DataCardQuery &query,
                                               const QDate &today, const PrintSignatory &signatory)
{
    HeaderRow row{.judul = input.kindName,
                  .tglspt = book_header::tglspt(today),
                  .thesptstr = input.entry.year,
                  .blesptstr = input.entry.month,
                  .hrespt = input.entry.day,
                  .tahun = query.tahun,
                  .bulan = query.bulan,
                  .cara1 = query.cara1,
                  .cara2 = query.cara2};
    // Must come before headerRowFields, which reads the finished row.
    row.signedBy(signatory);
    return headerRowFields(row);
}
