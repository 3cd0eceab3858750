#include "register/data_card_header.h"

#include "db/connection.h"
#include "db/db_error.h"

#include <QSqlQuery>

Signatory dataCardSignatory(const QString &ayt)
{
    const QString kind = ayt.trimmed();
    if (kind == QLatin1String("9") || kind == QLatin1String("11"))
        return {};
    const int signingKind = kind == QLatin1String("23") ? 4 : kind.toInt();
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT pejabat.refpejabat_nama, pejabat.refpejabat_nip FROM penandatangan"
                                        " INNER JOIN pejabat ON pejabat.id = penandatangan.PEJABAT_ID"
                                        " WHERE penandatangan.LAPORAN = ? AND penandatangan.AYT = ?"),
                         {QStringLiteral("kartudata"), signingKind});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

QList<QPair<QString, QVariant>> dataCardHeader(const DataCardInput &input, const DataCardQuery &query,
                                               const QDate &today, const Signatory &signatory)
{
    return {
        {QStringLiteral("JUDUL"), input.kindName},
        {QStringLiteral("TGLSPT"), today.toString(QStringLiteral("d/MM/yy"))},
        {QStringLiteral("thesptstr"), input.entry.year},
        {QStringLiteral("blesptstr"), input.entry.month},
        {QStringLiteral("hrespt"), input.entry.day},
        {QStringLiteral("petugas"), signatory.name},
        {QStringLiteral("nip"), signatory.nip},
        {QStringLiteral("tahun"), query.tahun},
        {QStringLiteral("bulan"), query.bulan},
        {QStringLiteral("CARA1"), query.cara1},
        {QStringLiteral("CARA2"), query.cara2},
    };
}
