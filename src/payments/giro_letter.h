#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The covering letter of a tax paid with a bank giro (BG), printed from what
// was typed, with the template "SuratBG". Nothing is read or stored.

inline const QString kGiroLetterTemplate = QStringLiteral("SuratBG");

struct GiroLetter {
    QString account;      // the text of "Rekening", as typed
    QString taxpayer;     // "Nama WP"
    QString bank;         // "Nama Bank"
    QString giroNumber;   // "No Bukti Setor (BG)"
    QDate giroDate;       // "Tanggal  BG"
    QString amountDigits; // the amount as a plain whole number, empty when none was typed
    QString amountShown;  // the amount as its box shows it
};

// The header row of the letter, in the template's order: NamaWP, NOBG, TGLBG
// ("dd/MM/yyyy"), NMBANK, NMREk, Setoran (the amount in words), Setoran2
// (the amount as shown) and berdasar (empty). Values, never SQL text.
QList<QPair<QString, QVariant>> giroLetterHeader(const GiroLetter &letter);

// What entering the remark appends: the payer, the giro and its bank, and
// the branch through which the giro is cleared, in lines ended by CR LF.
QString giroRemark(const GiroLetter &letter, const QString &clearingBranch);
