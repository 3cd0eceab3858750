#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The counter's side of a guarantee: the advertiser pays the recorded
// guarantee and the counter writes its one slip (jabpd) for the bank to
// validate. The bank's columns (BPD, KETBPD, TGBPD) stay empty here.

struct CounterTake {
    qint64 recordId = 0;
    QDate paidOn;   // "Tanggal Setor"
    QString number; // "Nomor Jabong", the slip's NOSSP
    QString operatorName;
    QVariant shownVersion; // row_version of the record as the window read it; empty: not compared
};

enum class CounterResult {
    Saved,
    AlreadyTaken, // a slip of the key exists (written meanwhile by another counter)
    NothingToPay, // the record holds no amount above 0
    Gone,         // the record no longer exists
    Changed,      // another workstation changed the record after the window read it
};

// Writes the slip of the record with its audit row in one transaction, under
// the record's money lock, after checking again that the record is as the
// window read it, holds a guarantee and has no slip; the unique slip index
// refuses a second counter that passed the same check. The record's version
// moves on.
CounterResult takeGuaranteeAtCounter(const QSqlDatabase &db, const CounterTake &take);
