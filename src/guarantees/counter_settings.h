#pragma once
#include "guarantees/guarantee_counter.h"
#include "guarantees/guarantee_records.h"
#include "guarantees/guarantee_search.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <functional>
#include <optional>

// What makes one counter window differ from another: the guarantee counter
// takes the guarantee of an advertising record into its jabpd slip, the
// rental counter the rent of a rental into its setbpd slip. Both find the
// record by the typed key, refuse a second slip, and write the slip with its
// audit row in one transaction.
struct CounterSettings {
    QString windowName;
    QString caption;
    QString groupTitle;
    RecordTable table = RecordTable::Advertising;

    // One amount the window shows: its box, caption, and the column it is
    // read from on the record (a new slip) and on a slip written before.
    struct Amount {
        const char *box;
        QString caption;
        const char *recordColumn;
        const char *slipColumn;
    };
    QList<Amount> amounts;
    const char *totalColumn; // the record's column that must be above 0

    QString numberCaption;
    bool numberRequired = true;
    QString alreadyTaken; // a slip of the key exists
    QString nothingToPay; // the record's amount is not above 0
    QString validationTemplate;

    std::function<std::optional<QSqlRecord>(const QSqlDatabase &db, const AdvertisingObjectKey &key)> findRecord;
    std::function<std::optional<QSqlRecord>(const QSqlDatabase &db, const QSqlRecord &record)> slipOf;
    std::function<CounterResult(const QSqlDatabase &db, const CounterTake &take)> take;
    // The slip number proposed for a new slip.
    std::function<QString(const QSqlRecord &record)> proposedNumber;
    // Set: a number another slip of the record's year holds, which the
    // operator must confirm.
    std::function<bool(const QSqlDatabase &db, const QSqlRecord &record, const QString &number)> numberUsed = {};
    // The report rows of the validation print.
    std::function<void(const QSqlRecord &record)> prepareValidation;
};

// "Validasi Jabong": FormEntryvalidasiJabong.
const CounterSettings &guaranteeCounterSettings();
// "Validasi Sewa Aset": FormEntryvalidasiSewaaset.
const CounterSettings &rentalCounterSettings();

// A new counter window of these settings; they must outlive the window.
class QWidget;
QWidget *newCounterWindow(const CounterSettings &settings);
