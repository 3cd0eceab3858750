/*
 * Gives the columns a new registration must fill in either layout, and the messages that refuse an
 * empty or too long text.
 */
#include "register/registration_required.h"
#include "ui/office_texts.h"

QList<RequiredRegistrationField> requiredRegistrationFields(bool personal)
{
    // For a personal registration the name is column and editor PNAMA. CARA is the same column in
    // both layouts, but its editor is CARA_pribadi or CARA_badan.
    const QString p = personal ? QStringLiteral("P") : QStringLiteral("B");
    const QString suffix = personal ? QStringLiteral("_pribadi") : QStringLiteral("_badan");
    return {
        {p + QStringLiteral("NAMA"), p + QStringLiteral("NAMA"), QStringLiteral("Nama")},
        {p + QStringLiteral("AL"), p + QStringLiteral("AL"), QStringLiteral("Alamat")},
        {p + QStringLiteral("KEC"), p + QStringLiteral("KEC"), QStringLiteral("Kecamatan")},
        {p + QStringLiteral("KEL"), p + QStringLiteral("KEL"), QStringLiteral("Kelurahan")},
        {p + QStringLiteral("BU"), p + QStringLiteral("BU"), QStringLiteral("Bidang Usaha")},
        {QStringLiteral("CARA"), QStringLiteral("CARA") + suffix, QStringLiteral("Cara Penghitungan")},
    };
}

QString missingFieldMessage(const QString &caption)
{
    return office_texts::stillEmpty().arg(caption);
}

QString tooLongMessage(const QString &caption, int width)
{
    // The caption "Nama" with width 30 gives "Nama paling banyak 30 huruf...!!!".
    return QStringLiteral("%1 paling banyak %2 huruf...!!!").arg(caption).arg(width);
}
