// Every kind of document paid at every station, whole and in parts, and
// validated by the bank: the books of receipts, the yearly checks and the
// receivables books each read the money the clerks took, under their own
// definitions, whichever station took it.
#include "paid_records_fixture.h"

#include "corrections/correction_removals.h"
#include "payments/cash_entries.h"
#include "payments/slip_correction.h"
#include "reports/receipts_ledger_query.h"
#include "reports/yearly_check_query.h"

namespace {

// One payment of a record: the document and how it is taken.
struct Step {
    PaymentKind kind;
    Way way;
};

// A record of a taxpayer of its own (March 2025), paid step by step; the
// corrections may then take payments back.
struct Case {
    const char *label;
    const char *table; // "sptre": a permanent billboard, paid as advertising
    QList<Step> steps;
    NamedValues figures = {};        // the record's amounts, where they differ
    QList<PaymentKind> removed = {}; // payments the corrections take back afterwards
};

using K = PaymentKind;

// Ten figures with rupiah fractions, as older records may hold them: the
// stations that compute what is due take them, a transfer, whose tax the
// clerk types in whole rupiah, takes ten figures without them.
const NamedValues kLargeTax{{"PAJAK", "1234567890.55"}, {"RPSKP", "1234567890.55"}, {"BUSPT", "24691.35"}};
const NamedValues kLargeWholeTax{{"PAJAK", "9876543210"}, {"RPSKP", "9876543210"}, {"BUSPT", "197531"}};
const NamedValues kLargeSkpdkb{
    {"PAJAKP", "2345678901.45"}, {"RPKB", "2345678901.45"}, {"BUKB", "46913.57"}, {"NAKB", "117283.99"}};
const NamedValues kBillboardSkpdkb{{"PAJAKP", 600000}, {"RPKB", 600000}, {"BUKB", 12000}};

// clang-format off
const QList<Case> kCases = {
    {"SPTPD at the bank",                            "sptht",  {{K::Sptpd, Way::CounterValidated}}},
    {"SPTPD at the older bank",                      "sptrm",  {{K::Sptpd, Way::CounterOlder}}},
    {"SPTPD at the rental bank",                     "spthi",  {{K::Sptpd, Way::CounterRental}}},
    {"SPTPD by transfer",                            "sptpk",  {{K::Sptpd, Way::Transfer}}},
    {"SKPD, penalty first at its own station",       "sptht",  {{K::Skpd, Way::PenaltyOnlyStation}, {K::Skpd, Way::CounterValidated}}},
    {"SKPD, penalty first, the rest at the older bank", "spthi", {{K::Skpd, Way::PenaltyOnly}, {K::Skpd, Way::CounterOlder}}},
    {"SKPD, penalty first at the rental bank, the rest at the bank", "sptrm", {{K::Skpd, Way::PenaltyOnlyRental}, {K::Skpd, Way::CounterValidated}}},
    {"SKPDKB, penalty first at the rental bank, the rest at the older bank", "spthi", {{K::Skpdkb, Way::PenaltyOnlyRental}, {K::Skpdkb, Way::CounterOlder}}},
    {"SKPDKB, interest by transfer, the rest at the rental bank", "sptpk", {{K::Skpdkb, Way::PenaltyOnlyTransfer}, {K::Skpdkb, Way::CounterRental}}},
    {"SKPD by transfer",                             "sptrm",  {{K::Skpd, Way::Transfer}}},
    {"SKPD by the administrator's transfer",         "sptht",  {{K::Skpd, Way::AdminTransfer}}},
    {"STPD at the bank",                             "sptht",  {{K::Stpd, Way::CounterValidated}}},
    {"STPD by transfer",                             "spthi",  {{K::Stpd, Way::Transfer}}},
    {"SKPDKB at the bank",                           "sptht",  {{K::Skpdkb, Way::CounterValidated}}},
    {"SKPDKB at the older bank",                     "sptpk",  {{K::Skpdkb, Way::CounterOlder}}},
    {"SKPDKB at the rental bank",                    "sptrm",  {{K::Skpdkb, Way::CounterRental}}},
    {"SKPDKB by transfer",                           "sptrm",  {{K::Skpdkb, Way::Transfer}}},
    {"SKPDKB by the administrator's transfer",       "spthi",  {{K::Skpdkb, Way::AdminTransfer}}},
    {"SKPDKB, interest by transfer, then the rest",  "sptrm",  {{K::Skpdkb, Way::PenaltyOnlyTransfer}, {K::Skpdkb, Way::Transfer}}},
    {"SKPDKB, penalty first at its own station",     "sptpk",  {{K::Skpdkb, Way::PenaltyOnlyStation}, {K::Skpdkb, Way::CounterValidated}}},
    {"SKPDKB, penalty first at the bank, the rest by the administrator", "sptht", {{K::Skpdkb, Way::PenaltyOnly}, {K::Skpdkb, Way::AdminTransfer}}},
    {"groundwater at the bank",                      "sptibt", {{K::Skpd, Way::CounterValidated}}},
    {"groundwater by transfer",                      "sptibt", {{K::Skpd, Way::Transfer}}},
    {"billboard at the bank",                        "sptre",  {{K::Skpd, Way::CounterValidated}}},
    {"billboard at the older bank",                  "sptre",  {{K::Skpd, Way::CounterOlder}}},
    {"billboard at the rental bank",                 "sptre",  {{K::Skpd, Way::CounterRental}}},
    {"billboard by transfer",                        "sptre",  {{K::Skpd, Way::Transfer}}},
    {"billboard SKPDKB at the bank",                 "sptre",  {{K::Skpdkb, Way::CounterValidated}}, kBillboardSkpdkb},
    {"billboard SKPDKB at the older bank",           "sptre",  {{K::Skpdkb, Way::CounterOlder}}, kBillboardSkpdkb},
    {"billboard SKPDKB at the rental bank",          "sptre",  {{K::Skpdkb, Way::CounterRental}}, kBillboardSkpdkb},
    {"billboard SKPDKB by transfer",                 "sptre",  {{K::Skpdkb, Way::Transfer}}, kBillboardSkpdkb},
    {"large SKPD with sen, penalty first, the rest at the bank", "sptht", {{K::Skpd, Way::PenaltyOnly}, {K::Skpd, Way::CounterValidated}}, kLargeTax},
    {"large SKPD with sen, penalty at its own station, the rest at the older bank", "sptrm", {{K::Skpd, Way::PenaltyOnlyStation}, {K::Skpd, Way::CounterOlder}}, kLargeTax},
    {"large SKPD by the administrator's transfer",   "spthi",  {{K::Skpd, Way::AdminTransfer}}, kLargeWholeTax},
    {"large SKPD, penalty first, the rest by transfer", "sptpk", {{K::Skpd, Way::PenaltyOnly}, {K::Skpd, Way::Transfer}}, kLargeWholeTax},
    {"large SKPDKB with sen, interest by transfer, the rest at the older bank", "spthi", {{K::Skpdkb, Way::PenaltyOnlyTransfer}, {K::Skpdkb, Way::CounterOlder}}, kLargeSkpdkb},
    {"large SKPDKB with sen, penalty at its own station, the rest at the rental bank", "sptpk", {{K::Skpdkb, Way::PenaltyOnlyStation}, {K::Skpdkb, Way::CounterRental}}, kLargeSkpdkb},
    {"SPTPD and SKPDKB at the bank, the SPTPD removed", "sptht", {{K::Sptpd, Way::CounterValidated}, {K::Skpdkb, Way::CounterValidated}}, {}, {K::Sptpd}},
    {"SKPD and SKPDKB by transfer, the SKPD removed", "sptrm", {{K::Skpd, Way::Transfer}, {K::Skpdkb, Way::Transfer}}, {}, {K::Skpd}},
    {"SPTPD and SKPDKB at the bank, the SKPDKB cancelled", "spthi", {{K::Sptpd, Way::CounterValidated}, {K::Skpdkb, Way::CounterValidated}}, {}, {K::Skpdkb}},
    {"SKPD and SKPDKB by transfer, the SKPDKB cancelled", "sptpk", {{K::Skpd, Way::Transfer}, {K::Skpdkb, Way::PenaltyOnlyTransfer}, {K::Skpdkb, Way::Transfer}}, {}, {K::Skpdkb}},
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
// A slip without assessment may be corrected by the administrator before the
// teller sees it: its amount.
const struct {
    const char *label;
    const char *table;
    bool withoutAssessmentFirst; // its slip is written before the record's
    const char *corrected;       // the amount the administrator corrects it to; null: none
} kBeside[] = {
    {"payment without assessment beside a daily hotel record", "sptht", false, nullptr},
    {"payment without assessment beside a daily entertainment record", "spthi", true, nullptr},
    {"payment without assessment beside a daily groundwater record", "sptibt", false, nullptr},
    {"payment without assessment corrected beside a daily restaurant record", "sptrm", true, "275000"},
};
constexpr qint64 kWithoutAssessment = 350000;

const NamedValues kGroundwaterRecord{{"JEN", 0},           {"PAJAK", kGroundwater}, {"RPSKP", kGroundwater},
                                     {"NOKB", QVariant()}, {"RPKB", QVariant()},    {"PAJAKP", QVariant()}};

std::string line(const QMap<QString, Decimal> &sums)
{
    QStringList parts;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        parts << QStringLiteral("%1: %2").arg(it.key(), it.value().toString());
    return parts.join(QStringLiteral(" | ")).toStdString();
}

// An amount as a book gives it, to the sen: the engines hand a NUMERIC back
// as a text, an integer or a double.
Decimal money(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal()).rounded(2);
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
        const QString label = QString::fromLatin1(c.label);
        const bool advertising = table == QLatin1String("sptre");
        if (advertising) {
            billboard(c.label, nextTaxpayer(), "T", c.figures);
        } else {
            NamedValues figures = table == QLatin1String("sptibt") ? kGroundwaterRecord : NamedValues{};
            overrideValues(figures, c.figures);
            record(c.label, table, nextTaxpayer(), figures);
        }
        for (const Step &step : c.steps) {
            if (!advertising) {
                pay(c.label, step.kind, step.way);
                continue;
            }
            payBillboard(c.label, step.way, step.kind);
            inLedger[label] += lastTaken;
            if (step.kind == PaymentKind::Skpdkb)
                underpaymentInLedger[label] += lastTaken;
        }
        for (const PaymentKind kind : c.removed)
            takeBack(label, kind);
    }

