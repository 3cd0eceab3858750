/*
 * Checks how an advertising guarantee or a rental record is turned into a bank slip, how a slip
 * becomes a ledger row, and how a validation is stamped. recordOf builds the records in memory and
 * valueOf picks a column out of a result, so the tests themselves open no database or window. They
 * start from one shared advertising record, which the rental test alters first. The ledger test
 * hands the slip made by guaranteeSlip to guaranteeLedgerRow, so a change to the slip's columns
 * can show up there too.
 */
#include "guarantees/guarantee_slips.h"

#include "decimal_printing.h"
#include "payments/bank_day_code.h"

#include <QSqlField>

#include <gtest/gtest.h>

namespace {

QSqlRecord recordOf(const QList<QPair<QString, QVariant>> &values)
{
    QSqlRecord r;
    for (const auto &[name, value] : values) {
        // The field takes its type from the value, so numbers stay numbers and text stays text.
        QSqlField f(name, value.metaType());
        f.setValue(value);
        r.append(f);
    }
    return r;
}

QVariant valueOf(const RowValues &row, const char *column)
{
    for (const auto &[name, value] : row)
        if (name == QLatin1String(column))
            return value;
    // A missing column fails the test here without stopping it; the empty value returned would
    // otherwise satisfy a check for isNull.
    ADD_FAILURE() << "no column " << column;
    return {};
}

QSqlRecord advertisingRecord()
{
    return recordOf({{"NOPOK", 120},     {"PR", "P"},   {"GOL", 1},         {"THP", 24},        {"BLP", 0},
                     {"HRP", 0},         {"KE", 3},     {"PEND", 4},        {"PAD", 1},         {"PJK", 1},
                     {"AYT", 4},         {"JEN", 2},    {"URS", 1},         {"PEM", 20},        {"ORG", 1},
                     {"PRG", 20},        {"KGT", 26},   {"DIN", 0},         {"BID", 0},         {"SUB", 0},
                     {"KEC", 5},         {"KEL", 3},    {"THSKP", 24},      {"BLSKP", 1},       {"HRSKP", 15},
                     {"THBSKP", 24},     {"BLBSKP", 2}, {"HRBSKP", 14},     {"NOSKP", 88},      {"TPSET", "B"},
                     {"NOSSP", "77"},    {"KDRE", "T"}, {"RPANG1", 600000}, {"RPANG2", 100000}, {"RPANG4", 700000},
                     {"RPASET", 9000000}});
}

} // namespace

TEST(GuaranteeSlip, RemovalCostAsTheTaxCutOffAsTheInterestTotalPaid)
{
    // RPANG1 of 600,000 comes back as the tax, RPANG2 of 100,000 as BUSKP, and 700,000 as the
    // total. The date gives THSET 24, BLSET 3 and HRSET 5.
    const RowValues slip = guaranteeSlip(advertisingRecord(), QDate(2024, 3, 5));
    const QList<QPair<const char *, QVariant>> expected = {
        {"PAJAK", 600000}, {"RPSKP", 600000}, {"RPSSKP", 600000}, {"BUSKP", 100000}, {"RPSET", 700000},
        {"NMSU", "SKPD"},  {"AYSU", "J"},     {"KDTAG", "J"},     {"KDSET", 1},      {"KDBANK", 10},
        {"KEP", 3},        {"KDKB", "T"},     {"NOSU", 88},       {"NOSSP", "77"},   {"THSET", 24},
        {"BLSET", 3},      {"HRSET", 5},      {"DDSKP", 0},       {"NAIK", 0},       {"THBSU", 24},
    };
    for (const auto &[column, value] : expected)
        EXPECT_EQ(valueOf(slip, column), value) << column;
    const RowValues undated = guaranteeSlip(advertisingRecord(), QDate());
    EXPECT_TRUE(valueOf(undated, "THSET").isNull()) << "no payment date: left empty";
}

TEST(RentalSlip, TheRentInTaxAmountAndPrincipalAndZeroElsewhere)
{
    QSqlRecord rental = advertisingRecord();
    rental.setValue("PJK", 4);
    rental.setValue("AYT", 23);
    rental.setValue("JEN", 0);
    const RowValues slip = rentalSlip(rental, QDate(2024, 3, 5));
    for (const char *column : {"PAJAK", "RPSET", "RPSKP"})
        EXPECT_EQ(valueOf(slip, column), QVariant(9000000)) << column;
    // The guarantee amounts in RPANG1, RPANG2 and RPANG4 are still in the record, so these zeros
    // show that none of them leaks into a rental slip.
    for (const char *column : {"BUSKP", "DDSKP", "RPSTP", "BUSTP", "RPKB", "UK3"})
        EXPECT_EQ(valueOf(slip, column), QVariant(0)) << column;
    EXPECT_EQ(valueOf(slip, "AYT"), QVariant(23));
    EXPECT_EQ(valueOf(slip, "AYSU"), QVariant("J"));
    EXPECT_EQ(valueOf(slip, "HRSET"), QVariant(5));
}

TEST(GuaranteeLedgerRow, OneRowForTheWholeAmount)
{
    const RowValues slip = guaranteeSlip(advertisingRecord(), QDate(2024, 6, 14));
    QList<QPair<QString, QVariant>> columns;
    for (const auto &[name, value] : slip)
        columns.append({name, value});
    // KEC 7 comes from the second argument, while BLESSP 6 is the month of the slip's payment day,
    // 14 June.
    const RowValues row = guaranteeLedgerRow(recordOf(columns), 7, 2);
    EXPECT_EQ(valueOf(row, "NMSU"), QVariant("JABONG"));
    EXPECT_EQ(valueOf(row, "RPSET"), QVariant(700000));
    EXPECT_EQ(valueOf(row, "PAJAK"), QVariant(0));
    EXPECT_EQ(valueOf(row, "KEC"), QVariant(7));
    EXPECT_EQ(valueOf(row, "BLESSP"), QVariant(6));
    EXPECT_EQ(valueOf(row, "KDKB"), QVariant("T"));
}

TEST(ValidationStamp, TheOperatorTheTimeAndTheDay)
{
    const ValidationStamp s = validationStamp("siti", QDateTime(QDate(2024, 6, 14), QTime(9, 5)));
    EXPECT_EQ(s.bpd, "Y");
    EXPECT_EQ(s.ketbpd, "BPDB  siti  09:05    ");
    EXPECT_EQ(s.tgbpd, "240614");
    // The letter starts again after Z: 26 June is Z0 and the next day A0.
    EXPECT_EQ(KodeHariBank(QDate(2024, 6, 27)).code, "A0");
    EXPECT_EQ(KodeHariBank(QDate(2024, 6, 26)).code, "Z0");
}
