// Records in every state of their money, made by the program's own payment,
// bank and instalment saves, read by every list, letter and book: the lists
// show exactly what is still owed, and the books count each payment the
// ledger holds once, on the record it belongs to (its tax, location and
// advertising kind).
#include "paid_records_fixture.h"

#include "reports/assessment_books_query.h"
#include "reports/book_filter.h"
#include "reports/control_book_query.h"
#include "reports/yearly_check_query.h"

#include <functional>

namespace {

// What every reader must make of one record.
struct Expected {
    const char *record;
    bool ownPaid;                                // its own tax paid (a counter slip counts at once)
    bool skpdkbOwed;                             // its SKPDKB still owed
    bool planOpen;                               // its instalment plan still has unpaid terms
    qint64 ownBooked, skpdkbBooked, termsBooked; // the tax rows the ledger holds
    qint64 receivable;                           // what the receivables book counts for it
};

// A list or a table of sums as one readable line.
std::string line(const QStringList &names)
{
    return names.join(QStringLiteral(" | ")).toStdString();
}
std::string line(const QMap<QString, qint64> &sums)
{
    QStringList parts;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        parts << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return line(parts);
}

} // namespace

class MoneyAcrossReaders : public PaidRecordsTest {
protected:
    // Every state, each of its own taxpayer.
    void makeStates()
    {
        for (int nopok = 9101; nopok <= 9117; ++nopok)
            addTaxpayer(nopok, QStringLiteral("WAJIB PAJAK %1").arg(nopok));
        record("unpaid", "sptht", 9101);
        record("own tax at the counter", "sptht", 9102);
        pay("own tax at the counter", PaymentKind::Sptpd, Way::Counter);
        record("own tax by transfer", "sptht", 9103);
        pay("own tax by transfer", PaymentKind::Sptpd, Way::Transfer);
        record("own tax validated", "sptht", 9104);
        pay("own tax validated", PaymentKind::Sptpd, Way::CounterValidated);
        record("own penalty alone", "sptht", 9105);
        pay("own penalty alone", PaymentKind::Skpd, Way::PenaltyOnly);
        record("own penalty, then the rest", "sptht", 9106);
        pay("own penalty, then the rest", PaymentKind::Skpd, Way::PenaltyOnly);
        pay("own penalty, then the rest", PaymentKind::Skpd, Way::CounterValidated);
        record("SKPDKB at the counter", "sptht", 9107);
        pay("SKPDKB at the counter", PaymentKind::Skpdkb, Way::Counter);
        record("SKPDKB validated", "sptht", 9108);
        pay("SKPDKB validated", PaymentKind::Skpdkb, Way::CounterValidated);
        record("SKPDKB penalty alone", "sptht", 9109);
        pay("SKPDKB penalty alone", PaymentKind::Skpdkb, Way::PenaltyOnly);
        record("STPD paid", "sptht", 9110);
        pay("STPD paid", PaymentKind::Stpd, Way::CounterValidated);
        record("two taxes: hotel", "sptht", 9111);
        record("two taxes: restaurant", "sptrm", 9111);
        pay("two taxes: restaurant", PaymentKind::Sptpd, Way::Transfer);
        pay("two taxes: restaurant", PaymentKind::Skpdkb, Way::Transfer);
        record("two places: first", "sptht", 9112, {{"KE", 1}});
        record("two places: second", "sptht", 9112, {{"KE", 2}});
        pay("two places: first", PaymentKind::Sptpd, Way::CounterValidated);
        pay("two places: first", PaymentKind::Skpdkb, Way::CounterValidated);
        billboard("two kinds: T", 9113, "T");
        billboard("two kinds: S", 9113, "S");
        payBillboard("two kinds: T");
        record("plan half paid", "sptht", 9114, {{"NOANG", 1}, {"THANG", 25}, {"BLANG", 5}, {"HRANG", 5}});
        halfPaidPlan("plan half paid");
        record("old row", "sptht", 9115, {{"RPSSP", 0}, {"NOSSP", "0"}});
        const NamedValues groundwater{{"JEN", 0},           {"PAJAK", kGroundwater}, {"RPSKP", kGroundwater},
                                      {"NOKB", QVariant()}, {"RPKB", QVariant()},    {"PAJAKP", QVariant()}};
        record("groundwater unpaid", "sptibt", 9116, groundwater);
        record("groundwater paid", "sptibt", 9117, groundwater);
        pay("groundwater paid", PaymentKind::Skpd, Way::Counter);
    }

