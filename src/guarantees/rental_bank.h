#pragma once
#include "payments/bank_validation_settings.h"

// The bank teller's validation of rental slips ("Validasi Sewa Aset"): the
// bank validation station set to find a payment slip by its full key, kind
// and account, stamp it and book its interest, penalty and tax rows into the
// ledger (seto), with the bank receipt "sspd_bank".

// The slips of the typed key, kind (equal to the slip's NMSU) and account,
// compared by equality; an empty month or day is the yearly record's 0.
SlipLookup lookUpRentalSlip(const QSqlDatabase &db, const SlipSearch &search);

// Stamps the slip while it is unstamped and unbooked (checked by the UPDATE
// of its row), writes its ledger rows and the audit row, in one transaction.
// Nothing when another teller got there first. A slip of a tax record (any
// account but the rental's) passes its record's money gate as at the bank
// station: DbError in that station's words when the gate refuses it (a
// term's slip whose plan's record is gone), nothing written; the record's
// version raised when booked.
std::optional<SlipBooking> validateRentalSlip(const QSqlDatabase &db, qint64 slipId, const QString &operatorName,
                                              const QDateTime &serverTime);

// FormEntrySetoranBankBPDsewaaset.
const BankValidationSettings &rentalBankValidationSettings();
