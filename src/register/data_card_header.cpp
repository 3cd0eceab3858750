#include "register/data_card_header.h"

#include "db/signatory.h"

Signatory dataCardSignatory(const QString &ayt)
{
    const QString kind = ayt.trimmed();
    if (kind == QLatin1String("9") || kind == QLatin1String("11"))
        return {};
    const int signingKind = kind == QLatin1String("23") ? 4 : kind.toInt();
    const PrintSignatory signs = printSignatory(QStringLiteral("kartudata"), signingKind);
    return {signs.petugas, signs.nip};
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