    // The names of the records of the ids, sorted.
    QStringList named(const QList<qint64> &ids, const QString &table) const
    {
        QStringList names;
        for (qint64 id : ids) {
            QString name = QStringLiteral("? %1").arg(id);
            for (auto it = made.begin(); it != made.end(); ++it)
                if (it->id == id && it->table == table)
                    name = it.key();
            names << name;
        }
        names.sort();
        return names;
    }
    // The names of the records of the tables for which `take` holds, sorted.
    QStringList expectedNames(const QStringList &tables, const std::function<bool(const Expected &)> &take) const
    {
        QStringList names;
        for (const Expected &e : expected)
            if (tables.contains(made.value(QString::fromLatin1(e.record)).table) && take(e))
                names << QString::fromLatin1(e.record);
        names.sort();
        return names;
    }
    // Per "table nopok", the sum of `amount` over the records of the tables;
    // zero sums left out.
    QMap<QString, qint64> expectedSums(const QStringList &tables,
                                       const std::function<qint64(const Expected &)> &amount) const
    {
        QMap<QString, qint64> sums;
        for (const Expected &e : expected) {
            const Made r = made.value(QString::fromLatin1(e.record));
            if (tables.contains(r.table) && amount(e) != 0)
                sums[QStringLiteral("%1 %2").arg(r.table).arg(r.nopok)] += amount(e);
        }
        return sums;
    }
    static qint64 whole(const QVariant &value) { return Decimal::fromVariant(value).value_or(Decimal()).toLongLong(); }
    // Per "table nopok", the sums of a field of the rows; zero values left out.
    static void addSums(QMap<QString, qint64> &sums, const QString &table, const ListRows &rows, const char *field)
    {
        for (int r = 0; r < rows.rowCount(); ++r) {
            const qint64 value = whole(rows.value(r, QString::fromLatin1(field)));
            if (value != 0)
                sums[QStringLiteral("%1 %2").arg(table, rows.value(r, QStringLiteral("NOPOK")).toString())] += value;
        }
    }
    // The same of the grid's rows.
    void addGridSums(QMap<QString, qint64> &sums, const QString &table, const char *field) const
    {
        for (int r = 0; r < list->gridRows(); ++r) {
            const qint64 value = whole(window()->rows()->value(r, QString::fromLatin1(field)));
            if (value != 0)
                sums[QStringLiteral("%1 %2").arg(
                    table, window()->rows()->value(r, QStringLiteral("NOPOK")).toString())] += value;
        }
    }
    // The taxpayer numbers of the records of the table for which `take` holds, sorted.
    QStringList expectedTaxpayers(const QString &table, const std::function<bool(const Expected &)> &take) const
    {
        QStringList numbers;
        for (const Expected &e : expected) {
            const Made r = made.value(QString::fromLatin1(e.record));
            if (r.table == table && take(e))
                numbers << QString::number(r.nopok);
        }
        numbers.sort();
        return numbers;
    }

    // The ids a list window shows after a search for the kind.
    QList<qint64> searched(const char *window, const QString &kind, const std::function<void()> &fill = {})
    {
        openWindow(QString::fromLatin1(window));
        chooseKind(kind);
        if (fill)
            fill();
        list->search();
        return shownIds();
    }

    static const QList<Expected> expected;
};

// clang-format off
const QList<Expected> MoneyAcrossReaders::expected = {
    //  record                         own paid skpdkb owed plan open  own booked  skpdkb booked  terms     receivable
    {"unpaid",                         false,   true,       false,     0,          0,             0,        kSkpdkb},
    {"own tax at the counter",         true,    true,       false,     0,          0,             0,        kSkpdkb},
    {"own tax by transfer",            true,    true,       false,     kTax,       0,             0,        kSkpdkb},
    {"own tax validated",              true,    true,       false,     kTax,       0,             0,        kSkpdkb},
    {"own penalty alone",              false,   true,       false,     0,          0,             0,        kSkpdkb},
    {"own penalty, then the rest",     true,    true,       false,     kTax,       0,             0,        kSkpdkb},
    {"SKPDKB at the counter",          false,   false,      false,     0,          0,             0,        0},
    {"SKPDKB validated",               false,   false,      false,     0,          kAudited,      0,        0},
    {"SKPDKB penalty alone",           false,   true,       false,     0,          0,             0,        kSkpdkb},
    {"STPD paid",                      true,    true,       false,     kTax,       0,             0,        kSkpdkb},
    {"two taxes: hotel",               false,   true,       false,     0,          0,             0,        kSkpdkb},
    {"two taxes: restaurant",          true,    false,      false,     kTax,       kAudited,      0,        0},
    {"two places: first",              true,    false,      false,     kTax,       kAudited,      0,        0},
    {"two places: second",             false,   true,       false,     0,          0,             0,        kSkpdkb},
    {"two kinds: T",                   true,    false,      false,     kBillboard, 0,             0,        0},
    {"two kinds: S",                   false,   false,      false,     0,          0,             0,        0},
    {"plan half paid",                 false,   false,      true,      0,          0,        kSkpdkb / 2,   kSkpdkb / 2},
    {"old row",                        false,   true,       false,     0,          0,             0,        kSkpdkb},
    {"groundwater unpaid",             false,   false,      false,     0,          0,             0,        0},
    {"groundwater paid",               true,    false,      false,     0,          0,             0,        0},
};
// clang-format on

