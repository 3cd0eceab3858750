#pragma once
#include "guarantees/guarantee_slips.h"
#include "payments/slip_validation.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QSqlDatabase;
class QSqlQuery;

// What the bank teller's stations of guarantee and rental slips share: how a
// lookup reads its slips and how a validation stamps one.

// The teller's stamp (KETBPD) is on the slip.
bool slipStamped(const QSqlRecord &slip);

// The answer of a lookup from the slips its statement finds, in order:
// none; several the teller may still book (`waits`); else the one waiting,
// or the first slip when none waits (booked before), with its booking, the
// taxpayer's name and address and the name of the slip's account.
SlipLookup lookUpSlipsOf(const QSqlDatabase &db, QSqlQuery &slips, const std::function<bool(const QSqlRecord &)> &waits,
                         const std::function<SlipBooking(const QSqlRecord &)> &bookingOf);

// Stamps the slip of that table while it is unstamped (checked by the UPDATE
// itself); nothing when another teller stamped it first.
std::optional<ValidationStamp> stampSlip(const QSqlDatabase &db, const QString &table, qint64 slipId,
                                         const QString &operatorName, const QDateTime &serverTime);

// The district and sub-district (BKEC, BKEL) of the slip's taxpayer; null when unknown.
std::pair<QVariant, QVariant> slipTaxpayerPlace(const QSqlDatabase &db, const QSqlRecord &slip);

// The audit row of a validation: `what` and the slip's key and number.
void recordSlipValidation(const QSqlDatabase &db, const QSqlRecord &slip, const QString &what,
                          const QString &operatorName);
