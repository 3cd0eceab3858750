// Every kind of document paid at every station, whole and in parts, and
// validated by the bank: the books of receipts, the yearly checks and the
// receivables books each read the money the clerks took, under their own
// definitions, whichever station took it.
#include "paid_records_fixture.h"

#include "payments/cash_entries.h"
#include "reports/receipts_ledger_query.h"
#include "reports/yearly_check_query.h"

namespace {

// One payment of a record: the document and how it is taken.
struct Step {
    PaymentKind kind;
    Way way;
};

// A record of a taxpayer of its own (March 2025), paid step by step.
struct Case {
    const char *label;
    const char *table; // "sptre": a permanent billboard, paid as advertising
    QList<Step> steps;
};

using K = PaymentKind;

// clang-format off
const QList<Case> kCases = {
    {"SPTPD at the bank",                            "sptht",  {{K::Sptpd, Way::CounterValidated}}},
    {"SPTPD at the older bank",                      "sptrm",  {{K::Sptpd, Way::CounterOlder}}},
    {"SPTPD by transfer",                            "sptpk",  {{K::Sptpd, Way::Transfer}}},
    {"SKPD, penalty first at its own station",       "sptht",  {{K::Skpd, Way::PenaltyOnlyStation}, {K::Skpd, Way::CounterValidated}}},
    {"SKPD, penalty first, the rest at the older bank", "spthi", {{K::Skpd, Way::PenaltyOnly}, {K::Skpd, Way::CounterOlder}}},
    {"SKPD by transfer",                             "sptrm",  {{K::Skpd, Way::Transfer}}},
    {"STPD at the bank",                             "sptht",  {{K::Stpd, Way::CounterValidated}}},
    {"STPD by transfer",                             "spthi",  {{K::Stpd, Way::Transfer}}},
    {"SKPDKB at the bank",                           "sptht",  {{K::Skpdkb, Way::CounterValidated}}},
    {"SKPDKB at the older bank",                     "sptpk",  {{K::Skpdkb, Way::CounterOlder}}},
    {"SKPDKB by transfer",                           "sptrm",  {{K::Skpdkb, Way::Transfer}}},
    {"SKPDKB, interest by transfer, then the rest",  "sptrm",  {{K::Skpdkb, Way::PenaltyOnlyTransfer}, {K::Skpdkb, Way::Transfer}}},
    {"SKPDKB, penalty first at its own station",     "sptpk",  {{K::Skpdkb, Way::PenaltyOnlyStation}, {K::Skpdkb, Way::CounterValidated}}},
    {"groundwater at the bank",                      "sptibt", {{K::Skpd, Way::CounterValidated}}},
    {"groundwater by transfer",                      "sptibt", {{K::Skpd, Way::Transfer}}},
    {"billboard at the bank",                        "sptre",  {{K::Skpd, Way::CounterValidated}}},
    {"billboard by transfer",                        "sptre",  {{K::Skpd, Way::Transfer}}},
};

// The first term of an SKPDKB's plan of two, with its interest.
const struct {
    const char *label;
    Way way;
} kTerms[] = {
    {"term at the counter, not yet banked", Way::Counter},
    {"term at the bank",                    Way::CounterValidated},
    {"term by transfer",                    Way::Transfer},
};
// clang-format on
constexpr qint64 kTermInterest = 15000;

// A daily record of the day of the payments, location 1, its SKPD paid at the
// counter, and beside it a payment without assessment of the same taxpayer,
// day, "Setoran Ke" 1 and account; the teller validates both slips.
const struct {
    const char *label;
    const char *table;
    bool withoutAssessmentFirst; // its slip is written before the record's
} kBeside[] = {
    {"payment without assessment beside a daily hotel record", "sptht", false},
    {"payment without assessment beside a daily entertainment record", "spthi", true},
    {"payment without assessment beside a daily groundwater record", "sptibt", false},
};
constexpr qint64 kWithoutAssessment = 350000;

const NamedValues kGroundwaterRecord{{"JEN", 0},           {"PAJAK", kGroundwater}, {"RPSKP", kGroundwater},
                                     {"NOKB", QVariant()}, {"RPKB", QVariant()},    {"PAJAKP", QVariant()}};

std::string line(const QMap<QString, qint64> &sums)
{
    QStringList parts;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        parts << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(" | ")).toStdString();
}

qint64 whole(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal()).toLongLong();
}

// The column of the daily recap of a tax kind (AYT): its tax and its interest and penalty.
QString recapKind(int ayt)
{
    static const QHash<int, QString> names{{1, "hotel"},   {2, "restoran"}, {3, "hiburan"},
                                           {4, "reklame"}, {7, "parkir"},   {8, "abt"}};
    return names.value(ayt);
}
const QHash<int, QStringList> kRecapColumns{
    {1, {"pajakhotel", "bngdndhotel"}},     {2, {"pajakrestoran", "bngdndrestoranl"}},
    {3, {"pajakhiburan", "bngdndhiburan"}}, {4, {"pajakreklame", "bngdndreklame"}},
    {7, {"pajakparkir", "bngdndparkir"}},   {8, {"pajakabt", "bngdndabt"}}};

} // namespace

