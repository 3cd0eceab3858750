// Every kind of document paid at every station, whole and in parts, and
// validated by the bank: the books of receipts, the yearly checks and the
// receivables books each read the money the clerks took, under their own
// definitions, whichever station took it.
#include "paid_records_fixture.h"

#include "collection/collection_lists.h"
#include "corrections/correction_removals.h"
#include "db/server_clock.h"
#include "guarantees/guarantee_bank.h"
#include "guarantees/guarantee_counter.h"
#include "guarantees/guarantee_lists.h"
#include "guarantees/rental_counter.h"
#include "payments/cash_entries.h"
#include "payments/deposit_slip.h"
#include "payments/receipt_book.h"
#include "payments/slip_correction.h"
#include "reports/assessment_books_query.h"
#include "reports/bank_receipts.h"
#include "reports/book_filter.h"
#include "reports/control_book_query.h"
#include "reports/receipts_ledger_query.h"
#include "reports/subsidiary_ledger.h"
#include "reports/target_reports.h"
#include "reports/yearly_check_query.h"

#include <functional>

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
    {"SKPD at the rental bank",                      "sptht",  {{K::Skpd, Way::CounterRental}}},
    {"SKPD by transfer",                             "sptrm",  {{K::Skpd, Way::Transfer}}},
    {"SKPD by the administrator's transfer",         "sptht",  {{K::Skpd, Way::AdminTransfer}}},
    {"STPD at the bank",                             "sptht",  {{K::Stpd, Way::CounterValidated}}},
    {"STPD at the older bank",                       "sptpk",  {{K::Stpd, Way::CounterOlder}}},
    {"STPD at the rental bank",                      "sptrm",  {{K::Stpd, Way::CounterRental}}},
    {"STPD by transfer",                             "spthi",  {{K::Stpd, Way::Transfer}}},
    {"STPD, interest first at the bank, the rest by transfer", "sptrm", {{K::Stpd, Way::PenaltyOnly}, {K::Stpd, Way::Transfer}}},
    {"SPTPD at the rental bank, then the STPD's interest by transfer", "sptpk", {{K::Sptpd, Way::CounterRental}, {K::Stpd, Way::PenaltyOnlyTransfer}}},
    {"SKPDKB, its interest and penalty alone at the bank", "sptht", {{K::Skpdkb, Way::PenaltyOnly}}},
    {"SKPDKB, its interest and penalty alone by transfer", "sptrm", {{K::Skpdkb, Way::PenaltyOnlyTransfer}}},
    {"SKPDKB at the bank",                           "sptht",  {{K::Skpdkb, Way::CounterValidated}}},
    {"SKPDKB at the older bank",                     "sptpk",  {{K::Skpdkb, Way::CounterOlder}}},
    {"SKPDKB at the rental bank",                    "sptrm",  {{K::Skpdkb, Way::CounterRental}}},
    {"SKPDKB by transfer",                           "sptrm",  {{K::Skpdkb, Way::Transfer}}},
    {"SKPDKB by the administrator's transfer",       "spthi",  {{K::Skpdkb, Way::AdminTransfer}}},
    {"SKPDKB, interest by transfer, then the rest",  "sptrm",  {{K::Skpdkb, Way::PenaltyOnlyTransfer}, {K::Skpdkb, Way::Transfer}}},
    {"SKPDKB, penalty first at its own station",     "sptpk",  {{K::Skpdkb, Way::PenaltyOnlyStation}, {K::Skpdkb, Way::CounterValidated}}},
    {"SKPDKB, penalty first at the bank, the rest by the administrator", "sptht", {{K::Skpdkb, Way::PenaltyOnly}, {K::Skpdkb, Way::AdminTransfer}}},
    {"groundwater at the bank",                      "sptibt", {{K::Skpd, Way::CounterValidated}}},
    {"groundwater at the older bank",                "sptibt", {{K::Skpd, Way::CounterOlder}}},
    {"groundwater at the rental bank",               "sptibt", {{K::Skpd, Way::CounterRental}}},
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
    {"SPTPD at the counter, its slip removed",      "sptht",  {{K::Sptpd, Way::Counter}}, {}, {K::Sptpd}},
    {"STPD at the bank, its payment removed",       "sptrm",  {{K::Stpd, Way::CounterValidated}}, {}, {K::Stpd}},
    {"SKPD, penalty first at the bank, the rest by transfer, removed", "spthi", {{K::Skpd, Way::PenaltyOnly}, {K::Skpd, Way::Transfer}}, {}, {K::Skpd}},
    {"groundwater at the older bank, its payment removed", "sptibt", {{K::Skpd, Way::CounterOlder}}, {}, {K::Skpd}},
    {"billboard at the bank, its payment removed",  "sptre",  {{K::Skpd, Way::CounterValidated}}, {}, {K::Skpd}},
    {"billboard SKPDKB by transfer, cancelled",     "sptre",  {{K::Skpdkb, Way::Transfer}}, kBillboardSkpdkb, {K::Skpdkb}},
    {"SKPD at the counter and SKPDKB at the bank, the SKPD's slip removed", "sptrm", {{K::Skpd, Way::Counter}, {K::Skpdkb, Way::CounterValidated}}, {}, {K::Skpd}},
    {"SPTPD at the bank and SKPDKB at the counter, the SKPDKB cancelled", "spthi", {{K::Sptpd, Way::CounterValidated}, {K::Skpdkb, Way::Counter}}, {}, {K::Skpdkb}},
    {"SKPD and SKPDKB by transfer, the SKPDKB cancelled", "sptpk", {{K::Skpd, Way::Transfer}, {K::Skpdkb, Way::PenaltyOnlyTransfer}, {K::Skpdkb, Way::Transfer}}, {}, {K::Skpdkb}},
};

// The first term of an SKPDKB's plan of two, with its interest, and a late
// penalty where the clerk enters one.
const struct {
    const char *label;
    Way way;
    qint64 penalty = 0;
} kTerms[] = {
    {"term at the counter, not yet banked", Way::Counter},
    {"term at the bank",                    Way::CounterValidated},
    {"term at the older bank",              Way::CounterOlder},
    {"term by transfer",                    Way::Transfer},
    {"term with a late penalty at the bank", Way::CounterValidated, 35000},
    {"term with a late penalty by transfer", Way::Transfer, 35000},
};
// clang-format on
constexpr qint64 kTermInterest = 15000;