    // The corrections take the payment of the kind back: an SKPDKB's ledger
    // rows and slips, and then the SKPDKB itself; the record's own payment's
    // ledger rows and slips. What the ledger holds of the other stays.
    void takeBack(const QString &label, PaymentKind kind)
    {
        const Made r = made.value(label);
        const auto remove = [&](Removal removal) {
            const RemovalResult result = removeFromRecord(removal, r.table, r.id, QStringLiteral("Super Admin"));
            ASSERT_EQ(result.outcome, RemovalResult::Outcome::Removed) << result.message.toStdString();
        };
        if (kind == PaymentKind::Skpdkb) {
            remove(Removal::UnderpaymentBankRows);
            remove(Removal::Underpayment);
            inLedger[label] -= underpaymentInLedger.value(label);
            underpaymentInLedger[label] = Decimal();
            return;
        }
        remove(Removal::BankRows);
        inLedger[label] = underpaymentInLedger.value(label);
    }

    void payTerm(const char *label, Way way)
    {
        SCOPED_TRACE(label);
        record(label, QStringLiteral("sptht"), nextTaxpayer(),
               {{"NOANG", 1}, {"THANG", 25}, {"BLANG", 5}, {"HRANG", 5}});
        halfPaidPlan(label, way, kTermInterest);
        termTaken[QString::fromLatin1(label)] = lastTaken;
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

    void payBeside(const char *label, const QString &table, bool withoutAssessmentFirst, const char *corrected)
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
        Decimal withoutAssessmentTaken(kWithoutAssessment);
        if (corrected) {
            const auto slip = findSlipToCorrect(nopok, kToday, 1);
            ASSERT_TRUE(slip.has_value());
            SlipCorrection c;
            c.slip = *slip;
            c.day = kToday;
            c.sequence = 1;
            c.taxpayer = entry.taxpayer;
            c.account = entry.account;
            c.slipNumber = entry.slipNumber;
            c.amount = Decimal::parse(QString::fromLatin1(corrected)).value_or(Decimal());
            saveSlipCorrection(c, QStringLiteral("Super Admin"));
            withoutAssessmentTaken = c.amount;
        }
        inLedger[QString::fromLatin1(label)] += lastTaken + withoutAssessmentTaken;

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
        signInTestOperator(); // the administrator's transfer and the corrections ask for its rights
        for (const Case &c : kCases)
            payCase(c);
        for (const auto &t : kTerms)
            payTerm(t.label, t.way);
        for (const auto &b : kBeside)
            payBeside(b.label, QString::fromLatin1(b.table), b.withoutAssessmentFirst, b.corrected);
    }

