/*
 * Describes each assessment book as data for ControlBookWindow: its captions, the kinds it offers,
 * its report templates and the query function behind each print button. The five recaps come from
 * one table, kRecaps, and the other three books are written out singly. Each public function
 * builds its settings on the first call and returns a reference to the same static object
 * afterwards, so callers neither own nor change it.
 */
#include "reports/assessment_books_settings.h"

#include "reports/assessment_books_query.h"

#include <array>

namespace {

// Initialised at program start, so the recap settings must not be asked for from another source
// file's static initialiser, which might run earlier.
const QString kRecapTemplate = QStringLiteral("Laporan Buku kendali.fr3");

// The template functions ignore both arguments: each of these books has one template, but the
// settings expect a function.
QString recapTemplate(const QString &, int)
{
    return kRecapTemplate;
}

QString underpaymentTemplate(const QString &, int)
{
    return QStringLiteral("Laporan Buku kendali skpdkb.fr3");
}

QString instalmentTemplate(const QString &, int)
{
    return QStringLiteral("Laporan Buku kendali skpda.fr3");
}

QString realisationTemplate(const QString &, int)
{
    return QStringLiteral("Realisasi_sptpd.fr3");
}

struct RecapRow {
    // The kind number that assessedRecapSettings looks up, and the one kind the window offers.
    int ayt;
    const char *window;
    const char *name; // of the kind in the captions
    bool volume;      // "&Cetak Vol" prints the recap over the volume
};

// The order matters: assessedRecapSettings builds its list from these rows and finds an entry by
// the same index in both.
constexpr std::array<RecapRow, 5> kRecaps{{
    {1, "FormcetakKendaliHotel", "Hotel", false},
    {2, "FormcetakKendaliRestoran", "Restoran", false},
    {3, "FormcetakKendaliHiburan", "Hiburan", false},
    {7, "FormcetakKendaliParkir", "Parkir", false},
    {8, "FormcetakKendaliAirTanah", "Air Tanah", true},
}};

// Both buttons print through the same template and differ in the query alone: the volume recap
// puts VOL where the other has RPSKP.
ControlBookSettings recapSettings(const RecapRow &row)
{
    QList<BookPrint> prints{{"cxButton1", QStringLiteral("&Cetak"), kRecapTemplate, assessedMonthsQuery}};
    if (row.volume)
        prints.append({"cxButton2", QStringLiteral("&Cetak Vol"), kRecapTemplate, assessedVolumeQuery});
    const QString name = QString::fromLatin1(row.name);
    return ControlBookSettings{row.window,
                               QStringLiteral("Cetak Laporan Kendali ") + name,
                               QStringLiteral("Daftar Kartu Data Pajak ") + name,
                               {},
                               false,
                               ReportFamily::ControlBook,
                               false,
                               recapTemplate,
                               {row.ayt},
                               prints,
                               false};
}

} // namespace

const ControlBookSettings &assessedRecapSettings(int ayt)
{
    // Built once, on the first call, with one entry per row of kRecaps.
    static const auto all = [] {
        QList<ControlBookSettings> list;
        for (const RecapRow &row : kRecaps)
            list.append(recapSettings(row));
        return list;
    }();
    // For ayt 7 the match is at index 3, the parking recap. A number without a row, such as 5,
    // ends at the first entry, the hotel recap, so the function never fails.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (kRecaps[static_cast<size_t>(i)].ayt == ayt)
            return all[i];
    }
    return all.first();
}

const ControlBookSettings &underpaymentBookSettings()
{
    // The fields are filled by position, so they must follow the order in which
    // ControlBookSettings declares them. The two buttons use different templates because one query
    // yields month columns and the other one row per assessment.
    static const ControlBookSettings s{
        "FormcetakBukukendaliSKPDKB",
        QStringLiteral("Cetak Laporan Buku Kendali SKPDKB"),
        QStringLiteral("Cetak Daftar Laporan Buku Kendali SKPDKB"),
        kControlBookKindsLeftOut,
        false,
        ReportFamily::Realisation,
        false,
        underpaymentTemplate,
        {},
        {{"cxButton1", QStringLiteral("&Cetak"), underpaymentTemplate({}, 0), underpaymentBookQuery},
         {"cxButton2", QStringLiteral("&Cetak V 2"), QStringLiteral("Laporan Buku kendali skpdkbv2.fr3"),
          underpaymentListQuery}}};
    return s;
}

const ControlBookSettings &instalmentBookSettings()
{
    static const ControlBookSettings s{
        "FormcetakBukukendaliSKPDAngsur",
        QStringLiteral("Cetak Laporan Buku Kendali SKPD ANGSUR"),
        QStringLiteral("Cetak Daftar Laporan Buku Kendali SKPD - Angsuran"),
        kControlBookKindsLeftOut,
        false,
        ReportFamily::Realisation,
        false,
        instalmentTemplate,
        {},
        {{"cxButton1", QStringLiteral("&Cetak"), instalmentTemplate({}, 0), instalmentBookQuery}}};
    return s;
}

const ControlBookSettings &skpdRealisationSettings()
{
    // The list of numbers fills the field where the two books above pass kControlBookKindsLeftOut.
    static const ControlBookSettings s{
        "FormcetakRealisasiSKPD",
        QStringLiteral("Cetak Laporan Realisasi SKPD"),
        QStringLiteral("Daftar Kartu Data Pajak Reklame"),
        {4, 8, 23, 10},
        false,
        ReportFamily::Realisation,
        false,
        realisationTemplate,
        {},
        {{"cxButton1", QStringLiteral("&Cetak"), realisationTemplate({}, 0), skpdRealisationQuery, true}}};
    return s;
}
