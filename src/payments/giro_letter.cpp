/*
 * Formats one GiroLetter in two ways, as name and value pairs for the report header and as running
 * text for the remark, without checking its fields. An invalid giro date becomes an empty string
 * in both.
 */
#include "payments/giro_letter.h"

#include "common/terbilang.h"

QList<QPair<QString, QVariant>> giroLetterHeader(const GiroLetter &letter)
{
    return {{QStringLiteral("NamaWP"), letter.taxpayer},
            {QStringLiteral("NOBG"), letter.giroNumber},
            {QStringLiteral("TGLBG"), letter.giroDate.toString(QStringLiteral("dd/MM/yyyy"))},
            {QStringLiteral("NMBANK"), letter.bank},
            {QStringLiteral("NMREk"), letter.account},
            {QStringLiteral("Setoran"), Terbilang(letter.amountDigits)},
            {QStringLiteral("Setoran2"), letter.amountShown},
            {QStringLiteral("berdasar"), QString()}};
}

// For payer A, giro 12 and bank B the lines read "Setoran Pajak A ", "BG No. 12 Tgl. " with the
// date, "B. Kliring Melalui " and the branch, which has no line end after it.
QString giroRemark(const GiroLetter &letter, const QString &clearingBranch)
{
    const QString lineEnd = QStringLiteral("\r\n");
    return QStringLiteral("Setoran Pajak ") + letter.taxpayer + QStringLiteral(" ") + lineEnd
           + QStringLiteral("BG No. ") + letter.giroNumber + QStringLiteral(" Tgl. ")
           + letter.giroDate.toString(QStringLiteral("dd/MM/yyyy")) + lineEnd + letter.bank
           + QStringLiteral(". Kliring Melalui ") + lineEnd + clearingBranch;
}
