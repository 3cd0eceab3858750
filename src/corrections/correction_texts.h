/*
 * Holds the wording of the corrections in one place, as functions that return fixed Indonesian
 * text. The questions and refusals are whole sentences; the document names are bare nouns meant to
 * be set into stillHas. wordsOf maps each removal to the words of its audit row, so a new Removal
 * value needs an entry there as well.
 */
#pragma once
#include "corrections/correction_removals.h"
#include "ui/office_texts.h"

#include <QString>

// The texts of the correction windows: questions, refusals, audit words.
namespace correction_texts {

inline QString askRemove()
{
    return QStringLiteral("APAKAH DATA AKAN Di HAPUS ?");
}
inline QString nosspEmpty()
{
    return QStringLiteral("Data Tidak Dapat Diubah, NOSSP Masih Kosong...!!!");
}
// The slips of a payment the bank has booked go with its ledger rows only.
inline QString alreadyBanked()
{
    return QStringLiteral("Data Tidak Dapat Diubah, SSPD Sudah Disetor ke Bank. Gunakan Hapus Setoran Bank...!!!");
}
// Takes one of the document names below: stillHas(slips()) gives "Data Tidak Dapat Dihapus, Masih
// Ada SSPD...!!!".
inline QString stillHas(const QString &document)
{
    return QStringLiteral("Data Tidak Dapat Dihapus, Masih Ada %1...!!!").arg(document);
}
inline QString rightMissing()
{
    return QStringLiteral("Hanya operator dengan hak Super Admin yang boleh mengoreksi data ini.");
}

// The SKPDKB cancellation and its payment removals.
inline QString askCancelUnderpayment()
{
    return QStringLiteral("APAKAH KETETAPAN SKPDKB AKAN Di HAPUS ?");
}
inline QString underpaymentPaid()
{
    return QStringLiteral("SKPDKB sudah pernah dibayar, tidak bisa dibatalkan...!!!");
}
// Passes on the shared office text, so a change of wording belongs there and reaches its other
// users too.
inline QString underpaymentInInstalments()
{
    return office_texts::underpaymentInInstalments();
}
inline QString underpaymentGone()
{
    return QStringLiteral("SKPDKB sudah tidak ada, mungkin sudah dibatalkan...!!!");
}
// The SKPDKB counterpart of alreadyBanked: it points the operator to the removal that takes the
// ledger rows and the slips together.
inline QString underpaymentSlipsBanked()
{
    return QStringLiteral(
        "Data Tidak Dapat Diubah, SSPD SKPDKB Sudah Disetor ke Bank. Gunakan Hapus Setoran Bank SKPDKB...!!!");
}
inline QString noUnderpaymentSlips()
{
    return QStringLiteral("Data Tidak Dapat Diubah, SSPD SKPDKB Tidak Ada...!!!");
}
inline QString noUnderpaymentLedgerRows()
{
    return QStringLiteral("Data Tidak Dapat Diubah, Setoran Bank SKPDKB Tidak Ada...!!!");
}

// The documents that keep a record from being removed.
inline QString underpayment()
{
    return QStringLiteral("SKPDKB");
}
inline QString instalmentDecision()
{
    return QStringLiteral("SK Angsuran");
}
inline QString guarantee()
{
    return QStringLiteral("Jaminan Bongkar");
}
inline QString rent()
{
    return QStringLiteral("Sewa Aset");
}
inline QString nilLetter()
{
    return QStringLiteral("SKPD Nihil");
}
inline QString overpayment()
{
    return QStringLiteral("SKPDLB");
}
inline QString slips()
{
    return QStringLiteral("SSPD");
}
inline QString ledgerRows()
{
    return QStringLiteral("Setoran Bank");
}
inline QString instalmentTerms()
{
    return QStringLiteral("Angsuran");
}

// The words for one kind of removal. A prefix such as "Hapus SSPD " keeps its closing blank so
// that further text can follow directly.
struct RemovalWords {
    QString auditPrefix;
    QString action;
};

// The switch has no default, so a compiler that checks enum switches can report a Removal value
// left out.
inline RemovalWords wordsOf(Removal removal)
{
    switch (removal) {
    case Removal::Record: return {QStringLiteral("Hapus data Pendataan "), office_texts::auditDeleteRecord()};
    case Removal::Assessment: return {QStringLiteral("Hapus Ketetapan "), QStringLiteral("Hapus Ketetapan")};
    case Removal::Slips:
    // The SKPDKB slips share the words of the ordinary slips, as the two ledger row removals do
    // below; the words alone do not tell such a pair apart.
    case Removal::UnderpaymentSlips: return {QStringLiteral("Hapus SSPD "), QStringLiteral("Hapus SSPD")};
    case Removal::BankRows:
    case Removal::UnderpaymentBankRows:
        return {QStringLiteral("Hapus Setoran Bank "), QStringLiteral("Hapus Setoran Bank")};
    case Removal::Underpayment:
        return {QStringLiteral("Hapus Ketetapan SKPDKB"), QStringLiteral("Hapus Ketetapan SKPDKB")};
    }
    // Reached only by a value outside the enum's list; both texts are then empty.
    return {};
}

} // namespace correction_texts
