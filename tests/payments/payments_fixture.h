#pragma once
#include "payments/counter_payment.h"
#include "returns_fixture.h"

// The payment of a looked-up hotel record as the window hands it on, by
// Operator Satu at the pinned server time.
inline PaymentEntry paymentEntryOf(const PaymentLookup &found, PaymentKind kind, const QString &nossp,
                                   const QDate &enteredOn, const QDate &depositOn)
{
    PaymentEntry e;
    e.table = QStringLiteral("sptht");
    e.recordId = found.record.value("id").toLongLong();
    e.kind = kind;
    e.nossp = nossp;
    e.enteredOn = enteredOn;
    e.depositOn = depositOn;
    e.amounts = found.amounts;
    e.accountName = found.accountName;
    e.operatorName = QStringLiteral("Operator Satu");
    e.serverTime = WaktuServer();
    return e;
}

// The returns fixture (database, data module, main window, operator, pinned
// clock, scripted boxes) with one hotel record of taxpayer 1001 for March
// 2025 that carries a return, an assessment, a collection letter and an
// underpayment assessment, so each kind can be paid from it.
class PaymentsTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // the assessment fell due on 10 April, the underpayment on 10 January
        pinToday(QDate(2025, 5, 12));
        addTaxpayer(1001);
    }

    // The hotel record; `extra` sets further columns (or overrides).
    static qint64 addRecord(const QVariantMap &extra = {}, const QString &table = QStringLiteral("sptht"))
    {
        QVariantMap values{
            {"NOPOK", 1001},     {"THP", 25},    {"BLP", 3},         {"HRP", 0},         {"KE", 0},
            {"PR", "P"},         {"GOL", 3},     {"KEC", 2},         {"KEL", 4},         {"URS", 1},
            {"PEM", 20},         {"ORG", 5},     {"PRG", 0},         {"KGT", 0},         {"DIN", 1},
            {"BID", 0},          {"PEND", 4},    {"PAD", 1},         {"PJK", 1},         {"AYT", 1},
            {"JEN", 1},          {"SUB", 0},     {"PAJAK", 1000000}, {"BUSPT", 20000},   {"NOSPT", "77"},
            {"NOSKP", 15},       {"THSKP", 25},  {"BLSKP", 4},       {"HRSKP", 1},       {"THBSKP", 25},
            {"BLBSKP", 4},       {"HRBSKP", 10}, {"RPSKP", 1000000}, {"BUSTP", 5000},    {"RPSTP", 1005000},
            {"THSTP", 25},       {"BLSTP", 4},   {"HRSTP", 2},       {"PAJAKP", 400000}, {"RPKB", 10000000},
            {"NAKB", 250000},    {"BUKB", 7000}, {"THBKB", 25},      {"BLBKB", 1},       {"HRBKB", 10},
            {"RPOMZ", 10000000},
        };
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        const QStringList columns = values.keys();
        QSqlQuery q = runSql(recordDb(),
                             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                                 .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                             values.values());
        return q.next() ? q.value(0).toLongLong() : 0;
    }

    static PaymentKey hotelKey(const QString &table = QStringLiteral("sptht"))
    {
        return {table, 1001, 25, 3, std::nullopt};
    }

    static PaymentLookup lookUp(PaymentKind kind, const PaymentWindowSettings &settings = counterPaymentSettings(),
                                const PaymentKey &key = hotelKey())
    {
        return lookUpPayment(settings, key, kind, WaktuServer(), [](const QList<RecordLocation> &) {
            ADD_FAILURE() << "one location expected";
            return std::nullopt;
        });
    }
};
