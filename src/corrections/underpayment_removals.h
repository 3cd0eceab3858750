#pragma once
#include "corrections/correction_removals.h"
#include "corrections/correction_sql.h"

#include <QSqlDatabase>

#include <optional>

// The removals on the SKPDKB side of a tax record, run inside the
// transaction of removeFromRecord. Each returns the refusal when its test
// (part of its statement) kept it from writing; the caller rolls back then.
namespace underpayment_removals {

std::optional<RemovalResult> cancel(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                    const correction_sql::RecordRow &row);
std::optional<RemovalResult> removeSlips(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                         const correction_sql::RecordRow &row);
std::optional<RemovalResult> removeBankRows(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                            const correction_sql::RecordRow &row);

// Why the cancellation is refused now; empty when it is not.
QString cancelRefusal(const QSqlDatabase &db, const QString &table, const QVariant &id,
                      const correction_sql::RecordRow &row);

// "Hapus Ketetapan SKPDKB<table> TH:<thp> BL:<blp> Berhasil, Nopok :<nopok>",
// the key's values ("0" for an empty month).
QString cancelAuditText(const QString &table, const correction_sql::RecordRow &row);

struct KeyState {
    bool underpaymentNumber = false; // NOKB filled and not 0
    bool underpaymentSlips = false;
    bool underpaymentLedgerRows = false;
};
KeyState keyState(const QSqlDatabase &db, const QString &table, const QVariant &id,
                  const correction_sql::RecordRow &row);

} // namespace underpayment_removals