// Payments of a December record taken on the year's last day and booked
// on the first working day of the next: the books of December hold them,
// those of January nothing.
const QDate kLastDay(2024, 12, 31);
const QDate kBookedOn(2025, 1, 2);
const struct {
    const char *label;
    const char *table;
    PaymentKind kind;
    Way way; // Counter: its slip validated at the older bank on the day booked
} kYearEnd[] = {
    {"SPTPD at the counter, validated at the older bank", "sptht", PaymentKind::Sptpd, Way::Counter},
    {"SKPDKB at the counter, validated at the older bank", "sptrm", PaymentKind::Skpdkb, Way::Counter},
    {"SKPD by transfer", "spthi", PaymentKind::Skpd, Way::Transfer},
    {"SKPDKB by the administrator's transfer", "sptpk", PaymentKind::Skpdkb, Way::AdminTransfer},
};
const NamedValues kDecemberRecord{{"THP", 24},    {"BLP", 12},   {"THBSPT", 25}, {"BLBSPT", 1},  {"HRBSPT", 15},
                                  {"THSKP", 24},  {"BLSKP", 12}, {"HRSKP", 20},  {"THBSKP", 25}, {"BLBSKP", 1},
                                  {"HRBSKP", 10}, {"THKB", 24},  {"BLKB", 12},   {"HRKB", 5},    {"THBKB", 25},
                                  {"BLBKB", 1},   {"HRBKB", 10}, {"THSTP", 24},  {"BLSTP", 12},  {"HRSTP", 2}};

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

// A receipt the treasurer books by hand on a tax account, of a taxpayer of
// its own without any record: it is the kind's receipt like any other.
const struct {
    const char *label;
    const char *table; // its kind, for the books per kind
    int jen;
    bool typedAgain; // first typed wrong, then again over it ("HAPUS DATA SEBELUMNYA ?" answered yes)
} kOtherReceipts[] = {
    {"other receipt on a hotel account", "sptht", 1, false},
    {"other receipt on the groundwater heading, typed again", "sptibt", 0, true},
};
constexpr qint64 kOtherReceipt = 275500;

// A billboard's dismantling guarantee, taken at the counter and validated
// at the guarantee station: money of its own ledger, in none of the tax
// books; the billboard's tax stays unpaid.
const char *const kGuaranteeLabel = "guarantee of a billboard, at the guarantee station";
constexpr qint64 kGuarantee = 700000;

// The rent of a municipal site, taken at the rental counter and validated at
// the rental station: other revenue (PJK 4), in the books of receipts but in
// no book of the regional taxes.
const char *const kRentalLabel = "rent of a site, at the rental station";
constexpr qint64 kRent = 9000000;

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
    static const QHash<int, QString> names{{1, "hotel"},  {2, "restoran"}, {3, "hiburan"}, {4, "reklame"},
                                           {7, "parkir"}, {8, "abt"},      {23, "sewa"}};
    return names.value(ayt);
}
constexpr int kAssetRental = 23;
const QHash<int, QStringList> kRecapColumns{
    {1, {"pajakhotel", "bngdndhotel"}},         {2, {"pajakrestoran", "bngdndrestoranl"}},
    {3, {"pajakhiburan", "bngdndhiburan"}},     {4, {"pajakreklame", "bngdndreklame"}},
    {7, {"pajakparkir", "bngdndparkir"}},       {8, {"pajakabt", "bngdndabt"}},
    {kAssetRental, {"pajaksewa", "bngdndsewa"}}};

} // namespace

// Whether a case leaves the document of the kind paid: a payment of it that
// took its tax (not interest and penalty alone), not taken back.
bool leavesPaid(const Case &c, bool underpayment)
{
    const auto ofKind = [&](PaymentKind kind) { return (kind == PaymentKind::Skpdkb) == underpayment; };
    const bool taken = std::any_of(c.removed.begin(), c.removed.end(), ofKind);
    return !taken && std::any_of(c.steps.begin(), c.steps.end(), [&](const Step &step) {
        const bool alone = step.way == Way::PenaltyOnly || step.way == Way::PenaltyOnlyStation
                           || step.way == Way::PenaltyOnlyRental || step.way == Way::PenaltyOnlyTransfer;
        return ofKind(step.kind) && !alone;
    });
}

// The tax a record of the table is assessed by the fixture.
qint64 fixtureTax(const QString &table)
{
    return table == QLatin1String("sptibt") ? kGroundwater : table == QLatin1String("sptre") ? kBillboard : kTax;
}

// An amount of the case's record: its own figure, else the fixture's.
Decimal figureOf(const Case &c, const char *column, qint64 otherwise)
{
    for (const auto &[name, value] : c.figures)
        if (name == QLatin1String(column))
            return money(value);
    return Decimal(otherwise);
}