    // Per label, what the ledger holds of the taxpayer's money, as `field`
    // of a book's rows sums it per taxpayer.
    QMap<QString, Decimal> perLabel(const ListRows &rows, const char *field) const
    {
        QMap<QString, Decimal> sums;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const int nopok = rows.value(r, QStringLiteral("NOPOK")).toInt();
            const Decimal value = money(rows.value(r, QString::fromLatin1(field)));
            for (auto it = made.begin(); it != made.end(); ++it)
                if (it->nopok == nopok && !value.isZero())
                    sums[it.key()] += value;
        }
        return sums;
    }
    QMap<QString, Decimal> expectedPerLabel() const
    {
        QMap<QString, Decimal> sums;
        for (auto it = inLedger.begin(); it != inLedger.end(); ++it)
            if (it.value() > Decimal())
                sums[it.key()] = it.value();
        return sums;
    }
    Decimal expectedTotal() const
    {
        Decimal total;
        for (const Decimal &amount : inLedger)
            total += amount;
        return total;
    }

    int taxpayer = 9200;
    QHash<QString, Decimal> termTaken; // what the first term's payment took
};

INSTANTIATE_ON_ENGINES(BooksReadTheLedger);

TEST_P(BooksReadTheLedger, EveryBookReadsWhatWasTakenAtEveryStation)
{
    payEverything();
    ASSERT_FALSE(HasFatalFailure());
    const Decimal total = expectedTotal();
    ASSERT_GT(total, Decimal());

    // the books of receipts of the month, row by row per taxpayer
    const ListRows cashBook = readListRows(cashBookQuery(25, 5, std::nullopt), {});
    EXPECT_EQ(line(perLabel(cashBook, "RPSet")), line(expectedPerLabel())) << "the general cash book";
    const ListRows receipts = readListRows(receiptsListQuery({25, 5, std::nullopt}), {});
    EXPECT_EQ(line(perLabel(receipts, "RPSet")), line(expectedPerLabel())) << "the list of receipts";

    // the books of the month per account, and the daily recap per tax kind
    for (const AccountDaySelection selection :
         {AccountDaySelection::Receipts, AccountDaySelection::RegisteredReceipts}) {
        Decimal perAccount;
        const ListRows accounts = readListRows(accountDayQuery(selection, {25, 5, 5}), {});
        for (int r = 0; r < accounts.rowCount(); ++r)
            perAccount += money(accounts.value(r, QStringLiteral("SD_HARIINI")));
        EXPECT_EQ(perAccount.toString().toStdString(), total.toString().toStdString()) << "the receipts per account";
    }

    QMap<QString, Decimal> recap, expectedRecap;
    const ListRows recapRows = readListRows(dailyRecapQuery(25, 5), {});
    for (auto kind = kRecapColumns.begin(); kind != kRecapColumns.end(); ++kind)
        for (int r = 0; r < recapRows.rowCount(); ++r)
            for (const QString &column : kind.value())
                if (const Decimal value = money(recapRows.value(r, column)); !value.isZero())
                    recap[recapKind(kind.key())] += value;
    for (auto it = inLedger.begin(); it != inLedger.end(); ++it)
        if (it.value() > Decimal())
            expectedRecap[recapKind(kindOf(made.value(it.key()).table))] += it.value();
    EXPECT_EQ(line(recap), line(expectedRecap)) << "the daily recap: tax, interest and penalty per tax kind";

    // the yearly checks: an SKPDKB's money, its tax, interest and penalty rows
    for (const Case &c : kCases) {
        const Made r = made.value(QString::fromLatin1(c.label));
        if (!underpaymentInLedger.contains(QString::fromLatin1(c.label)))
            continue;
        SCOPED_TRACE(c.label);
        const Decimal taken = underpaymentInLedger.value(QString::fromLatin1(c.label));
        const YearlyCheckKey key{r.table, kindOf(r.table), r.nopok, 25};
        EXPECT_EQ(paymentTotals(readListRows(yearlyPaymentsList(key), {})).sskd.rounded(2).toString().toStdString(),
                  taken.toString().toStdString())
            << "J-SSKD";
        const ListRows records = readListRows(yearlyRecordsList(key), {});
        ASSERT_EQ(records.rowCount(), 1);
        EXPECT_EQ(money(records.value(0, QStringLiteral("jumlah"))).toString().toStdString(),
                  taken.toString().toStdString())
            << "the record check's SKPDKB paid";
    }

    // the receivables: the report per SKPDKB year counts a term as taken
    // wherever it was paid, a counter slip at once, as the card, the book and
    // the letters read the plan
    QStringList termTaxpayers;
    for (const auto &t : kTerms)
        termTaxpayers << QString::number(made.value(QString::fromLatin1(t.label)).nopok);
    QMap<QString, Decimal> reported, carded, expectedReported, expectedCarded;
    for (const auto &t : kTerms) {
        expectedReported[QString::fromLatin1(t.label)] = termTaken.value(QString::fromLatin1(t.label));
        expectedCarded[QString::fromLatin1(t.label)] = Decimal(kSkpdkb / 2);
    }
    const auto byLabel = [&](QMap<QString, Decimal> &sums, const char *field) {
        for (int row = 0; row < list->gridRows(); ++row)
            for (const auto &t : kTerms)
                if (window()->rows()->value(row, QStringLiteral("NOPOK")).toInt()
                    == made.value(QString::fromLatin1(t.label)).nopok)
                    sums[QString::fromLatin1(t.label)] += money(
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
