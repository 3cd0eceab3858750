#pragma once
#include <QString>

// The office's fixed message and audit texts, word for word as the operators
// know them (blanks, dots and capitals included). Windows take them from
// here so one text is never typed twice.
namespace office_texts {

// ---- questions ---------------------------------------------------------
inline QString askDelete()
{
    return QStringLiteral("APAKAH DATA AKAN DIHAPUS?");
}
inline QString askChange()
{
    return QStringLiteral("APAKAH DATA AKAN DIUBAH?");
}
inline QString askSave()
{
    return QStringLiteral("APAKAH DATA AKAN Di SAVE?");
}
// the reference editors' question before a row goes
inline QString askDeleteRow()
{
    return QStringLiteral("Yakin menghapus data?");
}

// ---- refusals and notices of the entry windows ---------------------------
inline QString alreadyEntered()
{
    return QStringLiteral("SPT Sudah pernah Diinputkan....");
}
inline QString lockedFurtherProcess()
{
    return QStringLiteral("Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!");
}
// A reduction looked up for a period without a record.
inline QString notEnteredYet()
{
    return QStringLiteral("Pendataan Belum Pernah Dilakukan, Silahkan Menghubungi Bagian Pendaftaran...!!!");
}
// The first reduction of the record was saved by another workstation meanwhile.
inline QString reductionRecordedElsewhere()
{
    return QStringLiteral(
        "Keringanan masa pajak ini baru saja direkam dari komputer lain. Silahkan proses ulang...!!!");
}
inline QString locked()
{
    return QStringLiteral("Data Tidak Dapat Diubah...!!!");
}
// The record's slips or ledger rows stand on the account the edit would change.
inline QString accountHasPayments()
{
    return QStringLiteral("Rekening Tidak Dapat Diubah, Masih Ada SSPD atau Setoran Bank pada Rekening ini...!!!");
}
inline QString notProcessedYet()
{
    return QStringLiteral("Data Wajib Pajak belum diproses. Tekan tombol Proses terlebih dahulu...!!!");
}
inline QString notRegistered()
{
    return QStringLiteral("WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!");
}
// %1: the column that must hold a number
// the register windows' refusals of a taxpayer number
inline QString nopokNotRegistered()
{
    return QStringLiteral("Nopok tidak terdaftar...!!!");
}
inline QString nopokNotANumber()
{
    return QStringLiteral("Nopok harus diisi dengan angka...!!!");
}
// a taxpayer number of more digits than the register's column takes
inline QString nopokTooLong()
{
    return QStringLiteral("Nopok hanya dapat diisi 9 angka...!!!");
}
inline QString mustBeNumber()
{
    return QStringLiteral("%1 harus diisi angka...!!!");
}
// %1: a money box whose amount was received, so more than nothing
inline QString mustBeAboveZero()
{
    return QStringLiteral("%1 harus lebih besar dari 0...!!!");
}
// %1: a money box of whole rupiah
inline QString wholeRupiah()
{
    return QStringLiteral("%1 harus rupiah utuh, tanpa sen...!!!");
}
// %1: the box, for a size, count, number of days, volume or value below 0
inline QString mustNotBeNegative()
{
    return QStringLiteral("%1 tidak boleh kurang dari 0...!!!");
}
// %1: a computed amount larger than the money a record holds
inline QString computedTooLarge()
{
    return QStringLiteral("%1 hasil hitungan melebihi 15 angka di depan koma, data tidak dapat disimpan...!!!");
}
// %1: the box an entry cannot be saved without
inline QString stillEmpty()
{
    return QStringLiteral("%1 Masih Kosong...!!!");
}
// %1: a box printed on a letter, never stored, whose text pasted is longer
// than it takes, %2: how many it takes (saved: textTooLongMessage)
inline QString textTooLongToPrint()
{
    return QStringLiteral("Isian %1 terlalu panjang: paling banyak %2 huruf. Surat tidak dicetak.");
}
// %1: a percent box or figure
inline QString percentRange()
{
    return QStringLiteral("%1 harus antara 0 sampai 100 %...!!!");
}
inline QString reductionPercentRange()
{
    return percentRange().arg(QStringLiteral("Keringanan"));
}
// %1: a spin box or figure of whole numbers, %2 and %3: the least and the
// most it takes
inline QString wholeNumberRange()
{
    return QStringLiteral("%1 harus angka bulat %2 sampai %3...!!!");
}
// %1: a money box or figure, %2: how many digits it takes before the comma
inline QString tooManyDigits()
{
    return QStringLiteral("%1 hanya dapat diisi %2 angka di depan koma...!!!");
}
// %1: a money box or figure, %2: how many decimals it takes
inline QString tooManyDecimals()
{
    return QStringLiteral("%1 hanya dapat diisi %2 angka di belakang koma...!!!");
}
inline QString placeholderDeleted()
{
    return QStringLiteral("Hapus Data Teguran....!!!");
}
// Another workstation saved or deleted the row since it was read.
inline QString changedElsewhere()
{
    return QStringLiteral("Data sudah dihapus atau diubah dari komputer lain.");
}

// ---- the operator's rights, checked when a button is pressed ---------------
// %1: the right as the operators window names it, %2: its group and index
inline QString rightMissing()
{
    return QStringLiteral("Operator tidak memiliki hak akses \"%1\" (%2)...!!!");
}
inline QString loginNeeded()
{
    return QStringLiteral("Silahkan Login terlebih dahulu...!!!");
}

// ---- failures caught by the guarded actions -----------------------------
inline QString numberTooLarge()
{
    return QStringLiteral("Angka terlalu besar untuk dihitung. Periksa kembali angka yang diketik.");
}
// %1: what the program reported
inline QString unexpectedFailure()
{
    return QStringLiteral("Terjadi kesalahan, data yang diketik tetap di layar.\n%1");
}

// ---- audit kinds (tblhistoriproses) ----------------------------------------
inline QString auditInput()
{
    return QStringLiteral("Input Data");
}
inline QString auditUpdate()
{
    return QStringLiteral("Update Data");
}
// the action word of a tax record's removal, wherever it is removed (a
// reminder placeholder's too)
inline QString auditDeleteRecord()
{
    return QStringLiteral("Hapus Pendataan");
}

// ---- searches that find nothing and choices missing --------------------------
inline QString searchFoundNothing()
{
    return QStringLiteral("Hasil Pencarian Tidak Ditemukan");
}
inline QString dataNotFound()
{
    return QStringLiteral("Data Tidak Ditemukan...!!!");
}
inline QString noDataFound()
{
    return QStringLiteral("Data tidak ditemukan");
}
inline QString noRowsShown()
{
    return QStringLiteral("Tidak Ada Data Yang Ditampilkan...!!!");
}
inline QString taxKindRequired()
{
    return QStringLiteral("Jenis Pajak Harus di Tentukan   !!!");
}
inline QString taxKindFirst()
{
    return QStringLiteral("Jenis Pajak Harap ditentukan dulu....!!!!");
}
inline QString taxRequired()
{
    return QStringLiteral("Pajak harus ditentukan...!!!");
}
inline QString taxKindNotFromMenu()
{
    return QStringLiteral("Jenis pajak belum dipilih dari menu...!!!");
}
inline QString nopokRequired()
{
    return QStringLiteral("Nopok harus ditentukan...!!!");
}
// a list print whose letters or records are none
inline QString noneFound()
{
    return QStringLiteral("Tidak ada data ditemukan...!!!");
}
// a tax kind whose heading names no table of records
inline QString kindHasNoRecords()
{
    return QStringLiteral("Jenis Pajak ini tidak mempunyai data pendataan....!!!!");
}
// the note over a search grid without rows
inline QString gridEmpty()
{
    return QStringLiteral(":: Data tidak ada ::");
}
// %1: the rows a search grid shows, in the status bar
inline QString rowsShown()
{
    return QStringLiteral(" %1 data ditampilkan");
}

// ---- questions ---------------------------------------------------------------
inline QString askCancel()
{
    return QStringLiteral("APAKAH DATA AKAN DIBATALKAN?");
}
inline QString askChangeData()
{
    return QStringLiteral("APAKAH DATA AKAN DIUBAH !?");
}
inline QString askCloseRegistration()
{
    return QStringLiteral("Tutup form entry pendaftaran ?");
}

// ---- refusals of the entry windows -------------------------------------------
inline QString notEditing()
{
    return QStringLiteral("Data Sedang Tidak Dalam Posisi Edit/Insert...");
}
inline QString referenceNotRegistered()
{
    return QStringLiteral("Referensi belum terdaftar...!!!");
}
inline QString returnReferenceNotRegistered()
{
    return QStringLiteral("Referensi SPT belum terdaftar...!!!");
}
inline QString returnReferenceNotFound()
{
    return QStringLiteral("Referensi SPTPD Tidak Ditemukan.....!!!!");
}
inline QString accountEmpty()
{
    return QStringLiteral("Rekening Belum Diisi...!!!");
}
inline QString taxpayerInactive()
{
    return QStringLiteral("WP sudah non Aktif...!!!");
}
inline QString nopokEmpty()
{
    return QStringLiteral(" Nopok Tidak Boleh Kosong...!!!");
}
inline QString nopokNotTyped()
{
    return QStringLiteral("Nopok Belum diisi...!!!");
}
inline QString slipNotFoundAnyDay()
{
    return QStringLiteral(" Referensi dari BPD Belum ADA.....!!!!!");
}
inline QString wrongPassword()
{
    return QStringLiteral("Password yang dimasukkan salah");
}
inline QString windowNotAvailable()
{
    return QStringLiteral("Jendela %1 belum tersedia");
}
inline QString guaranteeAlreadyEntered()
{
    return QStringLiteral("Data Jabong sudah pernah di inputkan...!!!");
}
inline QString volumeFirst()
{
    return QStringLiteral("Volume diisi dahulu");
}

// ---- letters and instalments -------------------------------------------------
inline QString overpaymentAboveZero()
{
    return QStringLiteral("Jumlah kelebihan bayar harus lebih dari 0...!!!");
}
inline QString dueDateNotSet()
{
    return QStringLiteral("Tanggal Batas Belum Ditetapkan...");
}
inline QString underpaymentNotIssued()
{
    return QStringLiteral("SKPDKB Belum Dibuat...!!!");
}
// An SKPDKB under an instalment plan is paid through its terms, never cancelled.
inline QString underpaymentInInstalments()
{
    return QStringLiteral("SKPDKB sudah diangsur (SK Angsuran), tidak bisa dibatalkan...!!!");
}
inline QString instalmentCountRange()
{
    return QStringLiteral("Jumlah angsuran harus 1 sampai %1.");
}
inline QString entryDateInvalid()
{
    return QStringLiteral("Tanggal Entry tidak valid.");
}

// ---- values refused by the services (%1: the value or its caption) -----------
inline QString assessmentNumberTaken()
{
    return QStringLiteral("Nomor SKPD %1 sudah dipakai.");
}
inline QString assessmentNumberRequired()
{
    return QStringLiteral("Nomor SKPD harus diisi.");
}
inline QString advertisingCodeOneOf()
{
    return QStringLiteral("Kode reklame harus salah satu dari %1.");
}
inline QString invalidValue()
{
    return QStringLiteral("%1 tidak valid.");
}
// %1: a date box, %2 and %3: the first and last day it takes
inline QString dateOutsideRange()
{
    return QStringLiteral("%1: tanggal harus di antara %2 dan %3...!!!");
}
// %1: a date box
inline QString dateNotFilled()
{
    return QStringLiteral("%1: tanggal belum diisi...!!!");
}
// %1: a year or month picker, %2: its text
inline QString periodNotKnown()
{
    return QStringLiteral("%1: %2 tidak ada...!!!");
}
// a period's year box left without a year
inline QString yearNotTyped()
{
    return QStringLiteral("%1: ketik tahun dengan 2 angka (25) atau 4 angka (2025)...!!!");
}
inline QString dateCannotBeStored()
{
    return QStringLiteral("Tanggal %1 tidak dapat disimpan.");
}
inline QString classNotANumber()
{
    return QStringLiteral("Golongan \"%1\" bukan angka");
}
inline QString unknownTaxTable()
{
    return QStringLiteral("Tabel pajak %1 tidak dikenal.");
}
inline QString unknownAssessmentTable()
{
    return QStringLiteral("Tabel penetapan %1 tidak dikenal.");
}

// ---- files written by the reports and exports --------------------------------
inline QString fileNotWritable()
{
    return QStringLiteral("Berkas %1 tidak dapat ditulis: %2");
}
inline QString spreadsheetFailed()
{
    return QStringLiteral("Export Excel gagal: %1");
}
inline QString fileNotCreated()
{
    return QStringLiteral("berkas tidak dapat dibuat");
}
inline QString exportedTo()
{
    return QStringLiteral("Data diekspor ke %1");
}

} // namespace office_texts
