#include "shell/dispatch_rows.h"

namespace dispatch_rows {

namespace {
constexpr const char *kIsikanData = "Isikan Data Wajib Pajak atau Retribusi..";
} // namespace

// The entries that open windows of the shell, the taxpayer register and the
// self-assessed returns, wherever they stand in the menu.
const std::vector<DispatchRow> &shellRegisterReturnsRows()
{
    // clang-format off
    static const std::vector<DispatchRow> rows = {
        // " Aplikasi      "
        standard("Mpengaturan", "formpengaturan"),
        standard("Mlogin", "formlogin"),
        standard("btnEditpassword", "FormUbahPasswordUser"),

        // "Admin"
        standard("ad1", "formoperator"),

        // "Admin" > "Tabel Referensi"
        standard("dxBarButton111", "formkecamatankelurahan"),
        standard("dxBarButton113", "formrekening"),
        standard("dxBarButton128", "formtargetrekening"),
        standard("dxBarButton115", "formpejabat"),
        standard("dxBarButton117", "formjalan"),
        standard("dxBarButton118", "formindeks"),
        standard("dxBarButton121", "formlokasi"),
        standard("dxBarButton124", "formkawasan"),

        // "Pendaftaran dan Pendataan" > "Pendaftaran": a new registration in the
        // personal or the business layout
        row("dxBarButton6", "fpendaftaran",
            {text("lblnamaform", "Entry Pendaftaran WP Pribadi"), hidden("cxGroupBox6"),
             shown("cxGroupBox4"), hidden("Lblnopemilik"), hidden("DBCheckBox1"),
             hidden("cxDBTextEditnopokl"), focus("eform"), status(kIsikanData),
             special(kPendaftaranPribadi)}),
        row("dxBarButton7", "fpendaftaran",
            {text("lblnamaform", "Entry Pendaftaran WP Badan"), hidden("cxGroupBox4"),
             shown("cxGroupBox6"), shown("Lblnopemilik"), shown("cxDBTextEditnopokl"), focus("eform"),
             status(kIsikanData), special(kPendaftaranBadan)}),
        row("dxBarButton220", "fpendaftarancari", {text("lblpenanda", "2")}),
        row("dxBarButton9", "fpendaftarancari", {text("lblpenanda", "1")}),

        row("dxBarButton8", "fpendaftarancari", {text("lblpenanda", "0")}), // "Menu Daftar WP/WR"
        standard("dxBarButton321", "formubahstatuswp"),

        // "Pendaftaran dan Pendataan" > "Pendataan" > "Menu Surat Pemberitahuan"
        recordRow("dxBarButton31", "FormPendataanHotel",
            {focus("ScrollBox1"), text("lblnamaform", "Entry Pendataan Pajak Hotel")}),
        recordRow("dxBarButton33", "FormPendataanRumahmakan",
            {focus("ScrollBox1"), text("lblnamaform", "Entry Pendataan Pajak Restoran")}),
        recordRow("dxBarButton34", "FormPendataanhiburan",
            {focus("ScrollBox1"), text("lblnamaform", "Entry Pendataan Pajak Hiburan")}),
        recordRow("dxBarButton32", "FormPendataanparkir",
            {focus("ScrollBox1"), text("lblnamaform", "Entry Pendataan Pajak Parkir")}),
        recordRow("dxBarButton131", "Formpendataanbphtb",
            {text("lblnamaform", "Entry Pendataan Pajak BPHTB")}),
        recordRow("dxBarButton134", "FormPendataanBurungWalet",
            {text("lblnamaform", "Entry Pendataan Pajak S. Walet")}),
        standard("dxBarButton221", "fpendataancari"),

        // "Pendataan" > "Menu Kartu Data": the data-card list for every tax kind
        // but advertising, or for advertising with its size options
        row("dxBarButton138", "Formcetakkartudata",
            {hidden("Label21"), hidden("Label22"), hidden("Edit17"), hidden("ComboBox1"),
             hidden("Label5"), hidden("DBLookupComboBox4"), sql("ZQjenispajak", kJenisNonReklame),
             sql("ZQsubjenispajak", kSubJenis), afterFront(disabled("btreset"))}),
        row("dxBarButton143", "Formcetakkartudata",
            {shown("Label21"), shown("Label22"), shown("Edit17"), shown("ComboBox1"), shown("Label5"),
             shown("DBLookupComboBox4"), sql("ZQjenispajak", kJenisReklame),
             sql("ZQsubjenispajak", kSubJenisReklame), afterFront(enabled("btreset"))}),

        // "Pendataan" > "Menu Daftar WP/WR"
        row("dxBarButton146", "fpendaftarancari", {text("lblpenanda", "0")}),

        // "Pendataan" > "Salin dan Cetak Peringatan Pajak"
        row("dxBarButton232", "FormSalinSPT",
            {caption("Form Salin SPTPD"), text("cxButton1", "Proses Salin >>"), enabled("cxButton1"),
             hidden("btteguransemua")}),
        row("dxBarButton233", "FormSalinSPT",
            {caption("Form Cetak Surat Teguran SPTPD"), text("cxButton1", "Cetak Teguran >>"),
             shown("btteguransemua")}),
        row("dxBarButtonSalinABT", "FormSalinABT",
            {caption("Form Salin SPTPD Air Tanah"), text("lblnamaform", "Form Salin SPTPD Air Tanah"),
             text("cxButton1", "Proses Salin >>")}),

        // "Pendataan" > "Salin dan Cetak Peringatan Pajak" > "Entry Teguran SPTPD "
        recordRow("dxBarButton306", "FormPendataanTeguranSPTPD", {text("lblnamatabel", "sptht")}),
        recordRow("dxBarButton307", "FormPendataanTeguranSPTPD", {text("lblnamatabel", "sptrm")}),
        recordRow("dxBarButton308", "FormPendataanTeguranSPTPD", {text("lblnamatabel", "spthi")}),
        recordRow("dxBarButton309", "FormPendataanTeguranSPTPD", {text("lblnamatabel", "sptpk")}),

        // "Pendataan"
        standard("dxBarButton322", "formubahstatuswp"),

        // "Penetapan" > "Penghitungan" > "Keringanan Pajak"
        recordRow("dxBarButton312", "FormPendataankeringananhiburan", {}),
        recordRow("dxBarButton391", "FormPendataankeringananparkir", {}),

        // "Penetapan" > "Penghitungan" > "Daftar Kartu Data"
        row("dxBarButton171", "Formcetakkartudata",
            {hidden("Label21"), hidden("Label22"), hidden("Edit17"), hidden("ComboBox1"),
             sql("ZQjenispajak", kJenisNonReklame)}),
        row("dxBarButton172", "Formcetakkartudata",
            {shown("Label21"), shown("Label22"), shown("Edit17"), shown("ComboBox1"),
             sql("ZQjenispajak", kJenisReklame)}),

        // Taxpayer lists under "Penetapan", "Penyetoran (BKP)" and "Penagihan"
        row("dxBarButton164", "fpendaftarancari", {text("lblpenanda", "0")}), // "Penghitungan"
        row("dxBarButton163", "fpendaftarancari", {text("lblpenanda", "0")}), // "Penerbitan"
        row("dxBarButton361", "fpendaftarancari", {text("lblpenanda", "4")}), // "Penyetoran (BKP)"
        row("dxBarButton395", "fpendaftarancari", {text("lblpenanda", "0")}), // "Penagihan"

        // "Penetapan" > "Menu SPT": the return windows without a heading of their own
        recordRow("dxBarButton214", "FormPendataanHotel", {focus("ScrollBox1")}),
        recordRow("dxBarButton215", "FormPendataanRumahmakan", {focus("ScrollBox1")}),
        recordRow("dxBarButton216", "FormPendataanhiburan", {focus("ScrollBox1")}),
        recordRow("dxBarButton217", "FormPendataanparkir", {focus("ScrollBox1")}),
    };
    // clang-format on
    return rows;
}

} // namespace dispatch_rows
