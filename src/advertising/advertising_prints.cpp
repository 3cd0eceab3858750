#include "advertising/advertising_prints.h"

#include "advertising/advertising_object.h"
#include "db/dataset.h"
#include "shell/main_reports.h"

void prepareAdvertisingRows(const QVariant &recordId)
{
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(QStringLiteral("SELECT wpr.*, sptre.* FROM sptre INNER JOIN wpr ON wpr.NOPOK = sptre.NOPOK "
                               "WHERE sptre.id = :id"));
    rows.setParam(QStringLiteral("id"), recordId);
    rows.open();
}

void preparePermitHeader(const PermitHeader &header)
{
    QList<MainReports::Field> fields{{QStringLiteral("sisi"), sidesText(header.viewScore)}};
    if (header.heightName)
        fields << MainReports::Field{QStringLiteral("ketinggian"), *header.heightName};
    if (header.kinds2016)
        fields << MainReports::Field{QStringLiteral("jenistarif"), header.kinds2016->tariff}
               << MainReports::Field{QStringLiteral("jenisposisi"), header.kinds2016->position};
    fields << MainReports::Field{QStringLiteral("nmrek"), header.accountName};
    mainReports().setHeader(fields);
}
