#pragma once
#include "payments/counter_payment.h"

#include <QString>

// The dates and amounts a payment writes, under the rules of
// ui/stored_figures.h and named as the payment windows name their boxes: the
// windows refuse them before their question, every save before it writes.

// Where the principal comes from: the record (not below 0), or the
// administrator, who types the tax received (above 0, whole rupiah).
enum class PrincipalSource { Record, Typed };

// The first refusal of the entry's dates ("Tanggal Entry SSPD", "Tanggal
// Setor") and amounts ("Pajak", "Bunga", "Denda", "Total Setoran"); empty
// when it can be written.
QString paymentEntryRefusal(const PaymentEntry &entry, PrincipalSource principal = PrincipalSource::Record);
// Throws DbError with that refusal: nothing is written.
void requireStorablePayment(const PaymentEntry &entry, PrincipalSource principal = PrincipalSource::Record);
