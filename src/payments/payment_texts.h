#pragma once
#include <QString>

// The bank teller's messages and audit texts, and the texts the payment and
// instalment windows share, word for word as the operators know them
// (leading blanks and dots included).
namespace payment_texts {

inline QString slipNotFound()
{
    return QStringLiteral(" Referensi dari BPD Belum ADA.....!!!!!, Check Tanggal Penetapan...!!!");
}
// "Validasi  (Y/T)" left empty: "Kosong= Batal".
inline QString validationEmpty()
{
    return QStringLiteral("Validasi Kosong, Data Tidak Disimpan...!!!");
}

inline QString alreadyBooked()
{
    return QStringLiteral(" Entry sudah pernah Dilakukan.....!!!!!");
}
// A kind letter the station does not know.
inline QString unknownKindLetter()
{
    return QStringLiteral("Jenis Setoran diisi kosong, T, K atau A...!!!");
}

// A payment, or the interest and penalty of one, taken before: the mark of
// the payment windows and the refusal of a second payment.
inline QString paidBefore()
{
    return QStringLiteral("Sudah Pernah Dibayar");
}

// ---- audit (tblhistoriproses) ------------------------------------------------
inline QString auditValidation()
{
    return QStringLiteral("Validasi Setoran Bank");
}

} // namespace payment_texts