INSTANTIATE_ON_ENGINES(MoneyAcrossReaders);

TEST_P(MoneyAcrossReaders, ListsShowWhatIsOwedAndBooksCountEachPaymentOnce)
{
    makeStates();
    ASSERT_FALSE(HasFatalFailure());
    {
        QStringList madeNames = made.keys(), expectedNames;
        for (const Expected &e : expected)
            expectedNames << QString::fromLatin1(e.record);
        madeNames.sort();
        expectedNames.sort();
        ASSERT_EQ(line(madeNames), line(expectedNames)) << "every record made is a row of the table";
    }
    const QStringList taxes{"sptht", "sptrm"};
    const QString everyone = QStringLiteral("9101,9102,9103,9104,9105,9106,9107,9108,9109,9110,9111,9112,9113,9114,"
                                            "9115,9116,9117");
    const struct {
        const char *name;
        const char *table;
    } kinds[] = {{"Pajak Hotel", "sptht"}, {"Pajak Restoran", "sptrm"}};
    const auto taxpayersOf = [&] { setNumbers(everyone); };
    const auto taxpayersAndYear = [&] {
        setNumbers(everyone);
        setYear("date1", 2025);
    };
    // The names of the records a window lists for both kinds, sorted.
    const auto listedByKind = [&](const char *window, const std::function<void()> &fill) {
        QStringList listed;
        for (const auto &k : kinds)
            listed += named(searched(window, QString::fromLatin1(k.name), fill), QString::fromLatin1(k.table));
        listed.sort();
        return listed;
    };

    // the SKPDKB still owed: warning letters of one taxpayer's and of a kind's
    for (const char *window : {"FormCetakSTPDSKPDKB", "FormCetakDaftarSKPDKB"}) {
        SCOPED_TRACE(window);
        EXPECT_EQ(line(listedByKind(window, taxpayersOf)),
                  line(expectedNames(taxes, [](const Expected &e) { return e.skpdkbOwed; })));
    }
    // the receivables report: owed directly, or by a plan not yet paid up
    EXPECT_EQ(line(listedByKind("FormLaporanPiutangPajakperTHKB", {})),
              line(expectedNames(taxes, [](const Expected &e) { return e.skpdkbOwed || e.planOpen; })));
    // the instalment warning letters and the receivables card: the open plans
    EXPECT_EQ(line(listedByKind("FormCetakSTPDSKPDA", taxpayersAndYear)),
              line(expectedNames(taxes, [](const Expected &e) { return e.planOpen; })));
    EXPECT_EQ(line(listedByKind("FormCetakKartuPiutang", taxpayersOf)),
              line(expectedNames(taxes, [](const Expected &e) { return e.planOpen; })));
    // the receivables book: per taxpayer, the SKPDKB owed and the unpaid terms
    {
        QMap<QString, qint64> book;
        for (const auto &k : kinds) {
            openWindow(QStringLiteral("FormCetakBukuPiutangSKPDAdanSKPDKB"));
            chooseText("lookpajak2", QString::fromLatin1(k.name));
            setYear("date1", 2025);
            list->search();
            addGridSums(book, QString::fromLatin1(k.table), "Total");
        }
        EXPECT_EQ(line(book), line(expectedSums(taxes, [](const Expected &e) { return e.receivable; })));
    }
    // the returns' warning letters: the own tax unpaid
    EXPECT_EQ(line(listedByKind("FormCetakSTPD", taxpayersAndYear)),
              line(expectedNames(taxes, [](const Expected &e) { return !e.ownPaid; })));
    // the older assessments' letters: per taxpayer, what is unpaid of the own tax
    {
        QMap<QString, qint64> letters;
        for (const auto &k : kinds) {
            openWindow(QStringLiteral("FormCetakSTPDsebelum2013"));
            chooseText("cxLookupComboBox1", QString::fromLatin1(k.name));
            setYear("date2", 2025);
            list->search();
            addGridSums(letters, QString::fromLatin1(k.table), "TOTAL");
        }
        EXPECT_EQ(line(letters), line(expectedSums(taxes, [](const Expected &e) { return e.ownPaid ? 0 : kTax; })));
    }
    // groundwater: its letters and its monthly arrears list
    {
        const auto unpaid = [](const Expected &e) { return e.ownPaid ? 0 : kGroundwater; };
        QMap<QString, qint64> letters;
        openWindow(QStringLiteral("FormCetakSTPDAirtanah"));
        setYear("date1", 2021);
        list->search();
        addGridSums(letters, QStringLiteral("sptibt"), "TOTAL");
        EXPECT_EQ(line(letters), line(expectedSums({"sptibt"}, unpaid)));
        QMap<QString, qint64> arrears;
        openWindow(QStringLiteral("FormcetakTunggakanSKPD"));
        chooseText("DBLookupComboBox1", QStringLiteral("Pajak Air Tanah"));
        ASSERT_NE(list->act("cxButton1"), nullptr) << script.texts().join(" / ").toStdString();
        addSums(arrears, QStringLiteral("sptibt"), list->printedRows(), "jumlah_tunggakan");
        EXPECT_EQ(line(arrears), line(expectedSums({"sptibt"}, unpaid)));
    }
    // advertising: the warning letters of the unpaid kind alone
    openWindow(QStringLiteral("FormCetakSTPDSKPD"));
    taxpayersAndYear();
    list->search();
    EXPECT_EQ(line(named(shownIds(), "sptre")),
              line(expectedNames({"sptre"}, [](const Expected &e) { return !e.ownPaid; })));

    // the control books: the paid months, the SKPDKB book and list, the SKPD-A book
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.name);
        const QString table = QString::fromLatin1(k.table);
        const QStringList only{table};
        const TaxKindHeading heading{QString::fromLatin1(k.name), kindOf(table), 4, 1, 1};
        QMap<QString, qint64> paidMonths, underpaymentBook, instalmentBook;
        addSums(paidMonths, table, readListRows(paidMonthsQuery(table, heading, ListFilter{}), {}), "maret");
        EXPECT_EQ(line(paidMonths), line(expectedSums(only, [](const Expected &e) { return e.ownPaid ? kTax : 0; })));
        addSums(underpaymentBook, table, readListRows(underpaymentBookQuery(table, heading, {}), {}), "maret");
        EXPECT_EQ(line(underpaymentBook),
                  line(expectedSums(only, [](const Expected &e) { return e.skpdkbBooked > 0 ? kSkpdkb : 0; })))
            << "an SKPDKB counts once, when the ledger holds its payment";
        addSums(instalmentBook, table, readListRows(instalmentBookQuery(table, heading, {}), {}), "jumlah_pembayaran");
        EXPECT_EQ(line(instalmentBook), line(expectedSums(only, [](const Expected &e) { return e.termsBooked; })));

        const ListRows skpdkbList = readListRows(underpaymentListQuery(table, heading, {}), {});
        QStringList paid, arrears;
        for (int r = 0; r < skpdkbList.rowCount(); ++r) {
            const QString nopok = skpdkbList.value(r, "NOPOK").toString();
            (whole(skpdkbList.value(r, "TERBAYARKAN")) == kSkpdkb ? paid : arrears) << nopok;
            EXPECT_EQ(whole(skpdkbList.value(r, "TERBAYARKAN")) + whole(skpdkbList.value(r, "TUNGGAKAN")), kSkpdkb);
        }
        paid.sort();
        arrears.sort();
        EXPECT_EQ(line(paid), line(expectedTaxpayers(table, [](const Expected &e) { return e.skpdkbBooked > 0; })));
        EXPECT_EQ(line(arrears),
                  line(expectedTaxpayers(table, [](const Expected &e) { return e.skpdkbBooked == 0 && !e.planOpen; })))
            << "booked or in arrears; a plan's SKPDKB stays out";
    }
    // the advertising control list: the paid kind's own rows alone
    {
        const ListRows rows = readListRows(advertisingListQuery(ListFilter{}), {});
        QStringList listed;
        for (int r = 0; r < rows.rowCount(); ++r)
            listed << QStringLiteral("%1 %2 %3")
                          .arg(rows.value(r, "NOPOK").toString(), rows.value(r, "KDRE").toString())
                          .arg(whole(rows.value(r, "RPSET")));
        EXPECT_EQ(line(listed), QStringLiteral("9113 T %1").arg(kBillboard).toStdString());
    }
    // the yearly checks: each payment the ledger holds once, on its record
    for (const Expected &e : expected) {
        const Made r = made.value(QString::fromLatin1(e.record));
        if (!taxes.contains(r.table))
            continue;
        SCOPED_TRACE(e.record);
        const YearlyCheckKey key{r.table, kindOf(r.table), r.nopok, 25};
        const YearlyTotals payments = paymentTotals(readListRows(yearlyPaymentsList(key), {}));
        qint64 own = 0, underpayment = 0;
        for (const Expected &other : expected) {
            const Made o = made.value(QString::fromLatin1(other.record));
            if (o.nopok == r.nopok && o.table == r.table) {
                own += other.ownBooked + other.termsBooked;
                // an SKPDKB's money: its tax, interest and penalty rows
                underpayment += underpaymentInLedger.value(QString::fromLatin1(other.record)).toLongLong();
            }
        }
        EXPECT_EQ(payments.sspd.toLongLong(), own);
        EXPECT_EQ(payments.sskd.toLongLong(), underpayment);
        const ListRows records = readListRows(yearlyRecordsList(key), {});
        int found = 0;
        for (int i = 0; i < records.rowCount(); ++i) {
            if (records.value(i, "KE").toInt() != r.ke)
                continue;
            ++found;
            EXPECT_EQ(whole(records.value(i, "jumlah")),
                      underpaymentInLedger.value(QString::fromLatin1(e.record)).toLongLong() + e.termsBooked);
        }
        EXPECT_EQ(found, 1);
    }
}

