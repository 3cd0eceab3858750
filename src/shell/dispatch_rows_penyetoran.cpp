#include "shell/dispatch_rows.h"

namespace dispatch_rows {

// The entries under "Penyetoran (BKP)" and "Setoran Pajak (BPD)" that open
// windows of the payment, letter, rental and bookkeeping subsystems.
const std::vector<DispatchRow> &penyetoranRows()
{
    // clang-format off
    static const std::vector<DispatchRow> rows = {
        // "Penyetoran (BKP)" > "Setoran Pajak Langsung"
        row("dxBarButton41", "FormEntrySetoranPajakv2",
            {text("lblnmtabel", "sptht"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Pajak Hotel")}),
        row("dxBarButton43", "FormEntrySetoranPajakv2",
            {text("lblnmtabel", "sptrm"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Pajak Restoran")}),
        row("dxBarButton42", "FormEntrySetoranPajakv2",
            {text("lblnmtabel", "spthi"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Pajak Hiburan")}),
        row("dxBarButton44", "FormEntrySetoranPajakReklamev2",
            {text("lblnmtabel", "sptre"), hidden("datebulan"), hidden("datehari"), hidden("Labelbulan"),
             hidden("Labeltanggal"), text("cxComboBox1", "SKPD"),
             text("lblnamaform", "Form Entry Setoran Pajak Reklame Tetap")}),
        row("dxBarButton223", "FormEntrySetoranPajakReklamev2",
            {text("lblnmtabel", "sptre"), shown("datebulan"), shown("datehari"), shown("Labelbulan"),
             shown("Labeltanggal"), text("cxComboBox1", "SKPD"),
             text("lblnamaform", "Form Entry Setoran Pajak Reklame Insidentil")}),
        row("dxBarButton45", "FormEntrySetoranPajakv2",
            {text("lblnmtabel", "sptpk"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Pajak Parkir")}),
        row("dxBarButton230", "FormEntrySetoranPajakv2",
            {text("lblnmtabel", "spttb"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Pajak BPHTB")}),
        row("dxBarButton55", "FormEntrySetoranPajakv2",
            {text("lblnmtabel", "sptibt"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SKPD"), text("lblnamaform", "Form Entry Setoran Pajak Air Tanah")}),
        row("dxBarButton254", "FormEntrySetoranPajakv2",
            {text("lblnmtabel", "sptbr"), hidden("cxhari"), hidden("datehari"), hidden("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Pajak Burung Walet")}),
        row("dxBarButton46", "FormEntryAngsuranv2",
            {text("lblnamaform", "Form Entry Setoran Angsuran")}),

        // "Setoran Pajak Langsung" > "Setoran Khusus Denda"
        row("dxBarButton346", "FormEntrySetoranDendaPajakv2",
            {text("lblnmtabel", "sptht"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Denda Pajak Hotel")}),
        row("dxBarButton347", "FormEntrySetoranDendaPajakv2",
            {text("lblnmtabel", "sptrm"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Denda Pajak Rumah Makan")}),
        row("dxBarButton350", "FormEntrySetoranDendaPajakv2",
            {text("lblnmtabel", "spttb"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Denda Pajak BPHTB")}),
        row("dxBarButton353", "FormEntrySetoranDendaPajakv2",
            {text("lblnmtabel", "spthi"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Denda Pajak Hiburan")}),
        row("dxBarButton354", "FormEntrySetoranDendaPajakv2",
            {text("lblnmtabel", "sptpk"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"), text("lblnamaform", "Form Entry Setoran Denda Pajak Parkir")}),
        row("dxBarButton355", "FormEntrySetoranDendaPajakv2",
            {text("lblnmtabel", "sptibt"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SKPD"),
             text("lblnamaform", "Form Entry Setoran Denda Pajak Air Tanah")}),
        row("dxBarButton356", "FormEntrySetoranDendaPajakv2",
            {text("lblnmtabel", "sptbr"), shown("cxhari"), shown("datehari"), shown("Label15"),
             text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Denda Pajak Burung Walet")}),

        // "Setoran Pajak Langsung"; the last three preset the account and the
        // taxpayer of other receipts
        standard("dxBarButton47", "Fcetakdaftarsetoran"),
        row("dxBarButton49", "FormEntrySetoranBPDkeBKP",
            {text("lblnamaform", "Form Entry Setoran BKP ke BPD")}),
        row("dxBarButton52", "FormEntrySetoranLain", {text("lblnamaform", "Form Setoran Lain-lain")}),
        row("dxBarButton53", "FormEntrySetoranTanpaKetetapan",
            {text("lblnamaform", "Form Setoran Tanpa Ketetapan")}),
        standard("dxBarButton54", "Fcetaklaporansetoranbkp"),
        row("dxBarButton56", "FormEntrySetoranLain",
            {text("cxMaskEdit2", "1-20- 1-20-26-0-0-4-1-1-10-00"), text("edit812", "2200000")}),
        row("dxBarButton255", "FormEntrySetoranLain",
            {text("cxMaskEdit2", "1-20- 1-20-26-0-0-4-1-1-05-00"), text("edit812", "101190")}),
        row("dxBarButton271", "FormEntrySetoranLain",
            {text("cxMaskEdit2", "1-20- 1-20-26-0-0-4-1-4-23-00"), text("edit812", "101190")}),

        // "Setoran Pajak Transfer"
        row("dxBarButton218", "FormEntrySetoranPajakTransferv2",
            {text("lblnmtabel", "sptht"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Hotel")}),
        row("dxBarButton246", "FormEntrySetoranPajakTransferv2",
            {text("lblnmtabel", "sptrm"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Restoran")}),
        row("dxBarButton247", "FormEntrySetoranPajakTransferv2",
            {text("lblnmtabel", "spthi"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Hiburan")}),
        row("dxBarButton248", "FormEntrySetoranPajakReklameTransferv2",
            {text("lblnmtabel", "sptre"), hidden("datebulan"), hidden("datehari"), hidden("Labelbulan"),
             hidden("Labeltanggal"), text("cxComboBox1", "SKPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Reklame Tetap")}),
        row("dxBarButton249", "FormEntrySetoranPajakReklameTransferv2",
            {text("lblnmtabel", "sptre"), shown("datebulan"), shown("datehari"), shown("Labelbulan"),
             shown("Labeltanggal"), text("cxComboBox1", "SKPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Reklame Insidentil")}),
        row("dxBarButton250", "FormEntrySetoranPajakTransferv2",
            {text("lblnmtabel", "sptpk"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Parkir")}),
        row("dxBarButton251", "FormEntrySetoranPajakTransferv2",
            {text("lblnmtabel", "spttb"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Setoran Transfer BPHTB")}),
        row("dxBarButton253", "FormEntrySetoranPajakTransferv2",
            {text("lblnmtabel", "sptibt"), text("cxComboBox1", "SKPD"),
             text("lblnamaform", "Form Entry Setoran Transfer Air Tanah")}),
        row("dxBarButton317", "FormEntryAngsuranTransferv2",
            {text("lblnamaform", "Form Entry Setoran Angsuran Transfer")}),

        // "Setoran Pajak Transfer" > "Pembayaran Pajak Khusus Denda"
        row("dxBarButton348", "FormEntrySetoranDendaPajakTransferv2",
            {text("lblnmtabel", "sptht"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Denda Setoran Transfer Hotel")}),
        row("dxBarButton351", "FormEntrySetoranDendaPajakTransferv2",
            {text("lblnmtabel", "sptrm"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Denda Setoran Transfer Rumah Makan")}),
        row("dxBarButton352", "FormEntrySetoranDendaPajakTransferv2",
            {text("lblnmtabel", "spttb"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Denda Setoran Transfer BPHTB")}),
        row("dxBarButton357", "FormEntrySetoranDendaPajakTransferv2",
            {text("lblnmtabel", "spthi"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Denda Setoran Transfer Hiburan")}),
        row("dxBarButton358", "FormEntrySetoranDendaPajakTransferv2",
            {text("lblnmtabel", "sptpk"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Denda Setoran Transfer Parkir")}),
        row("dxBarButton359", "FormEntrySetoranDendaPajakTransferv2",
            {text("lblnmtabel", "sptibt"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Denda Setoran Transfer Air Bawah Tanah")}),
        row("dxBarButton360", "FormEntrySetoranDendaPajakTransferv2",
            {text("lblnmtabel", "sptbr"), text("cxComboBox1", "SPTPD"),
             text("lblnamaform", "Form Entry Denda Setoran Transfer Burung Walet")}),

        // "Buku/Daftar Setoran"
        standard("dxBarButton68", "FcetakLampiranLaporanHarian"),
        row("dxBarButton65", "Formcetakbku", {shown("DateTimePicker3"), shown("Label2")}),
        row("dxBarButton64", "Formcetakbku", {hidden("DateTimePicker3"), hidden("Label2")}),
        standard("dxBarButton61", "FormcetakBukupembantu"),
        standard("dxBarButton280", "FormcetakBukupembantuJabong"),
        standard("dxBarButton60", "FormcetakPenerimaanBKP"),
        standard("dxBarButton59", "FRekapPenerimaanHarian"),

        // "Penyetoran (BKP)"
        standard("str4", "FormEntryKekuranganSetoranBKP"),

        // "Validasi Jabong"
        row("dxBarButton262", "FormEntryvalidasiJabong",
            {text("lblnmtabel", "sptre"), hidden("datebulan"), hidden("datehari"),
             text("Label12", "Tahun Pajak"), text("lblnamaform", "Form Vaalidasi Jabong Tetap")}),
        row("dxBarButton263", "FormEntryvalidasiJabong",
            {text("lblnmtabel", "sptre"), text("lblnamaform", "Form Vaalidasi Jabong Insidentil"),
             shown("datebulan"), shown("datehari"), text("Label12", "Tanggal Pajak")}),

        // "Validasi Sewa Aset"
        row("dxBarButton264", "FormEntryvalidasiSewaaset",
            {text("lblnmtabel", "sptre"), hidden("datebulan"), hidden("datehari")}),
        row("dxBarButton265", "FormEntryvalidasiSewaaset",
            {text("lblnmtabel", "sptre"), shown("datebulan"), shown("datehari")}),

        // "Penyetoran (BKP)"
        standard("str7", "FormEntrySetoranBG"),
        standard("dxBarButton278", "FormPembukuanPajak"),

        // "Setoran Pajak (BPD)"; the two bank reports leave the other windows open
        row("bpd1", "FormEntrySetoranBankBPDlama",
            {text("lblnamaform", "Form Entry Setoran Bank"), caption("Form Entry Setoran Bank")}),
        standard("bpd2", "FormEntrySetoranBankBPDmanual"),
        standard("dxBarButton349", "FormEntrySetoranKhususDendaBankBPDmanual"),
        standard("bpd3", "FormEntrySetoranBankBPDJabong"),
        row("bpd4", "FormEntrySetoranBankBPDsewaaset", {caption("Form Entry Setoran Sewa Aset")}),
        keepOthers(row("bpd5", "FormcetakrealisasiBPD",
            {hidden("DBLookupPetugas"), hidden("Lblpetugas")})),
        keepOthers(row("dxBarButton380", "FormcetakrealisasiBPD",
            {shown("DBLookupPetugas"), shown("Lblpetugas")})),
        standard("dxBarButton381", "FormCetakSTSHarian"),
    };
    // clang-format on
    return rows;
}

} // namespace dispatch_rows
