/*
 * Describes reference tables as data: each entry names a window, its caption, the SQL table with
 * its query, and the grid columns. referenceTable() builds its entries on the first call and finds
 * them by window name, while signatoriesTable() hands out one further table that is not part of
 * that lookup. Both return references to static constants, which stay valid while the program
 * runs.
 */
#include "register/reference_editors.h"

#include <QHash>

namespace {

// Pairs are written caption first, but GridColumn takes the field first, so the two are swapped
// here: {"NIP", "refpejabat_nip"} becomes field "refpejabat_nip" with caption "NIP". Both texts
// are read as Latin-1, so a UTF-8 caption with characters beyond ASCII would come out garbled.
QList<GridColumn> captioned(std::initializer_list<std::pair<const char *, const char *>> columns)
{
    QList<GridColumn> list;
    for (const auto &[caption, field] : columns)
        list.append({QString::fromLatin1(field), QString::fromLatin1(caption), false});
    return list;
}

// The columns appear in the order they are appended. Only the name gets a caption text; the others
// are passed an empty one. The last value of each entry hides the column when true.
QList<GridColumn> rekeningColumns()
{
    QList<GridColumn> list{{QStringLiteral("refrekening_nama"), QStringLiteral("Nama"), false}};
    for (const char *field : {"refrekening_periode",
                              "refrekening_kode",
                              "URS",
                              "PEM",
                              "ORG",
                              "PRG",
                              "KGT",
                              "DIN",
                              "BID",
                              "PEND",
                              "PAD",
                              "PJK",
                              "AYT",
                              "JEN",
                              "SUB",
                              "KDTAR",
                              "NMJEN",
                              "THPD",
                              "NOPD",
                              "JENPR"})
        list.append({QString::fromLatin1(field), QString(), false});
    // kept in the grid for the rates, not shown
    for (const char *field : {"SATUAN", "PCT", "TARIF", "TARIF1"})
        list.append({QString::fromLatin1(field), QString(), true});
    return list;
}

// The lists come in a fixed order (by id where no other order is given),
// so a row stays in its place after it is saved.
QHash<QString, ReferenceTable> buildTables()
{
    // Sorts on a name or position end with id because those values may repeat: two locations of
    // the same name with ids 4 and 9 are listed as 4, then 9.
    const QList<ReferenceTable> tables{
        {"formpejabat", "Data Pejabat", "pejabat",
         // the officials are listed by their position, the column the grid shows
         "SELECT * FROM pejabat ORDER BY refpejabat_jabatan, id", "refpejabat_nama",
         captioned({{"KD ORG", "refpejabat_kdorg"},
                    {"NAMA", "refpejabat_nama"},
                    {"NIP", "refpejabat_nip"},
                    {"JABATAN", "refpejabat_jabatan"},
                    {"TGJAB", "refpejabat_tgjab"},
                    {"GOL", "refpejabat_gol"},
                    {"RG", "refpejabat_rg"},
                    {"PANGKAT", "refpejabat_pangkat"},
                    {"STAPEG", "refpejabat_stapeg"},
                    {"NOPEG", "refpejabat_nopeg"},
                    {"STA KEL", "refpejabat_stakel"},
                    {"ANAK", "refpejabat_anak"},
                    {"TMPT LHR", "refpejabat_tmptlahir"},
                    {"TH LAHIR", "refpejabat_thnlahir"},
                    {"BLN LAHIR", "refpejabat_blnlahir"},
                    {"HR LAHIR", "refpejabat_hrlahir"},
                    {"ALAMAT", "refpejabat_alamat"},
                    {"KD POS", "refpejabat_kodepos"},
                    {"", "refpejabat_telp"},
                    {"PEND", "refpejabat_pendidikan"},
                    {"NM PENDIDIKAN", "refpejabat_nmpendidikan"},
                    {"TH LULUS", "refpejabat_thnlulus"},
                    {"KOTA", "refpejabat_kota"},
                    {"JURUSAN", "refpejabat_jurusan"}})},
        {"formlokasi", "Data Lokasi", "reflokasi", "SELECT * FROM reflokasi ORDER BY reflokasi_nama, id",
         "reflokasi_nama",
         captioned({{"Nama Lokasi", "reflokasi_nama"},
                    {"KDLOKU", "reflokasi_kdloku"},
                    {"KDLOKS", "reflokasi_kdloks"},
                    {"KDLOKK", "reflokasi_kdlokk"}})},
        {"formkawasan", "Data Kawasan", "refkawasan", "SELECT * FROM refkawasan ORDER BY refkawasan_nama, id",
         "refkawasan_nama",
         captioned({{"Nama Kawasan", "refkawasan_nama"},
                    {"SUB1", "refkawasan_sub1"},
                    {"SUB2", "refkawasan_sub2"},
                    {"LOKASI", "refkawasan_lokasi"},
                    {"HARGA", "refkawasan_harga"}})},
        {"formjalan", "Data Jalan", "tabjalan", "SELECT * FROM tabjalan ORDER BY id", "NMJLN",
         captioned({{"", "KODE"}, {"NAMA JALAN", "NMJLN"}})},
        {"formrekening", "Data Rekening", "refrekening", "SELECT * FROM refrekening ORDER BY id", "refrekening_nama",
         rekeningColumns()},
        {"formindeks", "Data Indeks", "indek", "SELECT * FROM indek ORDER BY id", "refindeks_nama",
         captioned({{"KODE INDEKS", "refindeks_nama"}, {"PRD", "refindeks_prd"}, {"Keterangan", "refindeks_uraian"}})},
    };
    QHash<QString, ReferenceTable> byName;
    // QHash::insert() replaces the value of a key it already holds, so each window name may appear
    // once in the list; of two equal names only the later entry would be found.
    for (const ReferenceTable &t : tables)
        byName.insert(t.windowName, t);
    return byName;
}

} // namespace

const ReferenceTable &signatoriesTable()
{
    // This entry carries the window name "formpejabat", the same as the officials' table, so
    // looking that name up in referenceTable() gives the officials and not this one. By its
    // messages, report, tax kind and official must all be filled in, and a report has one
    // signatory for each tax kind: a second row with the same LAPORAN and AYT is a duplicate even
    // if PEJABAT_ID differs. The last group gives this grid's controls names of their own.
    static const ReferenceTable table{
        "formpejabat",
        "Penandatangan",
        "penandatangan",
        "SELECT * FROM penandatangan ORDER BY LAPORAN, AYT, id",
        "LAPORAN",
        captioned({{"LAPORAN", "LAPORAN"}, {"JENIS PAJAK", "AYT"}, {"PEJABAT", "PEJABAT_ID"}}),
        {"AYT", "PEJABAT_ID"},
        "Laporan, jenis pajak dan pejabat penandatangan harus diisi",
        {"LAPORAN", "AYT"},
        "Penandatangan laporan ini untuk jenis pajak itu sudah ada",
        {"zqpenandatangan", "cxGridPenandatangan", "btnBaruPenandatangan", "btnHapusPenandatangan"},
    };
    return table;
}

const ReferenceTable &referenceTable(const QString &windowName)
{
    // Built on the first call and never changed afterwards, so a reference to an entry cannot be
    // invalidated by a later insert.
    static const QHash<QString, ReferenceTable> tables = buildTables();
    // Returned for an unknown name, so the caller gets a default-constructed table and no
    // exception. The lookup is case-sensitive: "FormJalan" does not find "formjalan".
    static const ReferenceTable none;
    const auto it = tables.constFind(windowName);
    return it == tables.constEnd() ? none : *it;
}
