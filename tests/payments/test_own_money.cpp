// A taxpayer holds a hotel and a restaurant record of one period: each
// record's tax, interest and penalty are taken once and only its own, by
// every way of paying and at every bank station, and the ledger holds what
// was received for each record.
#include "db/list_query.h"
#include "own_money_fixture.h"
#include "reports/assessment_books_query.h"
#include "reports/book_filter.h"
#include "reports/control_book_query.h"

namespace {

const char *const kTables[] = {"sptht", "sptrm"};

} // namespace

class OwnMoneyTest : public OwnMoneyFixture {
protected:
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
                    ASSERT_TRUE(save(w.way, kind, found, table));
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

// The interest and penalty paid on their own first (at the penalty-only
// counter; an SKPDKB's also by the penalty-only transfer, which takes the
// other kinds only once their tax is paid), then the rest at the counter or
// by transfer: the two payments together collect, and the ledger books, what
// one full payment at the same station and day would, the SKPDKB's increase
// included; nothing is asked a third time. The return falls due on the day
// of payment, so that the penalty-only window charges no months of its own.
TEST_P(OwnMoneyTest, APaymentInPartsCollectsWhatOneFullPaymentWould)
{
    using K = PaymentKind;
    const QVariantMap record{{"THBSPT", 25}, {"BLBSPT", 5}, {"HRBSPT", 12}, {"BUNGARP", 3000}};
    const struct {
        Way first;
        K kind;
    } splits[] = {{Way::PenaltyOnlyCounter, K::Sptpd},
                  {Way::PenaltyOnlyCounter, K::Skpd},
                  {Way::PenaltyOnlyCounter, K::Stpd},
                  {Way::PenaltyOnlyCounter, K::Skpdkb},
                  {Way::PenaltyOnlyTransfer, K::Skpdkb}};
    for (const auto &split : splits) {
        for (Way rest : {Way::Counter, Way::Transfer}) {
            SCOPED_TRACE(QStringLiteral("%1: penalty-only %2, then %3")
                             .arg(paymentKindWord(split.kind),
                                  split.first == Way::PenaltyOnlyCounter ? "counter" : "transfer",
                                  rest == Way::Counter ? "counter" : "transfer")
                             .toStdString());
            clearPayments();
            addRecord(record);
            const Decimal full = pay(rest, split.kind);
            ASSERT_TRUE(validateSlips(SlipValidation::Bank));
            ASSERT_EQ(bookedFor("sptht"), full);

            clearPayments();
            addRecord(record);
            const Decimal penalty = pay(split.first, split.kind);
            EXPECT_GT(penalty, Decimal());
            const Decimal remainder = pay(rest, split.kind);
            ASSERT_TRUE(validateSlips(SlipValidation::Bank));
            EXPECT_EQ(penalty + remainder, full) << "collected in parts";
            EXPECT_EQ(bookedFor("sptht"), full) << "booked in parts";
            EXPECT_FALSE(lookUpBy(rest, split.kind).savable());
            EXPECT_FALSE(lookUpBy(split.first, split.kind).savable());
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
        ASSERT_TRUE(save(way, PaymentKind::Skpdkb, skpdkb));
        ASSERT_TRUE(validateSlips(SlipValidation::Bank));
        const QSqlRecord record = slip_fixture::row("SELECT NOSSP, RPSSP, THSSP, TPSET, NOSKB FROM sptht");
        for (const char *column : {"NOSSP", "RPSSP", "THSSP", "TPSET"})
            EXPECT_TRUE(record.value(column).isNull()) << column;
        EXPECT_EQ(paidMonths(), Decimal()) << "the month's own tax is not paid";
        EXPECT_EQ(underpaymentsBooked(), 1);

        const PaymentLookup own = lookUpBy(way, PaymentKind::Sptpd, "sptht");
        ASSERT_TRUE(own.savable()) << own.messages.join(' ').toStdString();
        ASSERT_TRUE(save(way, PaymentKind::Sptpd, own));
        ASSERT_TRUE(validateSlips(SlipValidation::Bank));
        EXPECT_EQ(paidMonths(), Decimal(1000000));
        EXPECT_EQ(underpaymentsBooked(), 1);
        EXPECT_EQ(bookedFor("sptht"), skpdkb.amounts.total + own.amounts.total);
        EXPECT_EQ(lookUpBy(way, PaymentKind::Skpdkb, "sptht").outcome, LookupOutcome::AlreadyPaid);
    }
}
