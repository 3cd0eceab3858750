/*
 * Checks the dates and amounts of a payment before anything is written. One function returns the
 * first refusal as text for a window to show, and the other turns the same text into a DbError, so
 * windows and saves apply identical rules.
 */
#include "payments/payment_figures.h"

#include "db/db_error.h"
#include "ui/stored_figures.h"

QString paymentEntryRefusal(const PaymentEntry &entry, PrincipalSource principal)
{
    // Dates are judged before amounts, so an entry with both a bad date and a bad amount reports
    // the date. Only the entry date is marked as required here.
    const QString dates = storedDatesRefusal({{QStringLiteral("Tanggal Entry SSPD"), entry.enteredOn,
                                               StoredDate::Need::Required, payment_texts::noEntryDate()},
                                              {QStringLiteral("Tanggal Setor"), entry.depositOn}});
    if (!dates.isEmpty())
        return dates;
    // a computed amount may keep the decimals its rule leaves it
    const StoredFigure::Kind computed = StoredFigure::Kind::Amount;
    const PaymentAmounts &a = entry.amounts;
    return storedFiguresRefusal({{QStringLiteral("Pajak"), a.principal,
                                  principal == PrincipalSource::Typed ? StoredFigure::Kind::Received : computed},
                                 {QStringLiteral("Bunga"), a.bunga, computed},
                                 {QStringLiteral("Denda"), a.denda, computed},
                                 {QStringLiteral("Total Setoran"), a.total, computed}});
}

void requireStorablePayment(const PaymentEntry &entry, PrincipalSource principal)
{
    const QString refused = paymentEntryRefusal(entry, principal);
    if (!refused.isEmpty())
        throw DbError(refused);
}
