#include "shell/dispatch_rows.h"

namespace dispatch_rows {

namespace {
// An empty selection of the free-standing overpayment letters, for a new one.
constexpr const char *kSkpdlbBaru = R"( select * from TBLSKPDLB WHERE TBLSKPDLB_NOMORLB = '000000000')";
} // namespace

// The entries under "Penetapan" that open windows of the advertising,
// groundwater, assessment, letter, rental and bookkeeping subsystems.
const std::vector<DispatchRow> &penetapanRows()
{
    // clang-format off
    static const std::vector<DispatchRow> rows = {
        // "Penetapan" > "Penghitungan" > "Nota Perhitungan"
        standard("dxBarButton180", "fpenetapanHiburancari"),
        standard("dxBarButton181", "fpenetapanreklamecari"),
        standard("dxBarButton183", "fpenetapanABTcari"),

        // "Penghitungan"
        standard("dxBarButton270", "fpenetapanCetakUlang"),
        standard("dxBarButton295", "FPenetapanUbahDataCari"),

        // "Penghitungan" > "Keringanan Pajak" > "Keringanan Pajak Reklame"
        recordRow("dxBarButton314", "Formpendataankeringananreklame", {hidden("lblsosial")}),
        recordRow("dxBarButton315", "FormpendataankeringananreklameInsidentil", {hidden("lblsosial")}),

        // "Penghitungan" > "Keringanan Pajak" > "Keringanan Reklame Perda 2016": the
        // record query is closed after the other settings
        row("dxBarButton383", "Formpendataankeringananreklame2016",
            {text("lblnamaform", "Entry Pendataan Keringanan Pajak Reklame Tetap 2016"),
             hidden("lblsosial"), closeRecord()}),
        row("dxBarButton384", "FormpendataankeringananreklameInsidentil2016",
            {text("lblnamaform", "Entry Pendataan Keringanan Pajak Reklame Insidental 2016"),
             hidden("lblsosial"), closeRecord()}),

        // "Penghitungan" > "Keringanan Pajak" > "Keringanan Pajak Air Tanah"
        standard("dxBarButton311", "formperhitunganairtanahKeringanan"),

        // "Penghitungan" > "Keringanan Pajak" > "Keringanan Sewa Aset"
        row("dxBarButton319", "FormEntryKeringananSewaAset",
            {text("lblnmtabel", "sptre"), hidden("datebulan"), hidden("datehari")}),
        row("dxBarButton320", "FormEntryKeringananSewaAset",
            {text("lblnmtabel", "sptre"), shown("datebulan"), shown("datehari")}),

        // "Penghitungan"
        standard("dxBarButton332", "FormcetakSewaAset"),
        standard("dxBarButton333", "FormcetakJabong"),
        standard("dxBarButton340", "FormcetakDaftarJabong"),
        standard("dxBarButton342", "FormcetakSuratSewaAset"),

        // "Penghitungan" > "Penetapan SKPD Susulan"
        recordRow("dxBarButton366", "Formpenetapankhususreklame", {hidden("lblsosial")}),
        recordRow("dxBarButton367", "FormpenetapankhususreklameInsidentil", {hidden("lblsosial")}),

        // "Penghitungan"
        standard("dxBarButton296", "Formdaftarblmcetak"),
        standard("dxBarButton323", "fCetakpenetapanMailmerge"),
        standard("dxBarButton344", "fpenetapanABTcariv2"),
        standard("dxBarButton345", "FormcetakKendaliAirTanah"),

        // "Penghitungan" > "Rekap Kendali"
        standard("dxBarButton385", "FormcetakKendaliHotel"),
        standard("dxBarButton386", "FormcetakKendaliRestoran"),
        standard("dxBarButton387", "FormcetakKendaliHiburan"),
        standard("dxBarButton389", "FormcetakKendaliParkir"),

        // "Penghitungan"
        standard("R", "FormcetakRealisasiSKPD"),

        // "Penerbitan" > "Penerbitan Pajak" > "SKPDKB"
        row("P", "FormEntrySKPDKBPajak",
            {text("lblnamaform", "Entry SKPDKB Pajak Hotel"), text("lblnmtabel", "sptht")}),
        row("dxBarButton222", "FormEntrySKPDKBPajak",
            {text("lblnamaform", "Entry SKPDKB Pajak Rumah Makan"), text("lblnmtabel", "sptrm")}),
        row("dxBarButton226", "FormEntrySKPDKBPajak",
            {text("lblnamaform", "Entry SKPDKB Pajak Hiburan"), text("lblnmtabel", "spthi")}),
        row("dxBarButton273", "FormEntrySKPDKBPajak",
            {text("lblnamaform", "Entry SKPDKB Pajak Parkir"), text("lblnmtabel", "sptpk")}),
        row("dxBarButton228", "FormEntrySKPDKBPajak",
            {text("lblnamaform", "Entry SKPDKB Pajak Air Tanah"), text("lblnmtabel", "sptibt")}),
        row("dxBarButton399", "FormEntrySKPDKBPajak",
            {text("lblnamaform", "Entry SKPDKB BPHTB"), text("lblnmtabel", "spttb")}),
        standard("dxBarButton276", "cetakSKPDKB"),

        // "Penerbitan" > "Penerbitan Pajak" > "Angsuran"
        row("dxBarButton36", "FormPenetapanAngsuranv2",
            {text("lblnamaform", "Entry Penetapan Angsuran Pajak Hotel"), text("namatabel", "sptht")}),
        row("dxBarButton38", "FormPenetapanAngsuranv2",
            {text("lblnamaform", "Entry Penetapan Angsuran Pajak Rumah Makan"),
             text("namatabel", "sptrm")}),
        row("dxBarButton40", "FormPenetapanAngsuranv2",
            {text("lblnamaform", "Entry Penetapan Angsuran Pajak Hiburan"), text("namatabel", "spthi")}),
        row("dxBarButton37", "FormPenetapanAngsuranv2",
            {text("lblnamaform", "Entry Penetapan Angsuran Pajak Parkir"), text("namatabel", "sptpk")}),
        standard("dxBarButton208", "FormcetakdaftarAngsuran"),

        // "Penerbitan" > "Penerbitan Pajak" > "SKPD Nihil"
        row("dxBarButton201", "FormEntrySKPDN",
            {text("lblnamaform", "Entry SKPDN Pajak Hotel"), text("namatabel", "sptht")}),
        row("dxBarButton202", "FormEntrySKPDN",
            {text("lblnamaform", "Entry SKPDN Pajak Rumah Makan"), text("namatabel", "sptrm")}),
        row("dxBarButton203", "FormEntrySKPDN",
            {text("lblnamaform", "Entry SKPDN Pajak Hiburan"), text("namatabel", "spthi")}),
        row("dxBarButton204", "FormEntrySKPDN",
            {text("lblnamaform", "Entry SKPDN Pajak Parkir"), text("namatabel", "sptpk")}),
        row("dxBarButton205", "FormEntrySKPDN",
            {text("lblnamaform", "Entry SKPDN Pajak Walet"), text("namatabel", "sptbr")}),
        row("dxBarButton206", "FormEntrySKPDN",
            {text("lblnamaform", "Entry SKPDN Pajak Air Tanah"), text("namatabel", "sptibt")}),
        standard("dxBarButton304", "cetakSKPDNihil"),

        // "Penerbitan" > "Penerbitan Pajak" > "SKPDLB"; "Pajak PBB" starts a new
        // free-standing letter once its window is in front
        row("dxBarButton298", "FormEntrySKPDLBPajak",
            {text("lblnamaform", "Entry SKPDLB Pajak Hotel"), text("lblnmtabel", "sptht")}),
        row("dxBarButton299", "FormEntrySKPDLBPajak",
            {text("lblnamaform", "Entry SKPDLB Pajak Rumah Makan"), text("lblnmtabel", "sptrm")}),
        row("dxBarButton300", "FormEntrySKPDLBPajak",
            {text("lblnamaform", "Entry SKPDLB Pajak Hiburan"), text("lblnmtabel", "spthi")}),
        row("dxBarButton301", "FormEntrySKPDLBPajak",
            {text("lblnamaform", "Entry SKPDLB Pajak Parkir"), text("lblnmtabel", "sptpk")}),
        row("dxBarButton302", "FormEntrySKPDLBPajak",
            {text("lblnamaform", "Entry SKPDLB Pajak ABT"), text("lblnmtabel", "sptibt")}),
        row("dxBarButton401", "FormEntrySKPDLBPajakReklame",
            {text("lblnamaform", "Entry SKPDLB Pajak Reklame"), text("lblnmtabel", "sptre")}),
        row("dxBarButton207", "FormEntrySKPDLBPajak",
            {text("lblnamaform", "Entry SKPDLB Pajak BPHTB"), text("lblnmtabel", "spttb")}),
        row("dxBarButton400", "FormEntrySKPDLBPBB",
            {text("lblnamaform", "Entry SKPDLB Pajak PBB"), afterFront(sql("ZQSKPDLBPBB", kSkpdlbBaru)),
             afterFront(newCachedRow("ZQSKPDLBPBB"))}),
        standard("dxBarButton303", "cetakSKPDLB"),

        // "Penetapan" > "Check Data WP/WR pertahun"
        standard("dxBarButton277", "FormPembukuanPajak"),
        standard("dxBarButton363", "FormPembukuanPajakV2"),

        // "Penetapan"
        row("ttp8", "FormcetakBukukendali",
            {sql("ZQjenispajak",
                 R"(SELECT * FROM "tblrek" WHERE PJK = 1 AND PAD=1 AND JEN = 0 and  AYT IN (8,4)  order by PEND,PAD,PJK,AYT,JEN)"),
             text("lblpenanda", "1")}),
        // the window offers the advertising and groundwater headings and its small print by itself
        standard("ttp9", "Formcetakkartupenetapan"),
        standard("ttp10", "fpenetapanCetakUlangBytanggal"),
        standard("ttp6", "FormCetakDaftarSPT"),
    };
    // clang-format on
    return rows;
}

} // namespace dispatch_rows