class BooksReadTheLedger : public PaidRecordsTest {
protected:
    int nextTaxpayer()
    {
        ++taxpayer;
        addTaxpayer(taxpayer, QStringLiteral("WAJIB PAJAK %1").arg(taxpayer));
        return taxpayer;
    }

    void payCase(const Case &c)
    {
        SCOPED_TRACE(c.label);
        const QString table = QString::fromLatin1(c.table);
        const bool advertising = table == QLatin1String("sptre");
        if (advertising)
            billboard(c.label, nextTaxpayer(), "T");
        else
            record(c.label, table, nextTaxpayer(),
                   table == QLatin1String("sptibt") ? kGroundwaterRecord : NamedValues{});
        for (const Step &step : c.steps) {
            if (!advertising) {
                pay(c.label, step.kind, step.way);
                continue;
            }
            payBillboard(c.label, step.way);
            inLedger[QString::fromLatin1(c.label)] += lastTaken;
        }
    }

    void payTerm(const char *label, Way way)
    {
        SCOPED_TRACE(label);
        record(label, QStringLiteral("sptht"), nextTaxpayer(),
               {{"NOANG", 1}, {"THANG", 25}, {"BLANG", 5}, {"HRANG", 5}});
        halfPaidPlan(label, way, kTermInterest);
        termTaken[QString::fromLatin1(label)] = lastTaken.toLongLong();
        if (way != Way::Counter)
            inLedger[QString::fromLatin1(label)] += lastTaken;
    }

    // The teller validates every slip of the day the search finds, as long
    // as it offers one to validate.
    static int validateAtTheBank(const SlipSearch &search)
    {
        int validated = 0;
        for (int guard = 0; guard < 5; ++guard) {
            const SlipLookup found = lookUpSlip(recordDb(), {}, search);
            if (found.outcome != SlipLookup::Outcome::Found)
                break;
            if (!validateSlip(recordDb(), found.slip.value("id").toLongLong(), SlipValidation::Bank,
                              QStringLiteral("Teller Satu"), WaktuServer()))
                break;
            ++validated;
        }
        return validated;
    }

    void payBeside(const char *label, const QString &table, bool withoutAssessmentFirst)
    {
        SCOPED_TRACE(label);
        const int nopok = nextTaxpayer();
        NamedValues daily{{"BLP", 5}, {"HRP", 5}, {"KE", 1}};
        if (table == QLatin1String("sptibt"))
            daily += kGroundwaterRecord;
        record(label, table, nopok, daily);
        const int jen = table == QLatin1String("sptibt") ? 0 : 1;

        CashEntry entry;
        entry.kind = CashEntryKind::WithoutAssessment;
        entry.day = kToday;
        entry.payer = nopok;
        entry.sequence = 1;
        entry.account = findCashAccount(entry.kind, {1, 1, kindOf(table), jen, {}}).value_or(QSqlRecord());
        ASSERT_FALSE(entry.account.isEmpty());
        entry.taxpayer = findTaxpayer(nopok).value_or(QSqlRecord());
        entry.slipNumber = QStringLiteral("TK/%1").arg(nopok);
        entry.amount = Decimal(kWithoutAssessment);
        const auto withoutAssessment = [&] { saveCashEntry(entry, QStringLiteral("Operator Satu"), false); };

        if (withoutAssessmentFirst)
            withoutAssessment();
        pay(label, PaymentKind::Skpd, Way::Counter);
        if (!withoutAssessmentFirst)
            withoutAssessment();
        const qint64 both = lastTaken.toLongLong() + kWithoutAssessment;
        inLedger[QString::fromLatin1(label)] += Decimal(both);

        SlipSearch search;
        search.nopok = nopok;
        search.year = 25;
        search.month = 5;
        search.day = 5;
        search.location = 1;
        search.ayt = kindOf(table);
        search.jen = jen;
        search.today = kToday;
        EXPECT_EQ(validateAtTheBank(search), 2) << "the teller validates the record's slip and the one beside it";
    }

    void payEverything()
    {
        for (const Case &c : kCases)
            payCase(c);
        for (const auto &t : kTerms)
            payTerm(t.label, t.way);
        for (const auto &b : kBeside)
            payBeside(b.label, QString::fromLatin1(b.table), b.withoutAssessmentFirst);
    }

    // Per label, what the ledger holds of the taxpayer's money, as `field`
    // of a book's rows sums it per taxpayer.
    QMap<QString, qint64> perLabel(const ListRows &rows, const char *field) const
    {
        QMap<QString, qint64> sums;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const int nopok = rows.value(r, QStringLiteral("NOPOK")).toInt();
            const qint64 value = whole(rows.value(r, QString::fromLatin1(field)));
            for (auto it = made.begin(); it != made.end(); ++it)
                if (it->nopok == nopok && value != 0)
                    sums[it.key()] += value;
        }
        return sums;
    }
    QMap<QString, qint64> expectedPerLabel() const
    {
        QMap<QString, qint64> sums;
        for (auto it = inLedger.begin(); it != inLedger.end(); ++it)
            if (it.value() > Decimal())
                sums[it.key()] = it.value().toLongLong();
        return sums;
    }
    qint64 expectedTotal() const
    {
        qint64 total = 0;
        for (const Decimal &amount : inLedger)
            total += amount.toLongLong();
        return total;
    }

    int taxpayer = 9200;
    QHash<QString, qint64> termTaken; // what the first term's payment took
};

