/*
 * Prepares the data of one taxpayer's printed card in the shared main reports. prepareKartuData
 * loads the register row into ZQreport, then uses the helpers above it to look up names and join
 * date parts, words the status, and hands the results over as the header. Since those reports are
 * shared, each call replaces the rows that were there before.
 */
#include "register/registration_card.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "db/npwpd_text.h"
#include "register/registration_date_field.h"
#include "register/registration_keys.h"
#include "register/registration_status_link.h"
#include "shell/main_reports.h"

#include <QSqlQuery>

namespace {

// Every bound value has to be filled: a district code with an empty sub-district code gives an
// empty name and runs no query. Codes without a matching row also end in an empty text.
QString firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    for (const QVariant &v : values) {
        if (v.toString().trimmed().isEmpty())
            return QString(); // no code, no name
    }
    QSqlQuery q = runSql(db, sql, values);
    return q.next() ? q.value(0).toString() : QString();
}

QString districtName(const QSqlDatabase &db, const QVariant &kec)
{
    return firstValue(db, QStringLiteral("SELECT NMKEC FROM tabkec WHERE KEC = ?"), {kec});
}

QString subDistrictName(const QSqlDatabase &db, const QVariant &kec, const QVariant &kel)
{
    return firstValue(db, QStringLiteral("SELECT NMKEL FROM tabkel WHERE KEC = ? AND KEL = ?"), {kec, kel});
}

QString dateText(const Dataset &row, const TripleColumns &t)
{
    const QDate date = tripleDate(row.field(QLatin1String(t.year)), row.field(QLatin1String(t.month)),
                                  row.field(QLatin1String(t.day)));
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

void prepareKartuData(const QVariant &nopok)
{
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(QStringLiteral("SELECT wpr.*, %1 AS NPWPD FROM wpr WHERE NOPOK = :nopok")
                    .arg(npwpd_text::sql(QStringLiteral("wpr"))));
    rows.setParam(QStringLiteral("nopok"), nopok);
    rows.open();

    // The header picks its dates by position, triple 0 for TGLKU, 1 for TGLTRI and 2 for TGLENT,
    // so reordering kRegisterDateTriples would swap the printed dates.
    QList<MainReports::Field> header;
    // Without a register row there is nothing to look up; setHeader still runs, with an empty
    // list.
    if (!rows.isEmpty()) {
        const QSqlDatabase db = rows.database();
        auto field = [&rows](const char *name) { return rows.field(QLatin1String(name)); };
        header = {
            {QStringLiteral("NPWPD"), RegisterKey::of(rows).npwpd()},
            {QStringLiteral("NMKEC"), districtName(db, field("BKEC"))},
            {QStringLiteral("NMKEL"), subDistrictName(db, field("BKEC"), field("BKEL"))},
            {QStringLiteral("PNMKEC"), districtName(db, field("PKEC"))},
            {QStringLiteral("PNMKEL"), subDistrictName(db, field("PKEC"), field("PKEL"))},
            {QStringLiteral("NMBU"), firstValue(db, QStringLiteral("SELECT NMBU FROM tabbdu WHERE KDBU = ?"),
                                                {field("BBU").toString().trimmed()})},
            {QStringLiteral("TGLKU"), dateText(rows, kRegisterDateTriples[0])},
            {QStringLiteral("TGLTRI"), dateText(rows, kRegisterDateTriples[1])},
            {QStringLiteral("TGLENT"), dateText(rows, kRegisterDateTriples[2])},
            {QStringLiteral("STATUS"),
             StatusLink::isActive(field("STA")) ? QStringLiteral("AKTIF") : QStringLiteral("TIDAK AKTIF")},
        };
    }
    mainReports().setHeader(header);
}
