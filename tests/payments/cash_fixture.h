#pragma once
#include "common/decimal.h"
#include "db/bound_query.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "table_rows.h"
#include "test_database.h"

#include "text_printing.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <ostream>

// A fresh database with the server clock pinned to 5 April 2025, the hotel
// taxpayer 1001 registered, and helpers that write ledger rows and read what
// a window would print or save.
class CashTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server_clock::pin(QDateTime(QDate(2025, 4, 5), QTime(9, 30)));
        insertRow("wpr", {{"NOPOK", 1001},
                          {"PR", "P"},
                          {"GOL", 3},
                          {"BNAMA", "HOTEL MAWAR"},
                          {"BAL", "JL. MAWAR 1"},
                          {"BKEC", 2},
                          {"BKEL", 7}});
    }
    void TearDown() override
    {
        server_clock::pin(QDateTime());
        DatabaseTest::TearDown();
    }

    // A hotel tax receipt of taxpayer 1001 (group 3, prefix P) booked on
    // 5 April 2025; `more` overrides or adds columns.
    static void receipt(const NamedValues &more = {})
    {
        NamedValues columns{{"NOPOK", 1001}, {"GOL", 3},   {"PR", "P"},      {"THP", 25},       {"BLP", 3},
                            {"HRP", 0},      {"KEP", 1},   {"PEND", 4},      {"PAD", 1},        {"PJK", 1},
                            {"AYT", 1},      {"JEN", 1},   {"SUB", 0},       {"NMSU", "SPTPD"}, {"THSET", 25},
                            {"BLSET", 4},    {"HRSET", 5}, {"NOSSP", "S-1"}, {"RPSET", 100000}, {"KDSET", 1},
                            {"KDBANK", 10}};
        overrideValues(columns, more);
        insertRow("seto", columns);
    }

    static QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = runSql(recordDb(), sql, values);
        return q.next() ? q.value(0) : QVariant();
    }
    static int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }

    // The rows of a print's statement, each as the values of `columns`.
    QList<QStringList> rowsOf(const BoundQuery &query, const QStringList &columns)
    {
        Dataset rows(QStringLiteral("rows"), kConnRecord);
        openBound(&rows, query);
        QList<QStringList> list;
        for (int row = 0; row < rows.rowCount(); ++row) {
            QStringList values;
            for (const QString &column : columns) {
                const QVariant value = rows.value(row, column);
                // PostgreSQL's driver reads NUMERIC as a double
                values << (value.isNull()                        ? QString()
                           : value.typeId() == QMetaType::Double ? Decimal::fromVariant(value)->toString()
                                                                 : value.toString());
            }
            list << values;
        }
        return list;
    }
};
