/*
 * Turns the menu rights of an operator into names of menu entries, using one constant table that
 * links a group word and an index to an entry. One function lists what given rights enable,
 * another lists what stays closed without rights; both read the same table and drop repeats
 * through the same helper. Nothing here touches the menu itself: the results are plain lists of
 * names.
 */
#include "shell/access_rights.h"

namespace {

// clang-format off
constexpr RightsEntry kRights[] = {
    {"aplikasi", 0, "Maplikasi"},
    {"aplikasi", 2, "Mlogin"},
    {"aplikasi", 3, "Mlogot"},
    {"aplikasi", 4, "Mbukupanduan"},

    {"pdp", 0, "Mpdp"},
    {"pdp", 1, "pdp1"},
    {"pdp", 2, "pdp2"},
    {"pdp", 3, "pdp3"},
    {"pdp", 4, "pdp4"},

    {"ttp", 0, "MPenetapan"},
    {"ttp", 1, "ttp1"},
    {"ttp", 2, "ttp2"},
    {"ttp", 3, "ttp3"},
    {"ttp", 4, "ttp4"},
    {"ttp", 5, "ttp5"},
    {"ttp", 6, "ttp6"},
    {"ttp", 7, "ttp6"},
    {"ttp", 8, "ttp7"},
    {"ttp", 9, "ttp8"},
    {"ttp", 10, "ttp9"},
    {"ttp", 11, "ttp10"},

    {"str", 0, "MPenyetoran"},
    {"str", 1, "str1"},
    {"str", 2, "str2"},
    {"str", 3, "str3"},
    {"str", 4, "str4"},
    {"str", 5, "str5"},
    {"str", 6, "str6"},
    {"str", 7, "str7"},
    {"str", 8, "dxBarButton278"},
    {"str", 9, "dxBarButton361"},

    {"bk", 0, "Mbukulapor"},
    {"bk", 1, "bk1"},
    {"bk", 2, "bk2"},

    {"tgh", 0, "Mpenagihan"},
    {"tgh", 1, "tgh1"},
    {"tgh", 2, "tgh2"},
    {"tgh", 3, "tgh3"},
    {"tgh", 4, "tgh4"},
    {"tgh", 5, "tgh5"},
    {"tgh", 6, "tgh6"},
    {"tgh", 7, "tgh7"},
    {"tgh", 8, "tgh8"},
    {"tgh", 9, "tgh9"},
    {"tgh", 10, "dxBarButton373"},
    {"tgh", 11, "dxBarButton334"},
    {"tgh", 12, "dxBarButton335"},
    {"tgh", 13, "dxBarButton331"},
    {"tgh", 14, "dxBarButton279"},
    {"tgh", 15, "dxBarSubItem28"},
    {"tgh", 16, "dxBarButton370"},
    {"tgh", 17, "dxBarButton395"},
    {"tgh", 18, "dxBarButton396"},
    {"tgh", 19, "dxBarButton397"},

    {"admin", 0, "Madmin"},
    {"admin", 1, "ad1"},
    {"admin", 2, "ad2"},
    {"admin", 3, "ad3"},
    {"admin", 4, "ad5"},
    {"admin", 5, "ad4"},
    {"admin", 6, "dxBarSubItem36"},
    // The super-admin corrections and the payment-amount edits need their
    // own rights, not just the "Super Admin" submenu.
    {"admin", 7, "dxBarButton288"},
    {"admin", 7, "dxBarButton318"},
    {"admin", 7, "dxBarButton330"},
    {"admin", 8, "dxBarButton374"},
    {"admin", 8, "dxBarButton375"},
    {"admin", 8, "dxBarButton376"},
    {"admin", 8, "dxBarButton377"},
    {"admin", 8, "dxBarButton378"},

    {"bpd", 0, "Mbpd"},
    {"bpd", 1, "bpd1"},
    {"bpd", 2, "bpd2"},
    {"bpd", 3, "bpd3"},
    {"bpd", 4, "bpd4"},
    {"bpd", 5, "bpd5"},
    {"bpd", 6, "dxBarButton349"},
    {"bpd", 7, "dxBarButton380"},
    {"bpd", 8, "dxBarButton381"},
};
// clang-format on

void appendOnce(QStringList &list, const char *entry)
{
    const QString name = QLatin1String(entry);
    // Two rows may name the same entry: "ttp" 6 and "ttp" 7 both give ttp6, which is listed once,
    // at the place where it first came up.
    if (!list.contains(name))
        list.append(name);
}

} // namespace

const QStringList &GrupMenu()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // words are not derived from kRights; a new group there has to be added here too.
    static const QStringList words = {"aplikasi", "pdp", "ttp", "str", "bk", "tgh", "admin", "bpd"};
    return words;
}

std::span<const RightsEntry> rightsTable()
{
    return kRights;
}

QStringList entriesForRights(const QList<HakAkses> &rows)
{
    QStringList entries;
    for (const HakAkses &row : rows) {
        for (const RightsEntry &r : kRights) {
            // No break after a match, because one pair can enable several entries: "admin" 7 gives
            // dxBarButton288, dxBarButton318 and dxBarButton330. The index is not the number in
            // the entry's name either: "ttp" 8 gives ttp7.
            if (row.index == r.index && row.group == QLatin1String(r.group))
                appendOnce(entries, r.entry);
        }
    }
    return entries;
}

QStringList guardedEntries()
{
    QStringList entries;
    for (const RightsEntry &r : kRights) {
        // Index 0 is the top menu of a group and stays out, as does all of "aplikasi", which holds
        // Mlogin. The group is a plain char pointer, so qstrcmp is needed to compare the text and
        // not the addresses.
        if (r.index >= 1 && qstrcmp(r.group, "aplikasi") != 0)
            appendOnce(entries, r.entry);
    }
    return entries;
}