// The receipts of the year up to the month, over every account, as the
// report against the budget targets sums them.
std::string yearToMonth(int year, int month, TargetReport report = TargetReport::MonthlyAttachment,
                        const std::optional<LedgerAccount> &kind = {})
{
    Decimal sum;
    const ListRows rows = readListRows(targetReportRows(report, year, month, kind), {});
    for (int r = 0; r < rows.rowCount(); ++r)
        sum += money(rows.value(r, QStringLiteral("sd_bulanini")));
    return sum.toString().toStdString();
}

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
            atTheBank[label] += lastAtTheBank;
            taxInLedger[label] += lastTax;
            taxAtTheBank[label] += lastTaxAtTheBank;
            if (step.kind == PaymentKind::Skpdkb) {
                underpaymentInLedger[label] += lastTaken;
                underpaymentAtTheBank[label] += lastAtTheBank;
                underpaymentTaxInLedger[label] += lastTax;
                underpaymentTaxAtTheBank[label] += lastTaxAtTheBank;
            }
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
        // the ledger rows and their slips once the bank booked them, else the slips alone
        const RemovalButtons allowed = enablingRule(r.table, r.id);
        if (kind == PaymentKind::Skpdkb) {
            remove(allowed.underpaymentBankRows ? Removal::UnderpaymentBankRows : Removal::UnderpaymentSlips);
            remove(Removal::Underpayment);
            inLedger[label] -= underpaymentInLedger.value(label);
            atTheBank[label] -= underpaymentAtTheBank.value(label);
            taxInLedger[label] -= underpaymentTaxInLedger.value(label);
            taxAtTheBank[label] -= underpaymentTaxAtTheBank.value(label);
            underpaymentInLedger[label] = underpaymentAtTheBank[label] = underpaymentTaxInLedger[label] =
                underpaymentTaxAtTheBank[label] = Decimal();
            return;
        }
        remove(allowed.bankRows ? Removal::BankRows : Removal::Slips);
        inLedger[label] = underpaymentInLedger.value(label);
        atTheBank[label] = underpaymentAtTheBank.value(label);
        taxInLedger[label] = underpaymentTaxInLedger.value(label);
        taxAtTheBank[label] = underpaymentTaxAtTheBank.value(label);
    }

    void payTerm(const char *label, Way way, qint64 penalty)
    {
        SCOPED_TRACE(label);
        record(label, QStringLiteral("sptht"), nextTaxpayer(),
               {{"NOANG", 1}, {"THANG", 25}, {"BLANG", 5}, {"HRANG", 5}});
        halfPaidPlan(label, way, kTermInterest, penalty);
        atTheBank[QString::fromLatin1(label)] += lastAtTheBank;
        taxAtTheBank[QString::fromLatin1(label)] += lastTaxAtTheBank;
        if (way != Way::Counter) {
            inLedger[QString::fromLatin1(label)] += lastTaken;
            taxInLedger[QString::fromLatin1(label)] += lastTax;
        }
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
        // the teller validates both slips: the record's tax and the payment beside it
        atTheBank[QString::fromLatin1(label)] += Decimal(jen == 0 ? kGroundwater : kTax) + withoutAssessmentTaken;
        taxInLedger[QString::fromLatin1(label)] += Decimal(jen == 0 ? kGroundwater : kTax) + withoutAssessmentTaken;
        taxAtTheBank[QString::fromLatin1(label)] += Decimal(jen == 0 ? kGroundwater : kTax) + withoutAssessmentTaken;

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

    void bookOtherReceipt(const char *label, const QString &table, int jen, bool typedAgain)
    {
        SCOPED_TRACE(label);
        const int nopok = nextTaxpayer();
        Made m;
        m.table = table;
        m.nopok = nopok;
        made.insert(QString::fromLatin1(label), m);
        CashEntry entry;
        entry.kind = CashEntryKind::OtherReceipt;
        entry.day = kToday;
        entry.payer = nopok;
        entry.sequence = 1;
        AccountText parts;
        parts.pad = 1;
        parts.pjk = 1;
        parts.ayt = kindOf(table);
        parts.jen = jen;
        entry.account = findCashAccount(entry.kind, parts).value_or(QSqlRecord());
        ASSERT_FALSE(entry.account.isEmpty());
        entry.slipNumber = QStringLiteral("LAIN/%1").arg(nopok);
        if (typedAgain) {
            entry.amount = Decimal(kOtherReceipt * 10);
            saveCashEntry(entry, QStringLiteral("Bendahara Satu"), false);
        }
        entry.amount = Decimal(kOtherReceipt);
        saveCashEntry(entry, QStringLiteral("Bendahara Satu"), typedAgain);
        for (auto *sums : {&inLedger, &atTheBank, &taxInLedger, &taxAtTheBank})
            (*sums)[QString::fromLatin1(label)] += entry.amount;
    }

    void takeGuarantee()
    {
        SCOPED_TRACE(kGuaranteeLabel);
        billboard(kGuaranteeLabel, nextTaxpayer(), "T",
                  {{"NOJABONG", 1}, {"RPANG1", kGuarantee}, {"RPANG4", kGuarantee}});
        const Made r = made.value(QString::fromLatin1(kGuaranteeLabel));
        ASSERT_EQ(takeGuaranteeAtCounter(recordDb(), {r.id, kToday, QStringLiteral("JB/%1").arg(r.nopok),
                                                      QStringLiteral("Operator Satu"), QVariant()}),
                  CounterResult::Saved);
        QSqlQuery slip = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM jabpd"));
        ASSERT_TRUE(slip.next());
        ASSERT_TRUE(validateGuaranteeSlip(recordDb(), slip.value(0).toLongLong(), QStringLiteral("Teller Satu"),
                                          WaktuServer()));
    }

    void takeRent()
    {
        SCOPED_TRACE(kRentalLabel);
        record(kRentalLabel, QStringLiteral("sptaset"), nextTaxpayer(),
               {{"BLP", 0},
                {"KE", 1},
                {"KDRE", "T"},
                {"PJK", 4},
                {"AYT", kAssetRental},
                {"JEN", 0},
                {"THASET", 25},
                {"BLASET", 5},
                {"HRASET", 5},
                {"RPASET", kRent}});
        const Made r = made.value(QString::fromLatin1(kRentalLabel));
        ASSERT_EQ(takeRentAtCounter(recordDb(), {r.id, kToday, QStringLiteral("SW/%1").arg(r.nopok),
                                                 QStringLiteral("Operator Satu"), QVariant()}),
                  CounterResult::Saved);
        ASSERT_TRUE(validateRentalSlip(recordDb(), lastSlip(), QStringLiteral("Teller Sewa"), WaktuServer()));
        for (auto *sums : {&inLedger, &atTheBank, &taxInLedger})
            (*sums)[QString::fromLatin1(kRentalLabel)] += Decimal(kRent);
    }

    // Takes the year-end payments: the counter on the year's last day, its
    // slip validated on the day booked; a transfer of that day entered then.
    void payAtTheYearEnd()
    {
        signInTestOperator(); // the administrator's transfer asks for its right
        depositOn = kLastDay;
        for (const auto &y : kYearEnd) {
            SCOPED_TRACE(y.label);
            record(y.label, QString::fromLatin1(y.table), nextTaxpayer(), kDecemberRecord);
            const QString label = QString::fromLatin1(y.label);
            if (y.way != Way::Counter) {
                server_clock::pin(QDateTime(kBookedOn, QTime(9, 30)));
                enteredOn = kBookedOn;
                pay(y.label, y.kind, y.way);
                continue;
            }
            server_clock::pin(QDateTime(kLastDay, QTime(9, 30)));
            enteredOn = kLastDay;
            pay(y.label, y.kind, Way::Counter);
            server_clock::pin(QDateTime(kBookedOn, QTime(9, 30)));
            validate(lastSlip(), SlipValidation::Older);
            inLedger[label] += lastTaken;
            taxInLedger[label] += lastTax;
            taxAtTheBank[label] += lastTax;
            if (y.kind == PaymentKind::Skpdkb)
                underpaymentInLedger[label] += lastTaken;
        }
    }

    void payEverything()
    {
        signInTestOperator(); // the administrator's transfer and the corrections ask for its rights
        for (const Case &c : kCases)
            payCase(c);
        for (const auto &t : kTerms)
            payTerm(t.label, t.way, t.penalty);
        for (const auto &b : kBeside)
            payBeside(b.label, QString::fromLatin1(b.table), b.withoutAssessmentFirst, b.corrected);
        for (const auto &o : kOtherReceipts)
            bookOtherReceipt(o.label, QString::fromLatin1(o.table), o.jen, o.typedAgain);
        takeGuarantee();
        takeRent();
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
    static QMap<QString, Decimal> expectedPerLabel(const QHash<QString, Decimal> &amounts)
    {
        QMap<QString, Decimal> sums;
        for (auto it = amounts.begin(); it != amounts.end(); ++it)
            if (it.value() > Decimal())
                sums[it.key()] = it.value();
        return sums;
    }
    QMap<QString, Decimal> expectedPerLabel() const { return expectedPerLabel(inLedger); }
    // ... of the regional taxes, which the daily receipt books and the
    // regional realisation read: the asset rental left out
    QMap<QString, Decimal> expectedOfTheTaxes() const
    {
        QMap<QString, Decimal> sums = expectedPerLabel();
        sums.remove(QString::fromLatin1(kRentalLabel));
        return sums;
    }
    Decimal expectedTotal() const
    {
        Decimal total;
        for (const Decimal &amount : inLedger)
            total += amount;
        return total;
    }

    // Runs a book's bound statement; `take` reads each of its rows.
    static void eachRow(const BoundQuery &book, const std::function<void(const QSqlQuery &)> &take)
    {
        QSqlQuery q(recordDb());
        q.prepare(book.sql);
        for (const auto &[name, value] : book.params)
            q.bindValue(QLatin1Char(':') + name, value);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next())
            take(q);
    }

    // Per label, the receipts of the daily receipt book of every tax kind.
    QMap<QString, Decimal> receiptBook(const ReceiptBookDays &days) const
    {
        QMap<QString, Decimal> sums;
        for (const int kind : kRecapColumns.keys())
            eachRow(receiptBookRows(kind, days), [&](const QSqlQuery &q) {
                for (auto it = made.begin(); it != made.end(); ++it)
                    if (it->nopok == q.value(QStringLiteral("NOPOK")).toInt())
                        sums[it.key()] += money(q.value(QStringLiteral("RPSet")));
            });
        for (auto it = sums.begin(); it != sums.end();)
            it = it.value().isZero() ? sums.erase(it) : std::next(it);
        return sums;
    }

    // Per tax kind, the day's deposit slips of every account their window
    // lists: the tax slip of each kind's heading, and the penalty slips of
    // its interest and penalty accounts together; the asset rental, other
    // revenue, on its account's penalty slip.
    static QMap<QString, Decimal> depositSlips(const QDate &day)
    {
        QMap<QString, Decimal> sums;
        for (const SlipKind kind : {SlipKind::Tax, SlipKind::Penalty})
            for (const SlipAccount &account : slipAccounts(kind, day))
                eachRow(slipTotal(kind, account, day), [&](const QSqlQuery &q) {
                    const bool tax = kind == SlipKind::Tax;
                    // an interest or penalty account names its tax kind in JEN
                    const bool ofAKind = !tax && (account.ayt == 6 || account.ayt == 7);
                    const QString name = recapKind(ofAKind ? account.jen : account.ayt)
                                         + (tax ? QString() : QStringLiteral(" (penalty slip)"));
                    if (const Decimal total = money(q.value(QStringLiteral("setoran"))); !total.isZero())
                        sums[name] += total;
                });
        return sums;
    }
    // ... as the payments of the labels should make them: the tax a teller
    // booked, and every interest and penalty booked, whichever way.
    QMap<QString, Decimal> expectedDepositSlips() const
    {
        QMap<QString, Decimal> sums;
        for (auto it = made.begin(); it != made.end(); ++it) {
            const QString kind = recapKind(kindOf(it->table));
            if (kindOf(it->table) == kAssetRental) {
                sums[kind + QStringLiteral(" (penalty slip)")] += inLedger.value(it.key());
                continue;
            }
            if (const Decimal tax = taxAtTheBank.value(it.key()); !tax.isZero())
                sums[kind] += tax;
            const Decimal interestAndPenalty = inLedger.value(it.key()) - taxInLedger.value(it.key());
            if (!interestAndPenalty.isZero())
                sums[kind + QStringLiteral(" (penalty slip)")] += interestAndPenalty;
        }
        return sums;
    }

    // The tax the tellers booked on each kind, as the treasurer deposits it:
    // in whole rupiah, which is all her window takes.
    QMap<int, Decimal> tellersTaxPerKind() const
    {
        QMap<int, Decimal> sums;
        for (auto it = made.begin(); it != made.end(); ++it)
            if (const Decimal tax = taxAtTheBank.value(it.key()); !tax.isZero())
                sums[kindOf(it->table)] += tax;
        for (Decimal &sum : sums)
            sum = sum.rounded(0, Decimal::Rounding::Down);
        return sums;
    }

    // The treasurer deposits into the bank, on each kind's heading, the tax
    // the tellers booked on it that day, as her deposit window saves it; the
    // first she types wrong, and then again over it.
    void depositTheTellersTax()
    {
        bool typedWrong = false;
        const QMap<int, Decimal> perKind = tellersTaxPerKind();
        for (auto it = perKind.begin(); it != perKind.end(); ++it) {
            CashEntry deposit;
            deposit.kind = CashEntryKind::Deposit;
            deposit.day = kToday;
            deposit.sequence = 1;
            AccountText parts;
            parts.pad = 1;
            parts.pjk = 1;
            parts.ayt = it.key();
            deposit.account = findCashAccount(deposit.kind, parts).value_or(QSqlRecord());
            ASSERT_FALSE(deposit.account.isEmpty()) << it.key();
            deposit.slipNumber = QStringLiteral("STS/%1").arg(it.key());
            deposit.amount = it.value() + Decimal(1000);
            if (!typedWrong)
                saveCashEntry(deposit, QStringLiteral("Bendahara Satu"), false);
            deposit.amount = it.value();
            saveCashEntry(deposit, QStringLiteral("Bendahara Satu"), !typedWrong);
            typedWrong = true;
        }
    }

    int taxpayer = 9200;
};

