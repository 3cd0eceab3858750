// A taxpayer holds a hotel and a restaurant record of one period: each
// record's tax, interest and penalty are taken once and only its own, by
// every way of paying and at every bank station, and the ledger holds what
// was received for each record.
#include "db/connection.h"
#include "db/list_query.h"
#include "payments/penalty_only_payment.h"
#include "payments/slip_validation.h"
#include "payments/transfer_payment.h"
#include "payments_fixture.h"
#include "reports/assessment_books_query.h"
#include "reports/book_filter.h"
#include "reports/control_book_query.h"
#include "slip_fixture.h"

namespace {

enum class Way { Counter, Transfer, PenaltyOnlyCounter, PenaltyOnlyTransfer };

const QDate kPaidOn(2025, 5, 12);
const char *const kTables[] = {"sptht", "sptrm"};

bool writesSlip(Way way)
{
    return way == Way::Counter || way == Way::PenaltyOnlyCounter;
}

bool penaltyOnly(Way way)
{
    return way == Way::PenaltyOnlyCounter || way == Way::PenaltyOnlyTransfer;
}

std::optional<qint64> oneLocation(const QList<RecordLocation> &)
{
    ADD_FAILURE() << "one location expected";
    return std::nullopt;
}

// The tax kind of the record of `table` in the fixture.
int aytOf(const QString &table)
{
    return table == QLatin1String("sptht") ? 1 : 2;
}

// The ledger rows of the record of `table`: its tax rows and its interest and
// penalty rows (accounts 4.6 and 4.7 naming the kind in JEN).
Decimal bookedFor(const QString &table)
{
    return slip_fixture::sum("SELECT COALESCE(SUM(RPSET), 0) FROM seto WHERE (PJK = 1 AND AYT = ?) "
                             "OR (PJK = 4 AND JEN = ?)",
                             {aytOf(table), aytOf(table)});
}

} // namespace

