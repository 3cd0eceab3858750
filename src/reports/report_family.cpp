#include "reports/report_family.h"

#include <array>

namespace {

struct FamilyRow {
    ReportFamily family;
    const char *printName;
    const char *caption;
};

constexpr std::array<FamilyRow, 2> kFamilies{{
    {ReportFamily::ControlBook, "bukukendali", "Buku kendali"},
    {ReportFamily::Realisation, "realisasi", "Realisasi tunggakan dan penerimaan"},
}};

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
