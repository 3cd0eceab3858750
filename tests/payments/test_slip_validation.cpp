#include "db/connection.h"
#include "db/server_clock.h"
#include "payments/payment_store.h"
#include "payments/slip_validation.h"
#include "save_race.h"
#include "slip_fixture.h"
#include "test_database.h"

#include <QSqlRecord>

using namespace slip_fixture;

namespace {

const QDateTime kValidatedAt(QDate(2025, 4, 5), QTime(9, 30));

SlipSearchRules rulesOf(SlipValidation how)
{
    switch (how) {
    case SlipValidation::Older: return {how, false, false, true};
    case SlipValidation::PenaltyOnly: return {how, true, false, false};
    case SlipValidation::Bank: break;
    }
    return {};
}

SlipSearch searchOf(const char *kind, std::optional<int> month = 3)
{
    SlipSearch s;
    s.nopok = 1001;
    s.year = 25;
    s.month = month;
    s.kind = QLatin1String(kind);
    s.ayt = 3;
    s.jen = 1;
    s.today = kValidatedAt.date();
    return s;
}

// A penalty-only slip as the penalty-only counter writes it: RPSKP 0, the
// interest and penalty in RPSET, the tax in PAJAK, marked JENSET "B".
RowValues penaltyOnlySlip(const char *kind, const char *interest, const char *penalty, const char *total)
{
    RowValues slip = slipOf(kind, "1000000", interest, penalty);
    slip = with(slip, "RPSKP", 0);
    slip = with(slip, "JENSET", QStringLiteral("B"));
    return with(slip, "RPSET", dec(total).toVariant());
}

} // namespace

class SlipValidationTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server_clock::pin(kValidatedAt);
        runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BAL, BKEC, BKEL) VALUES (1001, 'P', 3, 'HIBURAN', "
                           "'Jl. A', 7, 12)");
    }
    void TearDown() override
    {
        server_clock::pin(QDateTime());
        DatabaseTest::TearDown();
    }

    static qint64 addSlip(const RowValues &slip) { return PaymentStore(recordDb()).appendSlip(slip); }
};
INSTANTIATE_ON_ENGINES(SlipValidationTest);