class OwnMoneyTest : public PaymentsTest {
protected:
    static void clearPayments()
    {
        for (const char *table : {"sptht", "sptrm", "seto", "setbpd", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // The hotel and the restaurant record of March 2025, alike but for their
    // tax kind; with the return's due date for the penalty-only windows and
    // the tax paid for the penalty-only transfer.
    static void addBothRecords(Way way)
    {
        QVariantMap extra{{"THBSPT", 25}, {"BLBSPT", 4}, {"HRBSPT", 15}, {"BUNGARP", 3000}};
        if (way == Way::PenaltyOnlyTransfer)
            extra.insert("RPSSP", 1000000);
        for (const char *table : kTables) {
            extra.insert("AYT", aytOf(table));
            addRecord(extra, table);
        }
    }

    static PaymentLookup lookUpBy(Way way, PaymentKind kind, const QString &table)
    {
        switch (way) {
        case Way::Counter: return lookUp(kind, counterPaymentSettings(), hotelKey(table));
        case Way::Transfer: {
            PaymentLookup found = lookUp(kind, transferPaymentSettings(), hotelKey(table));
            // as the window counts a transfer: to the entry date, less what was taken before
            if (found.savable())
                found.amounts = amountsStillDue(
                    found.record, kind, transferAmounts(TransferBy::Office, kind, found.record, kPaidOn, kPaidOn));
            return found;
        }
        case Way::PenaltyOnlyCounter:
        case Way::PenaltyOnlyTransfer: {
            const bool counter = way == Way::PenaltyOnlyCounter;
            return lookUpPenaltyOnly(counter ? penaltyOnlyCounterSettings() : penaltyOnlyTransferSettings(),
                                     counter ? PenaltyOnlyBy::Counter : PenaltyOnlyBy::Transfer, hotelKey(table), kind,
                                     WaktuServer(), kPaidOn, oneLocation);
        }
        }
        return {};
    }

    // Saves the payment looked up; true when saved.
    static bool save(Way way, PaymentKind kind, const QString &table, const PaymentLookup &found)
    {
        PaymentEntry entry = paymentEntryOf(found, kind, "SSPD/" + table, kPaidOn, kPaidOn);
        entry.table = table;
        switch (way) {
        case Way::Counter: return savePayment(entry) == SaveResult::Saved;
        case Way::Transfer:
            return saveTransfer(TransferBy::Office, entry, entry.amounts.principal) == TransferResult::Saved;
        case Way::PenaltyOnlyCounter: return savePenaltyOnly(PenaltyOnlyBy::Counter, entry) == PenaltyOnlyResult::Saved;
        case Way::PenaltyOnlyTransfer:
            return savePenaltyOnly(PenaltyOnlyBy::Transfer, entry) == PenaltyOnlyResult::Saved;
        }
        return false;
    }

    // Validates every slip not yet validated at the station; false when one is refused.
    static bool validateSlips(SlipValidation how)
    {
        QList<qint64> ids;
        QSqlQuery q = runSql(recordDb(), "SELECT id FROM setbpd WHERE COALESCE(BPD, '') <> 'Y' ORDER BY id");
        while (q.next())
            ids << q.value(0).toLongLong();
        for (qint64 id : ids)
            if (!validateSlip(recordDb(), id, how, "Teller Satu", WaktuServer()))
                return false;
        return true;
    }
};
INSTANTIATE_ON_ENGINES(OwnMoneyTest);

TEST_P(OwnMoneyTest, EachRecordOfAPeriodPaysItsOwnMoneyOnceByEveryWayAndStation)
{
    using K = PaymentKind;
    const struct {
        Way way;
        const char *name;
    } ways[] = {{Way::Counter, "counter"},
                {Way::Transfer, "transfer"},
                {Way::PenaltyOnlyCounter, "penalty-only counter"},
                {Way::PenaltyOnlyTransfer, "penalty-only transfer"}};
    const struct {
        SlipValidation how;
        const char *name;
    } stations[] = {{SlipValidation::Bank, "bank"},
                    {SlipValidation::Older, "older"},
                    {SlipValidation::PenaltyOnly, "penalty-only"}};

    for (K kind : {K::Sptpd, K::Skpd, K::Stpd, K::Skpdkb}) {
        for (const auto &w : ways) {
            // a transfer books at once: one pass stands for every station
            const int passes = writesSlip(w.way) ? 3 : 1;
            for (int s = 0; s < passes; ++s) {
                SCOPED_TRACE(QStringLiteral("%1 by %2 at the %3 station")
                                 .arg(paymentKindWord(kind), QLatin1String(w.name), QLatin1String(stations[s].name))
                                 .toStdString());
                clearPayments();
                addBothRecords(w.way);
                QMap<QString, Decimal> due;
                for (const char *table : kTables) {
                    const PaymentLookup found = lookUpBy(w.way, kind, table);
                    ASSERT_TRUE(found.savable()) << found.messages.join(' ').toStdString();
                    due[table] = found.amounts.total;
                }
                ASSERT_EQ(due["sptht"], due["sptrm"]) << "the two records owe alike";

                for (const char *table : kTables) {
                    SCOPED_TRACE(table);
                    // the other record's payment takes nothing of this one
                    const PaymentLookup found = lookUpBy(w.way, kind, table);
                    ASSERT_TRUE(found.savable()) << found.messages.join(' ').toStdString();
                    EXPECT_EQ(found.amounts.total, due[table]);
                    ASSERT_TRUE(save(w.way, kind, table, found));
                    ASSERT_TRUE(validateSlips(stations[s].how)) << "the station books the record's own slip";
                    EXPECT_EQ(bookedFor(table), due[table]) << "the ledger holds what was received";
                    // taken once
                    EXPECT_FALSE(lookUpBy(w.way, kind, table).savable());
                }
                if (penaltyOnly(w.way)) {
                    EXPECT_EQ(slip_fixture::count("SELECT COUNT(*) FROM seto WHERE PJK = 1"), 0) << "no tax row";
                }
            }
        }
    }
}

// The interest and penalty paid on their own first, then the tax at the
// counter or by transfer: the second takes the tax alone (the SKPDKB's
// principal too), its slip carries no interest or penalty, and every
// station's ledger equals the money received.
TEST_P(OwnMoneyTest, PenaltyOnlyThenTheFullPaymentBooksTheMoneyReceived)
{
    using K = PaymentKind;
    const SlipValidation stations[] = {SlipValidation::Bank, SlipValidation::Older, SlipValidation::PenaltyOnly};
    for (K kind : {K::Sptpd, K::Skpd, K::Stpd, K::Skpdkb}) {
        for (Way full : {Way::Counter, Way::Transfer}) {
            for (SlipValidation how : stations) {
                SCOPED_TRACE(QStringLiteral("%1 by %2 at station %3")
                                 .arg(paymentKindWord(kind), full == Way::Counter ? "counter" : "transfer")
                                 .arg(static_cast<int>(how))
                                 .toStdString());
                clearPayments();
                addBothRecords(Way::PenaltyOnlyCounter);
                const PaymentLookup penalty = lookUpBy(Way::PenaltyOnlyCounter, kind, "sptht");
                ASSERT_TRUE(penalty.savable()) << penalty.messages.join(' ').toStdString();
                ASSERT_TRUE(save(Way::PenaltyOnlyCounter, kind, "sptht", penalty));

                const PaymentLookup tax = lookUpBy(full, kind, "sptht");
                ASSERT_TRUE(tax.savable()) << tax.messages.join(' ').toStdString();
                EXPECT_EQ(tax.amounts.total, tax.amounts.principal) << "the tax alone is still due";
                EXPECT_GT(tax.amounts.principal, Decimal());
                ASSERT_TRUE(save(full, kind, "sptht", tax));
                ASSERT_TRUE(validateSlips(how));
                EXPECT_EQ(bookedFor("sptht"), penalty.amounts.total + tax.amounts.total);
                EXPECT_EQ(bookedFor("sptrm"), Decimal());
            }
        }
    }
}

// An SKPDKB paid before the record's own tax leaves the record's payment
// columns alone: the tax is then payable, and the paid-months book counts
// the month only once the tax is paid, while the SKPDKB book shows the SKPDKB.
TEST_P(OwnMoneyTest, AnSkpdkbPaidBeforeTheTaxLeavesTheTaxPayable)
{
    const TaxKindHeading hotel{QStringLiteral("Pajak Hotel"), 1, 4, 1, 1};
    const auto paidMonths = [&] {
        const ListRows rows = readListRows(paidMonthsQuery("sptht", hotel, ListFilter{}), ListFilter{});
        return rows.rowCount() == 0 ? Decimal() : *Decimal::fromVariant(rows.value(0, "maret"));
    };
    const auto underpaymentsBooked = [&] {
        return readListRows(underpaymentBookQuery("sptht", hotel, BookChoices{}), ListFilter{}).rowCount();
    };
    for (Way way : {Way::Counter, Way::Transfer}) {
        SCOPED_TRACE(way == Way::Counter ? "counter" : "transfer");
        clearPayments();
        addBothRecords(Way::Counter);
        const PaymentLookup skpdkb = lookUpBy(way, PaymentKind::Skpdkb, "sptht");
        ASSERT_TRUE(save(way, PaymentKind::Skpdkb, "sptht", skpdkb));
        ASSERT_TRUE(validateSlips(SlipValidation::Bank));
        const QSqlRecord record = slip_fixture::row("SELECT NOSSP, RPSSP, THSSP, TPSET, NOSKB FROM sptht");
        for (const char *column : {"NOSSP", "RPSSP", "THSSP", "TPSET"})
            EXPECT_TRUE(record.value(column).isNull()) << column;
        EXPECT_EQ(paidMonths(), Decimal()) << "the month's own tax is not paid";
        EXPECT_EQ(underpaymentsBooked(), 1);

        const PaymentLookup own = lookUpBy(way, PaymentKind::Sptpd, "sptht");
        ASSERT_TRUE(own.savable()) << own.messages.join(' ').toStdString();
        ASSERT_TRUE(save(way, PaymentKind::Sptpd, "sptht", own));
        ASSERT_TRUE(validateSlips(SlipValidation::Bank));
        EXPECT_EQ(paidMonths(), Decimal(1000000));
        EXPECT_EQ(underpaymentsBooked(), 1);
        EXPECT_EQ(bookedFor("sptht"), skpdkb.amounts.total + own.amounts.total);
        EXPECT_EQ(lookUpBy(way, PaymentKind::Skpdkb, "sptht").outcome, LookupOutcome::AlreadyPaid);
    }
}