INSTANTIATE_ON_ENGINES(BooksReadTheLedger);

TEST_P(BooksReadTheLedger, EveryBookReadsWhatWasTakenAtEveryStation)
{
    payEverything();
    ASSERT_FALSE(HasFatalFailure());
    // the treasurer's deposits are no receipts: no book of receipts reads them
    depositTheTellersTax();
    ASSERT_FALSE(HasFatalFailure());
    const Decimal total = expectedTotal();
    ASSERT_GT(total, Decimal());

    // the books of receipts of the month, row by row per taxpayer
    const ListRows cashBook = readListRows(cashBookQuery(25, 5, std::nullopt), {});
    EXPECT_EQ(line(perLabel(cashBook, "RPSet")), line(expectedPerLabel())) << "the general cash book";
    const ListRows receipts = readListRows(receiptsListQuery({25, 5, std::nullopt}), {});
    EXPECT_EQ(line(perLabel(receipts, "RPSet")), line(expectedPerLabel())) << "the list of receipts";

    // the daily receipt book of every kind, of the day and of the month
    for (const ReceiptBookDays &days : {ReceiptBookDays{kToday, kToday}, ReceiptBookDays{{2025, 5, 1}, {2025, 5, 31}}})
        EXPECT_EQ(line(receiptBook(days)), line(expectedOfTheTaxes())) << "the daily receipt book";

    // the bank's receipts of the day: what the tellers validated, at any station
    const ListRows bank = readListRows(bankReceiptRows(kToday, std::nullopt), {});
    EXPECT_EQ(line(perLabel(bank, "RPSET")), line(expectedPerLabel(atTheBank))) << "the bank's daily receipts";

    // the day's deposit slips: the tax the tellers booked on each kind, and
    // the interest and penalty however taken
    EXPECT_EQ(line(depositSlips(kToday)), line(expectedDepositSlips())) << "the daily deposit slips";

    // the treasurer's books of her deposits: the subsidiary ledger of each
    // kind, and the deposits per account of the day
    QMap<QString, Decimal> deposited, ledgered, ledgerHeader, depositsOfTheDay;
    const QMap<int, Decimal> perKind = tellersTaxPerKind();
    for (auto it = perKind.begin(); it != perKind.end(); ++it) {
        const QString kind = recapKind(it.key());
        deposited[kind] = it.value();
        const LedgerAccount account{kind, it.key(), 4, 1, 1};
        const ListRows rows = readListRows(subsidiaryLedgerRows(account, 25, 5), {});
        for (int r = 0; r < rows.rowCount(); ++r)
            ledgered[kind] += money(rows.value(r, QStringLiteral("RPSet")));
        for (const auto &[name, value] : subsidiaryLedgerHeader(account, 25, 5))
            if (name == QLatin1String("sd_bulanini"))
                ledgerHeader[kind] = money(value);
    }
    const ListRows deposits = readListRows(accountDayQuery(AccountDaySelection::Deposits, {25, 5, 5}), {});
    for (int r = 0; r < deposits.rowCount(); ++r)
        if (const Decimal value = money(deposits.value(r, QStringLiteral("HARI_INI"))); !value.isZero())
            depositsOfTheDay[recapKind(deposits.value(r, QStringLiteral("AYT")).toInt())] += value;
    EXPECT_EQ(line(ledgered), line(deposited)) << "the subsidiary ledger's rows";
    EXPECT_EQ(line(ledgerHeader), line(deposited)) << "the subsidiary ledger's sum up to the month";
    EXPECT_EQ(line(depositsOfTheDay), line(deposited)) << "the deposits into the bank per account";

    // the books of the month per account, and the daily recap per tax kind
    for (const AccountDaySelection selection :
         {AccountDaySelection::Receipts, AccountDaySelection::RegisteredReceipts}) {
        Decimal perAccount;
        const ListRows accounts = readListRows(accountDayQuery(selection, {25, 5, 5}), {});
        for (int r = 0; r < accounts.rowCount(); ++r)
            perAccount += money(accounts.value(r, QStringLiteral("SD_HARIINI")));
        EXPECT_EQ(perAccount.toString().toStdString(), total.toString().toStdString()) << "the receipts per account";
    }
    EXPECT_EQ(yearToMonth(25, 5), total.toString().toStdString()) << "the receipts against the targets";
    Decimal taxes;
    for (auto it = taxInLedger.begin(); it != taxInLedger.end(); ++it)
        if (it.key() != QLatin1String(kRentalLabel))
            taxes += it.value();
    EXPECT_EQ(yearToMonth(25, 5, TargetReport::Regional), taxes.toString().toStdString())
        << "the regional taxes against the targets";
    EXPECT_EQ(yearToMonth(25, 5, TargetReport::RegionalDetail), taxes.toString().toStdString())
        << "the regional taxes per sub-kind against the targets";
    QMap<QString, Decimal> perKindTargets, expectedPerKind;
    for (auto it = taxInLedger.begin(); it != taxInLedger.end(); ++it)
        if (!it.value().isZero())
            expectedPerKind[recapKind(kindOf(made.value(it.key()).table))] += it.value();
    for (const int kind : kRecapColumns.keys()) {
        const LedgerAccount account{{}, kind, 4, 1, kind == kAssetRental ? 4 : 1};
        if (const Decimal sum = Decimal::parse(
                                    QString::fromStdString(yearToMonth(25, 5, TargetReport::Percentage, account)))
                                    .value_or(Decimal());
            !sum.isZero())
            perKindTargets[recapKind(kind)] = sum;
    }
    EXPECT_EQ(line(perKindTargets), line(expectedPerKind)) << "the realisation of each kind against its targets";

    QMap<QString, Decimal> recap, expectedRecap;
    const ListRows recapRows = readListRows(dailyRecapQuery(25, 5), {});
    for (auto kind = kRecapColumns.begin(); kind != kRecapColumns.end(); ++kind)
        for (int r = 0; r < recapRows.rowCount(); ++r)
            for (int part = 0; part < 2; ++part)
                if (const Decimal value = money(recapRows.value(r, kind.value().at(part))); !value.isZero())
                    recap[recapKind(kind.key()) + (part ? QStringLiteral(" interest and penalty") : QString())] +=
                        value;
    for (auto it = inLedger.begin(); it != inLedger.end(); ++it) {
        const QString kind = recapKind(kindOf(made.value(it.key()).table));
        const Decimal tax = taxInLedger.value(it.key());
        if (tax > Decimal())
            expectedRecap[kind] += tax;
        if (it.value() > tax)
            expectedRecap[kind + QStringLiteral(" interest and penalty")] += it.value() - tax;
    }
    EXPECT_EQ(line(recap), line(expectedRecap)) << "the daily recap: tax, interest and penalty per tax kind";

    // the yearly checks: the tax rows of the record's own payment, and the
    // SKPDKB's money, its tax, interest and penalty rows
    for (const Case &c : kCases) {
        const Made r = made.value(QString::fromLatin1(c.label));
        SCOPED_TRACE(c.label);
        const Decimal taken = underpaymentInLedger.value(QString::fromLatin1(c.label));
        const Decimal ownTax = leavesPaid(c, false) ? figureOf(c, "PAJAK", fixtureTax(r.table)) : Decimal();
        const YearlyCheckKey key{r.table, kindOf(r.table), r.nopok, 25};
        for (const bool print : {false, true}) {
            SCOPED_TRACE(print ? "the print" : "the grid");
            const YearlyTotals totals = paymentTotals(
                readListRows(print ? yearlyPaymentsReport(key) : yearlyPaymentsList(key), {}));
            EXPECT_EQ(totals.sspd.rounded(2).toString().toStdString(), ownTax.toString().toStdString()) << "J-SSPD";
            EXPECT_EQ(totals.sskd.rounded(2).toString().toStdString(), taken.toString().toStdString()) << "J-SSKD";
            const ListRows records = readListRows(print ? yearlyRecordsReport(key) : yearlyRecordsList(key), {});
            ASSERT_EQ(records.rowCount(), 1);
            EXPECT_EQ(money(records.value(0, QStringLiteral("jumlah"))).toString().toStdString(),
                      taken.toString().toStdString())
                << "the record check's SKPDKB paid";
            EXPECT_EQ(recordTotals(records).sspd.rounded(2).toString().toStdString(), ownTax.toString().toStdString())
                << "the record check's own tax paid";
        }
    }

    // the assessment books: every record's assessed tax, whatever was paid
    // or taken back
    QMap<QString, Decimal> assessed, expectedAssessed;
    for (auto it = made.begin(); it != made.end(); ++it) {
        if (!it->id || it->table == QLatin1String("sptaset"))
            continue; // a receipt without a record, a rental without an assessment
        const auto c = std::find_if(std::begin(kCases), std::end(kCases),
                                    [&](const Case &each) { return QString::fromLatin1(each.label) == it.key(); });
        expectedAssessed[it.key()] = c != std::end(kCases) ? figureOf(*c, "RPSKP", fixtureTax(it->table))
                                                           : Decimal(fixtureTax(it->table));
    }
    for (const char *table : {"sptht", "sptrm", "spthi", "sptpk", "sptibt", "sptre"}) {
        const QString name = QString::fromLatin1(table);
        const QMap<QString, Decimal> found = perLabel(
            readListRows(assessedMonthsQuery(name, TaxKindHeading{name, kindOf(name), 4, 1, 1}, {}), {}),
            "jumlah_pembayaran");
        for (auto it = found.begin(); it != found.end(); ++it)
            assessed[it.key()] += it.value();
    }
    EXPECT_EQ(line(assessed), line(expectedAssessed)) << "the assessed months";

    // the guarantee ledger: the guarantees the teller validated, and only them
    QMap<QString, Decimal> expectedGuarantees;
    expectedGuarantees[QString::fromLatin1(kGuaranteeLabel)] = Decimal(kGuarantee);
    EXPECT_EQ(line(perLabel(readListRows(guaranteeLedgerSettings().query, {}), "RPSET")), line(expectedGuarantees))
        << "the guarantee ledger";

    // the realisation recap of the assessments: the day and number of the
    // payment of the records whose own tax was paid, and of no other
    QMap<QString, QString> realised, expectedRealised;
    for (const Case &c : kCases)
        if (leavesPaid(c, false))
            expectedRealised[QString::fromLatin1(c.label)] = QStringLiteral("25/5/5 paid");
    for (const char *table : {"sptht", "sptrm", "spthi", "sptpk", "sptibt", "sptre"}) {
        const QString name = QString::fromLatin1(table);
        const ListRows rows = readListRows(skpdRealisationQuery(name, TaxKindHeading{name, kindOf(name), 4, 1, 1}, {}),
                                           {});
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto value = [&](const char *field) { return rows.value(r, QString::fromLatin1(field)); };
            for (const Case &c : kCases)
                if (made.value(QString::fromLatin1(c.label)).nopok == value("NOPOK").toInt()
                    && (value("THSSP").toInt() > 0 || !value("NOSSP").toString().trimmed().isEmpty()))
                    realised[QString::fromLatin1(c.label)] = QStringLiteral("%1/%2/%3 %4")
                                                                 .arg(value("THSSP").toInt())
                                                                 .arg(value("BLSSP").toInt())
                                                                 .arg(value("HRSSP").toInt())
                                                                 .arg(value("NOSSP").toString().trimmed().isEmpty()
                                                                          ? QStringLiteral("no number")
                                                                          : QStringLiteral("paid"));
        }
    }
    const auto texts = [](const QMap<QString, QString> &m) {
        QStringList parts;
        for (auto it = m.begin(); it != m.end(); ++it)
            parts << it.key() + QStringLiteral(": ") + it.value();
        return parts.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(texts(realised), texts(expectedRealised)) << "the realisation recap's payment day";

    // the arrears: per taxpayer the assessed tax of each record whose own
    // tax nothing paid (the warning letters' list), and the advertising
    // records in arrears
    QMap<QString, Decimal> arrears, expectedArrears, advertisingArrears, expectedAdvertisingArrears;
    for (auto it = made.begin(); it != made.end(); ++it) {
        const Case *c = nullptr;
        for (const Case &each : kCases)
            if (QString::fromLatin1(each.label) == it.key())
                c = &each;
        const bool unpaid = it.key() == QLatin1String(kGuaranteeLabel)
                            || std::any_of(std::begin(kTerms), std::end(kTerms),
                                           [&](const auto &t) { return QString::fromLatin1(t.label) == it.key(); });
        if (!unpaid && (!c || leavesPaid(*c, false)))
            continue; // the records paid beside a payment without assessment too
        const Decimal assessed = c ? figureOf(*c, "RPSKP", fixtureTax(it->table)) : Decimal(fixtureTax(it->table));
        expectedArrears[it.key()] = assessed;
        if (it->table == QLatin1String("sptre"))
            expectedAdvertisingArrears[it.key()] = assessed;
    }
    for (const char *table : {"sptht", "sptrm", "spthi", "sptpk", "sptibt", "sptre"}) {
        const QMap<QString, Decimal> found = perLabel(
            readListRows(collection_lists::monthlyArrears(QString::fromLatin1(table)), {}), "jumlah_tunggakan");
        for (auto it = found.begin(); it != found.end(); ++it)
            arrears[it.key()] += it.value();
    }
    advertisingArrears = perLabel(readListRows(collection_lists::advertisingArrears(), {}), "RPSKP");
    EXPECT_EQ(line(arrears), line(expectedArrears)) << "the arrears per taxpayer";
    EXPECT_EQ(line(advertisingArrears), line(expectedAdvertisingArrears)) << "the advertising arrears";

    // the instalment book: the principal of each term paid, wherever
    QMap<QString, Decimal> termsBook, expectedTermsBook;
    for (const auto &t : kTerms)
        expectedTermsBook[QString::fromLatin1(t.label)] = Decimal(kSkpdkb / 2);
    termsBook = perLabel(
        readListRows(
            instalmentBookQuery(QStringLiteral("sptht"), TaxKindHeading{QStringLiteral("sptht"), 1, 4, 1, 1}, {}), {}),
        "jumlah_pembayaran");
    EXPECT_EQ(line(termsBook), line(expectedTermsBook)) << "the instalment book's terms paid";

    // ... and of a plan: the principal of the terms the ledger booked, in
    // the payments check's J-SSPD and the record check's plan paid
    for (const auto &t : kTerms) {
        SCOPED_TRACE(t.label);
        const Made r = made.value(QString::fromLatin1(t.label));
        const YearlyCheckKey key{r.table, kindOf(r.table), r.nopok, 25};
        const YearlyTotals payments = paymentTotals(readListRows(yearlyPaymentsList(key), {}));
        const YearlyTotals records = recordTotals(readListRows(yearlyRecordsList(key), {}));
        const std::string booked = (t.way == Way::Counter ? Decimal() : Decimal(kSkpdkb / 2)).toString().toStdString();
        EXPECT_EQ(payments.sspd.toString().toStdString(), booked) << "J-SSPD";
        EXPECT_EQ(payments.sskd.toString().toStdString(), Decimal().toString().toStdString()) << "J-SSKD";
        EXPECT_EQ(records.sskd.toString().toStdString(), booked) << "the record check's plan paid";
    }

    // the control books of the kinds: a record's assessed tax once its own
    // tax is paid, its SKPDKB once the ledger holds its payment, and the
    // SKPDKB list's paid part
    QMap<QString, Decimal> paidMonths, underpaymentBook, underpaymentList, expectedPaid, expectedUnderpayment;
    for (const Case &c : kCases) {
        const QString table = QString::fromLatin1(c.table);
        if (table == QLatin1String("sptibt") || table == QLatin1String("sptre"))
            continue;
        const QString label = QString::fromLatin1(c.label);
        if (leavesPaid(c, false))
            expectedPaid[label] = figureOf(c, "RPSKP", kTax);
        if (leavesPaid(c, true))
            expectedUnderpayment[label] = figureOf(c, "RPKB", kSkpdkb);
    }
    for (const auto &b : kBeside)
        if (QLatin1String(b.table) != QLatin1String("sptibt"))
            expectedPaid[QString::fromLatin1(b.label)] = Decimal(kTax);
    for (const char *table : {"sptht", "sptrm", "spthi", "sptpk"}) {
        const QString name = QString::fromLatin1(table);
        const TaxKindHeading heading{name, kindOf(name), 4, 1, 1};
        const auto add = [&](QMap<QString, Decimal> &sums, const ListQuery &query, const char *field) {
            const QMap<QString, Decimal> found = perLabel(readListRows(query, {}), field);
            for (auto it = found.begin(); it != found.end(); ++it)
                sums[it.key()] += it.value();
        };
        add(paidMonths, paidMonthsQuery(name, heading, ListFilter{}), "jumlah_pembayaran");
        add(underpaymentBook, underpaymentBookQuery(name, heading, {}), "jumlah_pembayaran");
        add(underpaymentList, underpaymentListQuery(name, heading, {}), "TERBAYARKAN");
    }
    EXPECT_EQ(line(paidMonths), line(expectedPaid)) << "the paid months";
    EXPECT_EQ(line(underpaymentBook), line(expectedUnderpayment)) << "the SKPDKB book";
    EXPECT_EQ(line(underpaymentList), line(expectedUnderpayment)) << "the SKPDKB list's paid part";

    // the advertising control list: a billboard's own tax rows, never its SKPDKB's
    QMap<QString, Decimal> expectedAdvertising;
    for (const Case &c : kCases)
        if (QLatin1String(c.table) == QLatin1String("sptre") && leavesPaid(c, false))
            expectedAdvertising[QString::fromLatin1(c.label)] = Decimal(kBillboard);
    EXPECT_EQ(line(perLabel(readListRows(advertisingListQuery(ListFilter{}), {}), "RPSET")), line(expectedAdvertising))
        << "the advertising control list";

    // the receivables book: per taxpayer, the SKPDKB still owed and the
    // unpaid terms of a plan (the cards' and the report's terms below)
    QMap<QString, Decimal> receivable, expectedReceivable;
    for (const Case &c : kCases) {
        const QString table = QString::fromLatin1(c.table);
        const bool cancelled = c.removed.contains(PaymentKind::Skpdkb);
        if (table != QLatin1String("sptibt") && table != QLatin1String("sptre") && !cancelled && !leavesPaid(c, true))
            expectedReceivable[QString::fromLatin1(c.label)] = figureOf(c, "RPKB", kSkpdkb);
    }
    for (const auto &t : kTerms) // the second term, with its interest
        expectedReceivable[QString::fromLatin1(t.label)] = Decimal(kSkpdkb / 2 + kTermInterest);
    for (const auto &b : kBeside)
        if (QLatin1String(b.table) != QLatin1String("sptibt"))
            expectedReceivable[QString::fromLatin1(b.label)] = Decimal(kSkpdkb);
    for (const char *kind : {"Pajak Hotel", "Pajak Restoran", "Pajak Hiburan", "Pajak Parkir"}) {
        openWindow(QStringLiteral("FormCetakBukuPiutangSKPDAdanSKPDKB"));
        chooseText("lookpajak2", QString::fromLatin1(kind));
        setYear("date1", 2025);
        list->search();
        for (int row = 0; row < list->gridRows(); ++row)
            for (auto it = made.begin(); it != made.end(); ++it)
                if (it->nopok == window()->rows()->value(row, QStringLiteral("NOPOK")).toInt())
                    receivable[it.key()] += money(window()->rows()->value(row, QStringLiteral("Total")));
    }
    EXPECT_EQ(line(receivable), line(expectedReceivable)) << "the receivables book";

    // the lists of the SKPDKBs owed, of every kind: the arrears letters'
    // (none under a plan) and the receivables report's (a plan while its
    // terms have not reached the total), each at its whole total
    const auto listed = [&](const char *name, const char *field) {
        QMap<QString, Decimal> sums;
        for (const char *kind : {"Pajak Hotel", "Pajak Restoran", "Pajak Hiburan", "Pajak Parkir"}) {
            openWindow(QString::fromLatin1(name));
            chooseKind(QString::fromLatin1(kind));
            list->search();
            for (int row = 0; row < list->gridRows(); ++row)
                for (auto it = made.begin(); it != made.end(); ++it)
                    if (it->nopok == window()->rows()->value(row, QStringLiteral("NOPOK")).toInt())
                        sums[it.key()] += money(window()->rows()->value(row, QString::fromLatin1(field)));
        }
        return sums;
    };
    QMap<QString, Decimal> owedWithoutPlan = expectedReceivable, owedOrPlanOpen = expectedReceivable;
    for (const auto &t : kTerms) {
        owedWithoutPlan.remove(QString::fromLatin1(t.label));
        owedOrPlanOpen[QString::fromLatin1(t.label)] = Decimal(kSkpdkb);
    }
    EXPECT_EQ(line(listed("FormCetakDaftarSKPDKB", "RPKB")), line(owedWithoutPlan)) << "the SKPDKB arrears letters";
    EXPECT_EQ(line(listed("FormLaporanPiutangPajakperTHKB", "total")), line(owedOrPlanOpen))
        << "the receivables report";

    // the receivables: the report per SKPDKB year counts a term's principal
    // as taken wherever it was paid, a counter slip at once, as the card, the
    // book and the letters read the plan; the interest and penalty taken with
    // it are no principal
    QStringList termTaxpayers;
    for (const auto &t : kTerms)
        termTaxpayers << QString::number(made.value(QString::fromLatin1(t.label)).nopok);
    QMap<QString, Decimal> reported, carded, expectedReported, expectedCarded;
    for (const auto &t : kTerms) {
        expectedReported[QString::fromLatin1(t.label)] = Decimal(kSkpdkb / 2);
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
    QMap<QString, Decimal> remaining;
    byLabel(remaining, "sisangasur");
    EXPECT_EQ(line(remaining), line(expectedCarded)) << "the receivables card's terms left: the second's principal";
}

TEST_P(BooksReadTheLedger, APaymentOfTheYearsLastDayIsBookedInItsMonthWhateverDayItWasEntered)
{
    payAtTheYearEnd();
    ASSERT_FALSE(HasFatalFailure());
    const Decimal total = expectedTotal();
    ASSERT_GT(total, Decimal());

    EXPECT_EQ(line(perLabel(readListRows(cashBookQuery(24, 12, std::nullopt), {}), "RPSet")), line(expectedPerLabel()))
        << "the general cash book of December";
    EXPECT_EQ(line(perLabel(readListRows(cashBookQuery(24, 12, 31), {}), "RPSet")), line(expectedPerLabel()))
        << "the general cash book of the year's last day";
    EXPECT_EQ(line(perLabel(readListRows(receiptsListQuery({24, 12, std::nullopt}), {}), "RPSet")),
              line(expectedPerLabel()))
        << "the list of receipts of December";
    EXPECT_EQ(readListRows(cashBookQuery(25, 1, std::nullopt), {}).rowCount(), 0) << "the cash book of January";
    EXPECT_EQ(readListRows(receiptsListQuery({25, std::nullopt, std::nullopt}), {}).rowCount(), 0)
        << "the list of receipts of the new year";

    const auto perAccount = [](const LedgerDay &day) {
        Decimal sum;
        const ListRows rows = readListRows(accountDayQuery(AccountDaySelection::Receipts, day), {});
        for (int r = 0; r < rows.rowCount(); ++r)
            sum += money(rows.value(r, QStringLiteral("SD_HARIINI")));
        return sum.toString().toStdString();
    };
    EXPECT_EQ(line(receiptBook({kLastDay, kLastDay})), line(expectedPerLabel())) << "the receipt book of 31/12";
    EXPECT_EQ(line(receiptBook({kBookedOn, kBookedOn})), line(QMap<QString, Decimal>())) << "the receipt book of 2/1";
    EXPECT_EQ(yearToMonth(24, 12), total.toString().toStdString()) << "the receipts of 2024 against the targets";
    EXPECT_EQ(yearToMonth(25, 1), Decimal().toString().toStdString()) << "the receipts of 2025 against the targets";
    EXPECT_EQ(perAccount({24, 12, 31}), total.toString().toStdString()) << "the receipts per account of 31/12";
    EXPECT_EQ(perAccount({25, 1, 2}), Decimal().toString().toStdString()) << "the receipts per account of 2/1";

    const auto recapSum = [](int year, int month) {
        Decimal sum;
        const ListRows rows = readListRows(dailyRecapQuery(year, month), {});
        for (const QStringList &columns : kRecapColumns)
            for (int r = 0; r < rows.rowCount(); ++r)
                for (const QString &column : columns)
                    sum += money(rows.value(r, column));
        return sum.toString().toStdString();
    };
    EXPECT_EQ(recapSum(24, 12), total.toString().toStdString()) << "the daily recap of December";
    EXPECT_EQ(recapSum(25, 1), Decimal().toString().toStdString()) << "the daily recap of January";
    EXPECT_EQ(line(depositSlips(kLastDay)), line(expectedDepositSlips())) << "the deposit slips of 31/12";
    EXPECT_EQ(line(depositSlips(kBookedOn)), line(QMap<QString, Decimal>())) << "the deposit slips of 2/1";

    // the yearly check of the period's year: the tax paid on the returns and
    // assessments, and the SKPDKB's money
    for (const auto &y : kYearEnd) {
        SCOPED_TRACE(y.label);
        const Made r = made.value(QString::fromLatin1(y.label));
        const YearlyTotals totals = paymentTotals(
            readListRows(yearlyPaymentsList({r.table, kindOf(r.table), r.nopok, 24}), {}));
        const bool underpayment = y.kind == PaymentKind::Skpdkb;
        EXPECT_EQ(totals.sspd.toString().toStdString(),
                  (underpayment ? Decimal() : Decimal(kTax)).toString().toStdString());
        EXPECT_EQ(totals.sskd.toString().toStdString(),
                  underpaymentInLedger.value(QString::fromLatin1(y.label)).toString().toStdString());
    }
}
