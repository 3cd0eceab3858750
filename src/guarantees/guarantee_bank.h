#pragma once
#include "payments/bank_validation_settings.h"

// The bank teller's validation of guarantee slips ("Validasi Penerimaan
// Jabong"): the bank validation station set to find the guarantee slips
// (jabpd) by their full key, stamp one and book its single ledger row (jator).

// The slips of the typed key, compared by equality: none; one waiting (or
// none waiting: validated before); several waiting, for the teller to narrow.
SlipLookup lookUpGuaranteeSlip(const QSqlDatabase &db, const SlipSearch &search);

// Stamps the slip while it is unstamped (checked by the UPDATE of its row),
// writes its ledger row and the audit row, in one transaction. Nothing when
// another teller stamped it first; the whole amount is booked as one row.
std::optional<SlipBooking> validateGuaranteeSlip(const QSqlDatabase &db, qint64 slipId, const QString &operatorName,
                                                 const QDateTime &serverTime);

// The receipt "sspd_bankjabong": the slip with its taxpayer and the bank
// receipt's header fields.
void prepareGuaranteeBankReceipt(qint64 slipId, const Decimal &received, const QString &accountName,
                                 const QDate &serverDay);

// FormEntrySetoranBankBPDJabong.
const BankValidationSettings &guaranteeBankValidationSettings();
