#include "shell/dispatch_rows.h"

namespace dispatch_rows {

// The entries under "Admin" and "Pendaftaran dan Pendataan" that open windows
// of the advertising, groundwater, payment, collection, rental and
// bookkeeping subsystems.
const std::vector<DispatchRow> &adminPendaftaranRows()
{
    // clang-format off
    static const std::vector<DispatchRow> rows = {
        // "Admin" > "Super Admin": open to the operators with the rights "admin" 7
        // and 8, who once were picked out by their names
        standard("dxBarButton288", "fadminpenghapusancari"),
        standard("dxBarButton318", "FormEditSetoranTanpaKetetapan"),
        standard("dxBarButton330", "fadminpenghapusanSKPDKBcari"),

        // "Super Admin" > "Edit Nilai Penyetoran"
        row("dxBarButton374", "FormEntrySetoranPajakTransferAdmin",
            {text("lblnmtabel", "sptht"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Hotel"), enabled("cxDBCurrencyEdit10")}),
        row("dxBarButton375", "FormEntrySetoranPajakTransferAdmin",
            {text("lblnmtabel", "sptrm"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Rumah Makan"),
             enabled("cxDBCurrencyEdit10")}),
        row("dxBarButton376", "FormEntrySetoranPajakTransferAdmin",
            {text("lblnmtabel", "spthi"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Hiburan"), enabled("cxDBCurrencyEdit10")}),
        row("dxBarButton377", "FormEntrySetoranPajakTransferAdmin",
            {text("lblnmtabel", "sptpk"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Parkir"), enabled("cxDBCurrencyEdit10")}),
        row("dxBarButton378", "FormEntrySetoranPajakTransferAdmin",
            {text("lblnmtabel", "spttb"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer BPHTB"), enabled("cxDBCurrencyEdit10")}),

        // "Pendaftaran dan Pendataan" > "Pendataan" > "Menu Surat Pemberitahuan" > "Pajak Air Tanah"
        recordRow("dxBarButton135", "formperhitunganairtanah",
            {focus("cxGroupBox1"), text("lblnamaform", "Entry Pendataan Pajak Air Tanah")}),
        recordRow("dxBarButton362", "formperhitunganairtanah2017",
            {focus("cxGroupBox1"), text("lblnamaform", "Entry Pendataan Pajak Air Tanah 2017")}),

        // "Pendataan" > "Menu Surat Pemberitahuan" > "Pajak Reklame"; the entries of
        // "Reklame Sosial" open the same windows with `lblsosial` shown
        recordRow("dxBarButton152", "Formpendataanreklame",
            {text("lblnamaform", "Entry Pendataan Pajak Reklame Tetap"), hidden("lblsosial"),
             closeRecord()}),
        recordRow("dxBarButton153", "FormpendataanreklameInsidentil",
            {text("lblnamaform", "Entry Pendataan Pajak Reklame Insidentil"), hidden("lblsosial"),
             closeRecord()}),

        // "Pajak Reklame" > "Pajak Reklame (Perda Tahun 2016)"
        recordRow("dxBarButton154", "Formpendataanreklame2016",
            {text("lblnamaform", "Entry Pendataan Pajak Reklame Tetap 2016"), hidden("lblsosial"),
             closeRecord()}),
        recordRow("dxBarButton155", "FormpendataanreklameInsidentil2016",
            {text("lblnamaform", "Entry Pendataan Pajak Reklame Insidentil  2016"), hidden("lblsosial"),
             closeRecord()}),
        recordRow("dxBarButton372", "Formpendataanreklamesemipermanen2016",
            {text("lblnamaform", "Entry Pendataan Pajak Reklame Semi Permanen 2016"),
             hidden("lblsosial"), closeRecord()}),
        recordRow("dxBarButton379", "FormpendataanreklameLainlain2016", {hidden("lblsosial")}),

        // "Pajak Reklame" > "Entry Sewa Aset": date fields hidden for yearly records
        row("dxBarButton258", "FormEntrySewaAset",
            {text("lblnmtabel", "sptre"), hidden("datebulan"), hidden("datehari")}),
        row("dxBarButton259", "FormEntrySewaAset",
            {text("lblnmtabel", "sptre"), shown("datebulan"), shown("datehari")}),
        row("dxBarButton284", "FormEntrySewaAsetNonLelang",
            {text("lblnmtabel", "sptre"), hidden("datebulan"), hidden("datehari")}),

        // "Pajak Reklame" > "Entry Jaminan Bongkar"
        row("dxBarButton274", "FormEntryJabongTetap",
            {text("lblnmtabel", "sptre"), hidden("datebulan"), hidden("datehari")}),
        row("dxBarButton275", "FormEntryJabongInsidentil",
            {text("lblnmtabel", "sptre"), shown("datebulan"), shown("datehari")}),
        row("dxBarButton371", "FormEntryJabongTetap",
            {text("lblnmtabel", "sptre"), shown("datebulan"), shown("datehari")}),

        // "Pajak Reklame"
        // the window offers the advertising heading and its own fields by itself
        standard("dxBarButton161", "FormcetakkartudataJatuhtempo"),
        recordRow("dxBarButton157", "FormpendataanreklameLainlain", {hidden("lblsosial")}),

        // "Pajak Reklame" > "Reklame Sosial"
        recordRow("dxBarButton158", "Formpendataanreklame",
            {text("lblnamaform", "Entry Pendataan Pajak Reklame Tetap"), shown("lblsosial")}),
        recordRow("dxBarButton160", "FormpendataanreklameInsidentil",
            {text("lblnamaform", "Entry Pendataan Pajak Reklame Insidentil"), shown("lblsosial")}),
        recordRow("dxBarButton159", "FormpendataanreklameLainlain", {shown("lblsosial")}),

        // "Pendataan" > "Salin dan Cetak Peringatan Pajak" > "Entry Teguran SPTPD "
        recordRow("dxBarButton368", "formpendataanteguranairtanah",
            {focus("cxGroupBox1"), text("lblnamaform", "Entry Pendataan Teguran Pajak Air Tanah")}),

        // "Pendataan"
        // the window offers the advertising heading, its accounts above 62 and the small print by itself
        standard("dxBarButton15", "FormcetakJatuhtempo"),
        standard("dxBarButton272", "FormPembukuanPajak"),
        standard("dxBarButton392", "FormPembukuanPajakV2"),
        standard("dxBarButton13", "FormcetakDaftarJabong"),
        standard("dxBarButton16", "FormcetakSuratPeringatanReklame"),
        standard("dxBarButtonIzinReklame", "FormcetakSuratIzinReklame"),
        standard("dxBarButton14", "FormcetakSuratSewaAset"),
        // the window offers every heading but advertising, without kind letter, size or small print
        standard("dxBarButton289", "Formcetakomsetahunan"),
    };
    // clang-format on
    return rows;
}

} // namespace dispatch_rows
