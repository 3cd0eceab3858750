/*
 * Loads the data of an advertising print into the shared main reports: the record rows go into the
 * dataset ZQreport and the screen values into the header row. A window fills both before it starts
 * a report template, so each print replaces the rows of the one before.
 */
#include "advertising/advertising_prints.h"

#include "advertising/advertising_object.h"
#include "db/dataset.h"
#include "shell/main_reports.h"
#include "taxrecord/display_dates.h"

void prepareAdvertisingRows(const QVariant &recordId)
{
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    // The date columns are pasted into the select list as text, while the record id stays a bound
    // parameter.
    rows.setSql(QStringLiteral("SELECT wpr.*, sptre.*%1 FROM sptre INNER JOIN wpr ON wpr.NOPOK = sptre.NOPOK "
                               "WHERE sptre.id = :id")
                    .arg(displayDateColumns(QStringLiteral("sptre"))));
    rows.setParam(QStringLiteral("id"), recordId);
    rows.open();
}

void preparePermitHeader(const PermitHeader &header)
{
    QList<MainReports::Field> fields;
    // An empty optional leaves its field out of the header row altogether, which is not the same
    // as sending the field with an empty text.
    if (header.viewScore)
        fields << MainReports::Field{QStringLiteral("sisi"), sidesText(*header.viewScore)};
    if (header.heightName)
        fields << MainReports::Field{QStringLiteral("ketinggian"), *header.heightName};
    if (header.kinds)
        fields << MainReports::Field{QStringLiteral("jenistarif"), header.kinds->tariff}
               << MainReports::Field{QStringLiteral("jenisposisi"), header.kinds->position};
    fields << MainReports::Field{QStringLiteral("nmrek"), header.accountName};
    mainReports().setHeader(fields);
}
