#pragma once
#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "decimal_printing.h"
#include "main_window_test.h"
#include "scripted_messages.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// A fresh database, the data module, the main window (for its status bar),
// an operator, a pinned server clock and every message box answered by the
// script.
class ReturnsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        pinToday(QDate(2025, 4, 5));
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        loginState().clearIdentity();
    }

    static void pinToday(const QDate &date) { server_clock::pin(QDateTime(date, QTime(9, 30))); }

    // A taxpayer of the register; business type 0101 is a five-star hotel
    // (account 4.1.1.1.1 at 10 %).
    static void addTaxpayer(int nopok, int gol = 3, const QString &bbu = QStringLiteral("0101"),
                            const QString &sta = QString())
    {
        runSql(recordDb(),
               "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BAL, BKEC, BKEL, BBU, STA) "
               "VALUES (?, 'P', ?, ?, 'Jl. Merdeka No. 1', 2, 4, ?, ?)",
               {nopok, gol, QStringLiteral("HOTEL NOMOR %1").arg(nopok), bbu, sta.isEmpty() ? QVariant() : sta});
    }

    // One row as a record (empty when there is none).
    static QSqlRecord row(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = runSql(recordDb(), sql, values);
        return q.next() ? q.record() : QSqlRecord();
    }

    static QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = runSql(recordDb(), sql, values);
        return q.next() ? q.value(0) : QVariant();
    }

    static int count(const QString &table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    static Decimal money(const QSqlRecord &r, const char *field)
    {
        return Decimal::fromVariant(r.value(QString::fromLatin1(field))).value_or(Decimal(-999999));
    }

    // The audit rows, oldest first, as "text | operator | action".
    static QStringList auditRows()
    {
        QStringList rows;
        QSqlQuery q = runSql(recordDb(), "SELECT tblhistoriproses_keterangan, tblhistoriproses_pengguna, "
                                         "tblhistoriproses_jenisproses FROM tblhistoriproses ORDER BY id");
        while (q.next())
            rows << q.value(0).toString() + " | " + q.value(1).toString() + " | " + q.value(2).toString();
        return rows;
    }
};
