#include "shell/dispatch_rows.h"

namespace dispatch_rows {

// The entries under "Pembukuan dan  Pelaporan" and "Penagihan" that open
// windows of the payment, letter, collection and bookkeeping subsystems.
const std::vector<DispatchRow> &pembukuanPenagihanRows()
{
    // clang-format off
    static const std::vector<DispatchRow> rows = {
        // "Pembukuan dan  Pelaporan" > "Pembukuan"
        standard("dxBarButton78", "FormcetakBukupembantu"),
        standard("dxBarButton79", "FRekapPenerimaanHarian"),
        standard("dxBarButton80", "Fcetakdaftarsetoran"),
        standard("dxBarButton281", "FormcetakRealisasipajakD"),
        standard("dxBarButton282", "FormcetakRealisasipajakDetail"),
        standard("dxBarButton283", "FormPembukuanPajakV2"),
        standard("dxBarButton343", "FcetakLampiranLaporanHarian"),
        standard("dxBarButton327", "FcetakLampiranLaporanBulanan"),
        standard("dxBarButton328", "Formcetakpersentaserealisasi"),
        // every entry of the control book sets its kind list and clears the
        // marker that "Buku Kendali SKPD" sets
        row("dxBarButton237", "FormcetakBukukendali", {sql("ZQjenispajak", kJenisBukuKendali), text("lblpenanda", "")}),
        standard("dxBarButton244", "FormcetakRealisasiTunggakan"),
        standard("dxBarButton240", "FormcetakRealisasiPembukuan"),
        standard("dxBarButton90", "FormcetakPenerimaanBKP"),

        // "Penagihan"
        standard("dxBarButton396", "FormPembukuanPajakV2"),
        standard("dxBarButton279", "FormPembukuanPajak"), // never shown
        standard("dxBarButton397", "FormLaporanPiutangPajakperTHKB"),

        // "Surat Teguran"
        standard("dxBarButton337", "FormCetakSTPDSKPD"),
        standard("dxBarButton103", "FormCetakSTPDAirtanah"),
        standard("dxBarButton393", "FormCetakDaftarSKPDKB"),
        standard("dxBarButton339", "FormCetakSTPDSKPDA"),
        standard("dxBarButton382", "FormCetakSTPDsebelum2013"),
        standard("dxBarButton364", "FormcetakTunggakanSKPDReklame"),

        // "Surat Tagihan": the month and day fields are hidden only for permanent
        // advertising, whose records are yearly
        row("dxBarButton105", "FormEntrySTPDPajak",
            {text("lblnamaform", "Entry Tagihan Pajak Hotel"), text("lblnmtabel", "sptht"),
             shown("datebulan"), shown("datehari"), shown("Labelbulan"), shown("Labeltanggal")}),
        row("dxBarButton106", "FormEntrySTPDPajak",
            {text("lblnamaform", "Entry Tagihan Pajak Rumah Makan"), text("lblnmtabel", "sptrm"),
             shown("datebulan"), shown("datehari"), shown("Labelbulan"), shown("Labeltanggal")}),
        row("dxBarButton107", "FormEntrySTPDPajak",
            {text("lblnamaform", "Entry Tagihan Pajak Hiburan"), text("lblnmtabel", "spthi"),
             shown("datebulan"), shown("datehari"), shown("Labelbulan"), shown("Labeltanggal")}),

        // "Surat Tagihan" > "Pajak Reklame"
        row("dxBarButton224", "FormEntrySTPDPajak",
            {text("lblnmtabel", "sptre"), text("lblnamaform", "Entry Tagihan Pajak Reklame Tetap"),
             hidden("datebulan"), hidden("datehari"), hidden("Labelbulan"), hidden("Labeltanggal")}),
        row("dxBarButton225", "FormEntrySTPDPajak",
            {text("lblnamaform", "Entry Tagihan Pajak Reklame Insidentil"), text("lblnmtabel", "sptre"),
             shown("datebulan"), shown("datehari"), shown("Labelbulan"), shown("Labeltanggal")}),

        // "Surat Tagihan"
        row("dxBarButton109", "FormEntrySTPDPajak",
            {text("lblnamaform", "Entry Tagihan Pajak Parkir"), text("lblnmtabel", "sptpk"),
             shown("datebulan"), shown("datehari"), shown("Labelbulan"), shown("Labeltanggal")}),
        row("dxBarButton110", "FormEntrySTPDPajak",
            {text("lblnamaform", "Entry Tagihan Pajak Air Tanah"), text("lblnmtabel", "sptibt"),
             shown("datebulan"), shown("datehari"), shown("Labelbulan"), shown("Labeltanggal")}),
        row("dxBarButton231", "FormEntrySTPDPajak",
            {text("lblnamaform", "Entry Tagihan Pajak BPHTB"), text("lblnmtabel", "spttb"),
             shown("datebulan"), shown("datehari"), shown("Labelbulan"), shown("Labeltanggal")}),

        // "Penagihan"
        standard("tgh5", "FormcetakTunggakanSKPD"),
        standard("dxBarButton373", "FormcetakTunggakanSKPD2012"),
        row("tgh7", "FormcetakBukukendali", {sql("ZQjenispajak", kJenisBukuKendali), text("lblpenanda", "")}),
        standard("dxBarButton334", "FormcetakBukukendaliSKPDAngsur"),
        standard("dxBarButton335", "FormcetakBukukendaliSKPDKB"),
        standard("dxBarButton398", "FormCetakKartuPiutang"),
        standard("dxBarButton331", "FormCetakBukuPiutangSKPDAdanSKPDKB"),
        standard("tgh8", "cetaksetoranharian"),

        // "Simulasi Perhitungan Denda"
        row("dxBarButton324", "FormSimulasiSetoranPajakv2",
            {text("lblnmtabel", "sptht"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Simulasi Setoran Pajak Hotel")}),
        row("dxBarButton325", "FormSimulasiSetoranPajakv2",
            {text("lblnmtabel", "sptrm"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Simulasi Setoran Pajak R. Makan")}),
        row("dxBarButton326", "FormSimulasiSetoranPajakv2",
            {text("lblnmtabel", "sptpk"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Simulasi Setoran Pajak Parkir")}),
        row("Si", "FormSimulasiSetoranPajakv2",
            {text("lblnmtabel", "spthi"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Simulasi Setoran Pajak Hiburan")}),

        // "Penagihan"
        row("dxBarButton370", "FormSimulasiEntryAngsuran",
            {text("lblnamaform", "Form Simulasi Pembayaran Setoran Angsuran")}),
    };
    // clang-format on
    return rows;
}

} // namespace dispatch_rows