TEST_P(SlipValidationTest, EachStationBooksTheLedgerRowsOfItsSlips)
{
    struct Row {
        const char *nmsu, *rpset, *ddskp, *ddkb, *jenset;
    };
    const struct {
        SlipValidation how;
        RowValues slip;
        QList<Row> rows; // in the order written; "" stands for an empty column
    } cases[] = {
        // the bank station: a tax part alone gives the tax row
        {SlipValidation::Bank, slipOf("SPTPD", "500000", "0", "0"), {{"SPTPD", "500000", "0", "", ""}}},
        // interest and penalty alone: both marked "B", no tax row, whatever the kind
        {SlipValidation::Bank,
         penaltyOnlySlip("SPTPD", "15000", "5000", "20000"),
         {{"BNG SKP", "15000", "", "", "B"}, {"DND SKP", "5000", "5000", "", "B"}}},
        {SlipValidation::Bank, penaltyOnlySlip("STPD", "5000", "0", "5000"), {{"BNG STP", "5000", "", "", "B"}}},
        {SlipValidation::Bank,
         penaltyOnlySlip("SKPDKB", "7000", "1000000", "1007000"),
         {{"BNG SKB", "7000", "", "", "B"}, {"DND SKB", "1000000", "1000000", "1000000", "B"}}},
        {SlipValidation::Bank,
         slipOf("STPD", "300000", "6000", "9000"),
         {{"BNG STP", "6000", "", "", ""}, {"DND STP", "9000", "9000", "", ""}, {"STPD", "300000", "9000", "", ""}}},
        // an underpayment's penalty is its months part and its increase, repeated in DDKB
        {SlipValidation::Bank,
         slipOf("SKPDKB", "2000000", "10000", "600000", "250000"),
         {{"BNG SKB", "10000", "", "", ""},
          {"DND SKB", "850000", "850000", "850000", ""},
          {"SKPDKB", "2000000", "850000", "", ""}}},
        // the older station books the rows in the bank's shape (the books add
        // DDSKP and read JENSET), the increase of an underpayment included
        {SlipValidation::Older,
         slipOf("SPTPD", "1000000", "20000", "40000"),
         {{"BNG SKP", "20000", "", "", ""},
          {"DND SKP", "40000", "40000", "", ""},
          {"SPTPD", "1000000", "40000", "", ""}}},
        {SlipValidation::Older,
         slipOf("SKPDKB", "400000", "7000", "600000", "250000"),
         {{"BNG SKB", "7000", "", "", ""},
          {"DND SKB", "850000", "850000", "850000", ""},
          {"SKPDKB", "400000", "850000", "", ""}}},
        // its list item names the instalment's tax row, trailing blank included
        {SlipValidation::Older,
         slipOf("SKPD-A", "700000", "5000", "8000"),
         {{"BNG SK-A", "5000", "", "", ""},
          {"DND SK-A", "8000", "8000", "", ""},
          {"SKPD-A ", "700000", "8000", "", ""}}},
        {SlipValidation::Older, penaltyOnlySlip("STPD", "5000", "0", "5000"), {{"BNG STP", "5000", "", "", "B"}}},
        // the penalty-only station books a slip as the others do
        {SlipValidation::PenaltyOnly,
         slipOf("STPD", "300000", "6000", "9000"),
         {{"BNG STP", "6000", "", "", ""}, {"DND STP", "9000", "9000", "", ""}, {"STPD", "300000", "9000", "", ""}}},
        {SlipValidation::PenaltyOnly,
         penaltyOnlySlip("SPTPD", "15000", "5000", "20000"),
         {{"BNG SKP", "15000", "", "", "B"}, {"DND SKP", "5000", "5000", "", "B"}}},
        {SlipValidation::PenaltyOnly,
         penaltyOnlySlip("SKPDKB", "10000", "600000", "610000"),
         {{"BNG SKB", "10000", "", "", "B"}, {"DND SKB", "600000", "600000", "600000", "B"}}},
        {SlipValidation::PenaltyOnly, penaltyOnlySlip("STPD", "6000", "0", "6000"), {{"BNG STP", "6000", "", "", "B"}}},
    };
    const auto text = [](const QVariant &v) {
        const auto amount = Decimal::fromVariant(v);
        return v.isNull() ? QString() : amount ? amount->toString() : v.toString();
    };
    for (const auto &c : cases) {
        const qint64 slipId = addSlip(c.slip);
        const QString label = row("SELECT NMSU FROM setbpd WHERE id = ?", {slipId}).value(0).toString() + " / "
                              + QString::number(static_cast<int>(c.how));
        SCOPED_TRACE(label.toStdString());
        const auto booking = validateSlip(recordDb(), slipId, c.how, "Teller Satu", kValidatedAt);
        ASSERT_TRUE(booking.has_value());

        QSqlQuery q = runSql(recordDb(), "SELECT * FROM seto ORDER BY id");
        QList<Row> expected = c.rows;
        Decimal booked;
        while (q.next()) {
            ASSERT_FALSE(expected.isEmpty()) << "one row too many: " << q.value("NMSU").toString().toStdString();
            const Row want = expected.takeFirst();
            const QSqlRecord got = q.record();
            EXPECT_EQ(got.value("NMSU").toString(), want.nmsu);
            EXPECT_EQ(text(got.value("RPSET")), want.rpset) << want.nmsu;
            EXPECT_EQ(text(got.value("DDSKP")), want.ddskp) << want.nmsu;
            EXPECT_EQ(text(got.value("DDKB")), want.ddkb) << want.nmsu;
            EXPECT_EQ(got.value("JENSET").toString(), want.jenset) << want.nmsu;
            // the bank station stamps the rows; the older one keeps the slip's entry day
            EXPECT_EQ(got.value("KET").isNull(), c.how != SlipValidation::Bank) << want.nmsu;
            EXPECT_EQ(got.value("HRESSP").toInt(), c.how == SlipValidation::Older ? 3 : 5) << want.nmsu;
            EXPECT_EQ(got.value("NOSSP").toString(), "SSPD-77");
            EXPECT_TRUE(got.value("LUNAS").isNull() && got.value("NMUK").isNull());
            booked += Decimal::fromVariant(got.value("RPSET")).value_or(Decimal());
        }
        EXPECT_TRUE(expected.isEmpty()) << expected.size() << " rows missing";
        EXPECT_EQ(booked, booking->received());
        EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE id = ? AND BPD = 'Y' AND TGBPD = '250405' "
                        "AND KETBPD = 'BPDB  Teller Satu  09:30    '",
                        {slipId}),
                  1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_pengguna = 'Teller Satu' "
                        "AND tblhistoriproses_jenisproses = 'Validasi Setoran Bank'"),
                  1);
        for (const char *table : {"seto", "setbpd", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

TEST_P(SlipValidationTest, TwoWorkstationsValidatingOneSlipBookItOnce)
{
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    const qint64 slipId = addSlip(slipOf("SKPD", "1000000", "20000", "40000"));
    // both tellers find the slip open for validation
    for (const QSqlDatabase &db : {recordDb(), other.db()})
        EXPECT_EQ(lookUpSlip(db, {}, searchOf("")).outcome, SlipLookup::Outcome::Found);

    EXPECT_TRUE(validateSlip(other.db(), slipId, SlipValidation::Bank, "Teller Dua", kValidatedAt).has_value());
    EXPECT_FALSE(validateSlip(recordDb(), slipId, SlipValidation::Bank, "Teller Satu", kValidatedAt).has_value());

    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 3);
    EXPECT_EQ(sum("SELECT SUM(RPSET) FROM seto"), dec("1060000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE KETBPD LIKE 'BPDB  Teller Dua%'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 1);
    EXPECT_EQ(lookUpSlip(recordDb(), {}, searchOf("")).outcome, SlipLookup::Outcome::AlreadyBooked);
}

TEST_P(SlipValidationTest, APenaltyOnlySlipIsValidatedOnce)
{
    const SlipSearchRules rules = rulesOf(SlipValidation::PenaltyOnly);
    const qint64 slipId = addSlip(penaltyOnlySlip("SPTPD", "15000", "5000", "20000"));
    ASSERT_EQ(lookUpSlip(recordDb(), rules, searchOf("")).outcome, SlipLookup::Outcome::Found);
    ASSERT_TRUE(validateSlip(recordDb(), slipId, SlipValidation::PenaltyOnly, "Teller Satu", kValidatedAt));

    // its rows carry interest and penalty labels only, yet the second lookup and save are refused
    EXPECT_EQ(lookUpSlip(recordDb(), rules, searchOf("")).outcome, SlipLookup::Outcome::AlreadyBooked);
    EXPECT_FALSE(validateSlip(recordDb(), slipId, SlipValidation::PenaltyOnly, "Teller Satu", kValidatedAt));
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 1);
}

TEST_P(SlipValidationTest, EachStationFindsTheSlipsOfItsRules)
{
    RowValues yesterday = with(slipOf("SKPD", "400000", "0", "0", "0", 2, 4), "HRSET", 4);
    addSlip(slipOf("SPTPD", "500000", "0", "0"));                                             // March, today
    addSlip(slipOf("SKPDKB", "2000000", "10000", "600000"));                                  // March, today
    addSlip(yesterday);                                                                       // April, yesterday
    addSlip(with(slipOf("SKPD", "300000", "0", "0", "0", 2, 5), "AYSU", QStringLiteral(""))); // May, an empty letter
    const struct {
        SlipValidation how;
        SlipSearch search;
        const char *found; // NMSU and month of the slip found, or "" for none
    } cases[] = {
        {SlipValidation::Bank, searchOf(""), "SPTPD 3"},
        {SlipValidation::Bank, searchOf("SKPDKB"), "SKPDKB 3"},
        {SlipValidation::Bank, searchOf("", 4), ""},       // deposited yesterday
        {SlipValidation::Bank, searchOf("", 5), "SKPD 5"}, // an assessment without a letter
        {SlipValidation::Bank, searchOf("SKPDKB", 5), ""},
        {SlipValidation::Bank, searchOf("", std::nullopt), ""}, // an empty month is month 0
        {SlipValidation::Older, searchOf("SKPD", 4), "SKPD 4"}, // any day
        {SlipValidation::Older, searchOf("SKPD", 3), ""},       // an SKPDKB is not an SKPD
        {SlipValidation::Older, searchOf("SPTPD", 3), "SPTPD 3"},
        {SlipValidation::PenaltyOnly, searchOf("", std::nullopt), "SPTPD 3"}, // no month asked
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(static_cast<int>(c.how))
                         .arg(c.search.kind)
                         .arg(c.search.month.value_or(-1))
                         .toStdString());
        const SlipLookup found = lookUpSlip(recordDb(), rulesOf(c.how), c.search);
        const QString got = found.slip.isEmpty()
                                ? QString()
                                : found.slip.value("NMSU").toString() + " " + found.slip.value("BLP").toString();
        EXPECT_EQ(got, QLatin1String(c.found));
        if (!found.slip.isEmpty()) {
            EXPECT_EQ(found.taxpayerName, "HIBURAN");
        }
    }

    // a payment the ledger already holds, such as a transfer of the record, is not taken again
    PaymentStore(recordDb())
        .appendLedgerRow({{"NOPOK", 1001},
                          {"THP", 25},
                          {"BLP", 3},
                          {"HRP", 0},
                          {"KEP", 2},
                          {"NMSU", "SPTPD"},
                          {"PEND", 4},
                          {"PAD", 1},
                          {"PJK", 1},
                          {"AYT", 3},
                          {"JEN", 1},
                          {"LUNAS", "L"}});
    EXPECT_EQ(lookUpSlip(recordDb(), {}, searchOf("")).outcome, SlipLookup::Outcome::AlreadyBooked);
}

// The ledger test looks at the slip's own key and account: another tax of
// the same taxpayer and period is validated, the same slip only once.
TEST_P(SlipValidationTest, AnotherTaxOfThePeriodIsValidatedTheSameSlipOnce)
{
    const qint64 entertainment = addSlip(slipOf("SPTPD", "500000", "10000", "0"));
    const qint64 hotel = addSlip(with(with(slipOf("SPTPD", "800000", "0", "0"), "AYT", 1), "NOSSP", "SSPD-78"));
    SlipSearch forHotel = searchOf("");
    forHotel.ayt = 1;
    ASSERT_EQ(lookUpSlip(recordDb(), {}, searchOf("")).outcome, SlipLookup::Outcome::Found);
    ASSERT_TRUE(validateSlip(recordDb(), entertainment, SlipValidation::Bank, "Teller Satu", kValidatedAt));

    const SlipLookup found = lookUpSlip(recordDb(), {}, forHotel);
    EXPECT_EQ(found.outcome, SlipLookup::Outcome::Found);
    EXPECT_EQ(found.slip.value("id").toLongLong(), hotel);
    EXPECT_TRUE(validateSlip(recordDb(), hotel, SlipValidation::Bank, "Teller Satu", kValidatedAt));
    EXPECT_EQ(sum("SELECT SUM(RPSET) FROM seto"), dec("1310000"));

    // the same slip again, at any station
    for (SlipValidation how : {SlipValidation::Bank, SlipValidation::Older, SlipValidation::PenaltyOnly}) {
        SlipSearch again = forHotel;
        if (how == SlipValidation::Older)
            again.kind = QStringLiteral("SPTPD"); // its list has no empty item
        EXPECT_EQ(lookUpSlip(recordDb(), rulesOf(how), again).outcome, SlipLookup::Outcome::AlreadyBooked);
        EXPECT_FALSE(validateSlip(recordDb(), hotel, how, "Teller Satu", kValidatedAt));
    }
    // the interest and penalty paid after the tax are a payment of their own
    RowValues later = with(penaltyOnlySlip("SPTPD", "16000", "0", "16000"), "AYT", 1);
    const qint64 penalty = addSlip(with(later, "NOSSP", "SSPD-79"));
    const SlipLookup penaltyFound = lookUpSlip(recordDb(), rulesOf(SlipValidation::PenaltyOnly), forHotel);
    EXPECT_EQ(penaltyFound.outcome, SlipLookup::Outcome::Found);
    EXPECT_EQ(penaltyFound.slip.value("id").toLongLong(), penalty);
    runSql(recordDb(), "DELETE FROM setbpd WHERE id = ?", {penalty});

    // a slip stamped back, whose rows are in the ledger, is still refused
    runSql(recordDb(), "UPDATE setbpd SET BPD = NULL WHERE id = ?", {hotel});
    EXPECT_EQ(lookUpSlip(recordDb(), {}, forHotel).outcome, SlipLookup::Outcome::AlreadyBooked);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 3);
}
