/*
 * Describes three print windows as constant records that a window reads while it is built and
 * again at each print. A record is a function-local static, created on the first call and alive
 * until the program ends, which the window relies on because it keeps a reference and no copy. The
 * template function in a record is called at print time with the marker's text and the AYT of the
 * chosen kind.
 */
#include "reports/control_book_settings.h"

namespace {

// "Buku Kendali SKPD" marks the window; advertising has a list of its own.
QString controlBookTemplate(const QString &marker, int ayt)
{
    // The marker is tested before the kind, so it wins: marker "1" with AYT 4 gives the vpenetapan
    // template, an empty marker with AYT 4 the reklame one.
    if (marker == QLatin1String("1"))
        return QStringLiteral("Laporan Buku kendali vpenetapan.fr3");
    if (ayt == kAdvertisingKind)
        return QStringLiteral("cetaklaporanbukukendalireklame.fr3");
    return QStringLiteral("Laporan Buku kendali.fr3");
}

QString arrearsTemplate(const QString &, int)
{
    return QStringLiteral("Laporan Buku kendali.fr3");
}

QString receiptsTemplate(const QString &, int)
{
    return QStringLiteral("Laporan_Realisasi_penerimaan.fr3");
}

} // namespace

const ControlBookSettings &controlBookSettings()
{
    // The values follow the member order of the struct, so a member added in the middle shifts
    // them. The last three members keep their defaults: no restricted kinds, no prints of its own,
    // small print present.
    static const ControlBookSettings s{"FormcetakBukukendali",
                                       QStringLiteral("Cetak Laporan Buku Kendali"),
                                       QStringLiteral("Cetak Daftar Laporan Buku Kendali"),
                                       kControlBookKindsLeftOut,
                                       true,
                                       ReportFamily::ControlBook,
                                       false,
                                       controlBookTemplate};
    return s;
}

const ControlBookSettings &arrearsRealisationSettings()
{
    static const ControlBookSettings s{"FormcetakRealisasiTunggakan",
                                       QStringLiteral("Cetak Laporan Realisasi Tunggakan"),
                                       QStringLiteral("Daftar Kartu Data Pajak Reklame"),
                                       {3, 4, 8, 23, 10},
                                       false,
                                       ReportFamily::Realisation,
                                       false,
                                       arrearsTemplate};
    return s;
}

const ControlBookSettings &receiptsRealisationSettings()
{
    static const ControlBookSettings s{"FormcetakRealisasiPembukuan",
                                       QStringLiteral("Cetak Laporan Realisasi"),
                                       QStringLiteral("Daftar Kartu Data Pajak Reklame"),
                                       {4, 8, 23, 10},
                                       false,
                                       ReportFamily::Realisation,
                                       true,
                                       receiptsTemplate};
    return s;
}
