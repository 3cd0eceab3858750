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
// %1: the box an entry cannot be saved without
inline QString stillEmpty()
{
    return QStringLiteral("%1 Masih Kosong...!!!");
}
inline QString reductionPercentRange()
{
    return QStringLiteral("Keringanan harus antara 0 sampai 100 %...!!!");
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
inline QString auditDelete()
{
    return QStringLiteral("Hapus Data");
}

} // namespace office_texts