INSTANTIATE_ON_ENGINES(BooksReadTheLedger);

TEST_P(BooksReadTheLedger, EveryBookReadsWhatWasTakenAtEveryStation)
{
    payEverything();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 total = expectedTotal();
    ASSERT_GT(total, 0);

    // the books of receipts of the month, row by row per taxpayer
    const ListRows cashBook = readListRows(cashBookQuery(25, 5, std::nullopt), {});
    EXPECT_EQ(line(perLabel(cashBook, "RPSet")), line(expectedPerLabel())) << "the general cash book";
    const ListRows receipts = readListRows(receiptsListQuery({25, 5, std::nullopt}), {});
    EXPECT_EQ(line(perLabel(receipts, "RPSet")), line(expectedPerLabel())) << "the list of receipts";

    // the books of the month per account, and the daily recap per tax kind
    qint64 perAccount = 0;
    const ListRows accounts = readListRows(accountDayQuery(AccountDaySelection::Receipts, {25, 5, 5}), {});
    for (int r = 0; r < accounts.rowCount(); ++r)
        perAccount += whole(accounts.value(r, QStringLiteral("SD_HARIINI")));
    EXPECT_EQ(perAccount, total) << "the receipts per account";

    QMap<QString, qint64> recap, expectedRecap;
    const ListRows recapRows = readListRows(dailyRecapQuery(25, 5), {});
    for (auto kind = kRecapColumns.begin(); kind != kRecapColumns.end(); ++kind)
        for (int r = 0; r < recapRows.rowCount(); ++r)
            for (const QString &column : kind.value())
                if (const qint64 value = whole(recapRows.value(r, column)); value != 0)
                    recap[recapKind(kind.key())] += value;
    for (auto it = inLedger.begin(); it != inLedger.end(); ++it)
        if (it.value() > Decimal())
            expectedRecap[recapKind(kindOf(made.value(it.key()).table))] += it.value().toLongLong();
    EXPECT_EQ(line(recap), line(expectedRecap)) << "the daily recap: tax, interest and penalty per tax kind";

    // the yearly checks: an SKPDKB's money, its tax, interest and penalty rows
    for (const Case &c : kCases) {
        const Made r = made.value(QString::fromLatin1(c.label));
        if (!underpaymentInLedger.contains(QString::fromLatin1(c.label)))
            continue;
        SCOPED_TRACE(c.label);
        const qint64 taken = underpaymentInLedger.value(QString::fromLatin1(c.label)).toLongLong();
        const YearlyCheckKey key{r.table, kindOf(r.table), r.nopok, 25};
        EXPECT_EQ(paymentTotals(readListRows(yearlyPaymentsList(key), {})).sskd.toLongLong(), taken) << "J-SSKD";
        const ListRows records = readListRows(yearlyRecordsList(key), {});
        ASSERT_EQ(records.rowCount(), 1);
        EXPECT_EQ(whole(records.value(0, QStringLiteral("jumlah"))), taken) << "the record check's SKPDKB paid";
    }

    // the receivables: the report per SKPDKB year counts a term as taken
    // wherever it was paid, a counter slip at once, as the card, the book and
    // the letters read the plan
    QStringList termTaxpayers;
    for (const auto &t : kTerms)
        termTaxpayers << QString::number(made.value(QString::fromLatin1(t.label)).nopok);
    QMap<QString, qint64> reported, carded, expectedReported, expectedCarded;
    for (const auto &t : kTerms) {
        expectedReported[QString::fromLatin1(t.label)] = termTaken.value(QString::fromLatin1(t.label));
        expectedCarded[QString::fromLatin1(t.label)] = kSkpdkb / 2;
    }
    const auto byLabel = [&](QMap<QString, qint64> &sums, const char *field) {
        for (int row = 0; row < list->gridRows(); ++row)
            for (const auto &t : kTerms)
                if (window()->rows()->value(row, QStringLiteral("NOPOK")).toInt()
                    == made.value(QString::fromLatin1(t.label)).nopok)
                    sums[QString::fromLatin1(t.label)] += whole(
                        window()->rows()->value(row, QString::fromLatin1(field)));
    };
    openWindow(QStringLiteral("FormLaporanPiutangPajakperTHKB"));
    chooseKind(QStringLiteral("Pajak Hotel"));
    list->search();
    byLabel(reported, "ang1");
    EXPECT_EQ(line(reported), line(expectedReported)) << "the receivables report's first term";
    openWindow(QStringLiteral("FormCetakKartuPiutang"));
    chooseKind(QStringLiteral("Pajak Hotel"));
    setNumbers(termTaxpayers.join(QLatin1Char(',')));
    list->search();
    byLabel(carded, "Totalangsuran");
    EXPECT_EQ(line(carded), line(expectedCarded)) << "the receivables card's terms paid";
}
