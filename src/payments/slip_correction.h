#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The administrator's correction of a payment slip written without an
// assessment: its day, taxpayer, sequence, account, remark, slip number and
// amount. A slip the bank teller has validated is no longer corrected.

// The first slip of the payer on the day (with that sequence when it is
// above 0), or nullopt. Throws DbError.
std::optional<QSqlRecord> findSlipToCorrect(qint64 payer, const QDate &day, int sequence);

bool isValidatedSlip(const QSqlRecord &slip);

struct SlipCorrection {
    QSqlRecord slip;     // as loaded: its id, version and old values
    QDate day;           // the new day
    int sequence = 0;    // the new "Setoran Ke"
    QSqlRecord taxpayer; // the new taxpayer's wpr row
    QSqlRecord account;  // the new account's tblrek row
    QString remark;
    QString slipNumber;
    Decimal amount;
};

// Rewrites the slip and writes an audit row with the old and the new values,
// in one transaction. Refuses (DbError) a day, amount or slip number a new
// slip could not have (cashEntryRefusal()), and (with kSlipValidated) a slip validated
// meanwhile, and a slip another workstation changed since it was loaded
// (SaveConflict); then nothing is written. The slip keeps its counter stamp.
void saveSlipCorrection(const SlipCorrection &correction, const QString &operatorName);

inline const QString kSlipNotEntered = QStringLiteral(
    "Setoran Belum Pernah di Inputkan, Silahkan Gunakan Menu Entry...!!!");
inline const QString kSlipValidated = QStringLiteral("Setoran Sudah Divalidasi Bank, Tidak Dapat Diubah...!!!");
