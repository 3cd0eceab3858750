/*
 * Matches a payment number against one anchored pattern that needs at least one character, so an
 * empty number also gets the message.
 */
#include "payments/payment_number.h"

#include <QRegularExpression>

QString paymentNumberFormatError(const QString &number)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9./-]{1,50}$"));
    if (allowed.match(number).hasMatch())
        return {};
    return QStringLiteral("Nomor SSPD hanya boleh berisi huruf, angka, titik, garis miring dan tanda minus, "
                          "paling banyak 50 karakter.");
}
