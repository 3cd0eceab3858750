/*
 * Holds a constant table of search modes and finds one by its marker text. The lookup returns a
 * reference into that table, so the result stays valid while the program runs and callers need no
 * copy.
 */
#include "register/taxpayer_search_modes.h"

#include <array>

namespace {

// clang-format off
const std::array<TaxpayerSearchMode, 5> kModes{{
    // mode columns                           window                       btcetak                 tick   peng.  ubah   back   list print
    {"0", ResultColumns::Register,          "fpendaftarangrid",          "Cetak Daftar",         false, false, false, false, "daftar induk wajib pajak.fr3"},
    {"1", ResultColumns::Short,             "fpendaftarangridkartudata", "Cetak Kartu Data",     true,  true,  false, false, "daftar induk wajib pajak.fr3"},
    {"2", ResultColumns::Register,          "fpendaftarangrid",          "Cetak Daftar",         false, false, true,  false, "daftar induk wajib pajak.fr3"},
    {"3", ResultColumns::Short,             "fpendaftarangrid",          "Pilih Data",           false, false, true,  true,  "daftar induk wajib pajak.fr3"},
    {"4", ResultColumns::RegisterWithOwner, "fpendaftarangrid",          "Cetak Kartu data v2",  false, false, true,  false, "daftar induk wajib pajakv2.fr3"},
}};
// clang-format on

} // namespace

const TaxpayerSearchMode &taxpayerSearchMode(const QString &marker)
{
    for (const TaxpayerSearchMode &m : kModes) {
        if (marker.trimmed() == QLatin1String(m.mode))
            return m;
    }
    // The fallback relies on mode "0" standing first in the table: an empty marker, or one such as
    // "7", matches no row and ends here.
    return kModes.front();
}