// An advertising SKPDKB under a plan, numbered or known by its amount alone
// with the plan's decision on its record, half paid by the instalment
// counter: the receivables report counts the plan on that record with its
// paid term, and its SKPDKB is no longer taken at the counter.
TEST_P(MoneyAcrossReaders, AnAdvertisingPlanCountsOnItsRecordWithOrWithoutAnSkpdkbNumber)
{
    const struct {
        const char *label;
        QVariant nokb;
    } plans[] = {{"advertising plan, SKPDKB numbered", 77}, {"advertising plan, SKPDKB by its amount", QVariant()}};
    int nopok = 9120;
    for (const auto &plan : plans) {
        SCOPED_TRACE(plan.label);
        ++nopok;
        addTaxpayer(nopok, QStringLiteral("REKLAME %1").arg(nopok));
        billboard(plan.label, nopok, "T",
                  {{"BLP", 3},
                   {"NOKB", plan.nokb},
                   {"RPKB", kSkpdkb},
                   {"PAJAKP", kAudited},
                   {"NOANG", 5},
                   {"THANG", 25},
                   {"BLANG", 5},
                   {"HRANG", 5}});
        halfPaidPlan(plan.label);
        ASSERT_FALSE(HasFatalFailure());
        const Made r = made.value(QString::fromLatin1(plan.label));

        const PaymentLookup direct = lookUpAdvertisingPayment(
            advertisingPaymentSettings(), AdvertisingKey{nopok, 25, 1, 3, 0}, PaymentKind::Skpdkb, WaktuServer(),
            [&](const QList<AdvertisingCandidate> &) { return std::optional<qint64>(r.id); });
        EXPECT_EQ(direct.outcome, LookupOutcome::Refused) << direct.messages.join(' ').toStdString();
        EXPECT_EQ(direct.messages, QStringList{payment_texts::underInstalment()});

        const auto ofTaxpayer = [&] { setNumbers(QString::number(nopok)); };
        EXPECT_EQ(searched("FormLaporanPiutangPajakperTHKB", "Pajak Reklame", ofTaxpayer), QList<qint64>{r.id});
        EXPECT_EQ(shown("total"), QStringList{QString::number(kSkpdkb)}) << "the plan's total";
        EXPECT_EQ(shown("ang1"), QStringList{QString::number(kSkpdkb / 2)});
        EXPECT_EQ(shown("totalangsur"), QStringList{QString::number(kSkpdkb / 2)});
    }
}
