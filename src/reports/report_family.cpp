/*
 * Maps each report family to its print name and caption from a single table, which serves both the
 * list of prints offered for signing and the lookup of who signs.
 */
#include "reports/report_family.h"

namespace {

struct FamilyRow {
    ReportFamily family;
    const char *printName;
    const char *caption;
};

// A new family needs a row here: without one its print name is empty and its print is not offered
// to formpejabat.
constexpr FamilyRow kFamilies[] = {
    {ReportFamily::ControlBook, "bukukendali", "Buku kendali"},
    {ReportFamily::Realisation, "realisasi", "Realisasi tunggakan dan penerimaan"},
    {ReportFamily::DataCards, "kartupenetapan", "Kartu data penetapan"},
    {ReportFamily::Turnover, "omsettahunan", "Daftar omset tahunan"},
};

} // namespace

QString printName(ReportFamily family)
{
    for (const FamilyRow &row : kFamilies) {
        if (row.family == family)
            return QString::fromLatin1(row.printName);
    }
    return {};
}

QList<SignatoryPrint> reportFamilyPrints()
{
    QList<SignatoryPrint> prints;
    for (const FamilyRow &row : kFamilies)
        prints.append({QString::fromLatin1(row.printName), QString::fromLatin1(row.caption)});
    return prints;
}

PrintSignatory familySignatory(ReportFamily family, int taxKind)
{
    return printSignatory(printName(family), taxKind);
}
