#pragma once
#include "returns_fixture.h"

#include <QMap>

// Recorded returns of entertainment and parking taxpayers to be reduced.
class ReductionTest : public ReturnsTest {
protected:
    // An entertainment taxpayer (a discotheque, account 4.1.1.3.5 at 35 %).
    static void addEntertainer(int nopok, const QString &sta = QString())
    {
        addTaxpayer(nopok, 4, QStringLiteral("0305"), sta);
    }

    // A parking taxpayer (account 4.1.1.7.1 at 20 %).
    static void addParkingOperator(int nopok) { addTaxpayer(nopok, 2, QStringLiteral("0701")); }

    static void insert(const QString &table, const QVariantMap &values)
    {
        QStringList columns, marks;
        QVariantList bound;
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            bound << it.value();
        }
        runSql(recordDb(),
               QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               bound);
    }

    // The March 2025 entertainment return of taxpayer 1001: 10.000.000
    // turnover at 35 %, received on 20 May (two late months with due day
    // 15), stored with one month of interest; audited, not paid.
    static QVariantMap marchEntertainment()
    {
        return {{"NOPOK", 1001}, {"THP", 25},         {"BLP", 3},          {"PR", "P"},        {"GOL", 4},
                {"KEC", 2},      {"KEL", 4},          {"URS", 1},          {"PEM", 20},        {"ORG", 5},
                {"PRG", 0},      {"KGT", 0},          {"DIN", 1},          {"BID", 0},         {"PEND", 4},
                {"PAD", 1},      {"PJK", 1},          {"AYT", 3},          {"JEN", 5},         {"SUB", 0},
                {"TARIFPC", 35}, {"RPOMZ", 10000000}, {"JUMHR", 31},       {"PAJAK", 3500000}, {"BUSPT", 70000},
                {"THMUJ", 25},   {"BLMUJ", 3},        {"HRMUJ", 1},        {"THAKJ", 25},      {"BLAKJ", 3},
                {"HRAKJ", 31},   {"THSPT", 25},       {"BLSPT", 5},        {"HRSPT", 19},      {"THTSPT", 25},
                {"BLTSPT", 5},   {"HRTSPT", 20},      {"THBSPT", 25},      {"BLBSPT", 4},      {"HRBSPT", 15},
                {"THESPT", 25},  {"BLESPT", 5},       {"HRESPT", 21},      {"THPER", 25},      {"BLPER", 6},
                {"HRPER", 2},    {"NOPER", "LHP-7"},  {"PAJAKP", 3600000}, {"KDHR", "I"},      {"NOSPT", "S-1"}};
    }

    static QVariantMap with(QVariantMap values, const QVariantMap &changes)
    {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            values.insert(it.key(), it.value());
        return values;
    }

    // A daily parking return of taxpayer 2002 for day `day` of March 2025:
    // 1.001 a day over 3 days at 20 %, received on 16 April (one late month).
    static QVariantMap marchParkingDay(int day)
    {
        return {{"NOPOK", 2002},     {"THP", 25},     {"BLP", 3},      {"HRP", day},   {"PR", "P"},
                {"GOL", 2},          {"KEC", 1},      {"KEL", 3},      {"URS", 1},     {"PEM", 20},
                {"ORG", 5},          {"PRG", 0},      {"KGT", 0},      {"DIN", 1},     {"BID", 0},
                {"PEND", 4},         {"PAD", 1},      {"PJK", 1},      {"AYT", 7},     {"JEN", 1},
                {"SUB", 0},          {"TARIFPC", 20}, {"RPOMT", 1001}, {"JUMHR", 3},   {"PAJAK", "600.6"},
                {"BUSPT", "12.012"}, {"THTSPT", 25},  {"BLTSPT", 4},   {"HRTSPT", 16}, {"THBSPT", 25},
                {"BLBSPT", 4},       {"HRBSPT", 15}};
    }

    static QSqlRecord historyRow() { return row(QStringLiteral("SELECT * FROM refhistkeringanan ORDER BY id")); }
};
