/*
 * Turns a recorded guarantee into its slip. The money gate hands over the record, the amount and
 * the absence of a slip are checked on that copy, and then slip, audit row and gate passage are
 * committed together. Each refusal returns before anything is inserted.
 */
#include "guarantees/guarantee_counter.h"

#include "db/audit.h"
#include "db/bound_query.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "guarantees/guarantee_records.h"
#include "guarantees/guarantee_slips.h"
#include "taxrecord/money_gate.h"

#include <QSqlQuery>

namespace {

const QString kTable = QStringLiteral("sptre");

// The slip's columns are the ones guaranteeSlip() names, never typed text.
void insertSlip(const QSqlDatabase &db, const RowValues &slip)
{
    QStringList names;
    QVariantList values;
    // The same pass fills both lists, so each column name lines up with its placeholder.
    for (const auto &[name, value] : slip) {
        names << name;
        values << value;
    }
    runSql(db,
           QStringLiteral("INSERT INTO jabpd (%1) VALUES (%2)")
               .arg(names.join(QStringLiteral(", ")), placeholderList(names.size())),
           values);
}

} // namespace

CounterResult takeGuaranteeAtCounter(const QSqlDatabase &db, const CounterTake &take)
{
    // Declared outside the try so that the handler can still look up the key. It stays empty if
    // the failure came before the gate returned a record.
    std::optional<QSqlRecord> record;
    try {
        // Its scope is the try block, so it is already destroyed when the handler queries for the
        // other counter's slip.
        Transaction transaction(db);
        const money_gate::Passage gate = money_gate::enterAsShown(db, kTable, take.recordId, take.shownVersion);
        if (gate.recordGone())
            return CounterResult::Gone;
        if (gate.documentChanged)
            return CounterResult::Changed;
        record = gate.record;
        // A missing or unreadable total is refused just like 0 or a negative one.
        const std::optional<Decimal> total = Decimal::fromVariant(record->value(QStringLiteral("RPANG4")));
        if (!total || *total <= Decimal(0))
            return CounterResult::NothingToPay;
        if (guaranteeSlipExists(db, *record))
            return CounterResult::AlreadyTaken;
        RowValues slip = guaranteeSlip(*record, take.paidOn);
        // The number typed at the counter is set after the slip is built from the record, and
        // before the insert.
        setRowValue(slip, QStringLiteral("NOSSP"), take.number);
        insertSlip(db, slip);
        SimpanHistoriProses(
            db,
            QStringLiteral("Validasi Jabong NOPOK %1 THP %2 BLP %3 HRP %4 KE %5 Nomor %6")
                .arg(record->value(QStringLiteral("NOPOK")).toString(), record->value(QStringLiteral("THP")).toString(),
                     record->value(QStringLiteral("BLP")).toString(), record->value(QStringLiteral("HRP")).toString(),
                     record->value(QStringLiteral("KE")).toString(), take.number),
            take.operatorName, QStringLiteral("Validasi Jabong"));
        // Must come before the commit, so that the record's version moves together with the slip.
        money_gate::passed(db, kTable, gate);
        transaction.commit();
        return CounterResult::Saved;
    } catch (const DbError &) {
        // another counter's slip of the same key, written after our check
        if (record && guaranteeSlipExists(db, *record))
            return CounterResult::AlreadyTaken;
        // Errors not explained by an existing slip go on to the caller.
        throw;
    }
}
