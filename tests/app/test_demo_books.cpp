// The demo month as a newcomer prints it: it holds returns of every kind,
// paid and unpaid; every book of payments and bookkeeping, opened from its
// menu entry, shows the month's figures; the receipts books add up to the
// demo's receipts ledger, the control books and "Rekap Kendali" to the
// returns and slips the demo made, the nil and overpayment lists to the
// audits of paid returns, the guarantee books to their slips and ledger rows;
// every demo row that says paid has its slip or its ledger rows.
#include "../reports/ledger_books_fixture.h"
#include "decimal_printing.h"

#include "app/all_windows.h"
#include "app/demo_data.h"
#include "app/demo_month.h"
#include "app/demo_staff.h"
#include "db/kept_statements.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "ui/date_box.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <set>

namespace {

// init-db on this day makes March 2025 the demo month.
const QDate kToday(2025, 4, 10);
// Books that total up to a chosen day are set to this date, so their running columns cover the
// whole demo month and can be compared with ledgerSum.
const QDate kMonthEnd(2025, 3, 31);

// The ledger's sum of RPSET over the demo month's rows of the condition.
Decimal ledgerSum(const QString &condition)
{
    // The condition is appended after the last AND without parentheses, so one with an OR at its
    // top level must bring its own or it would reach outside March 2025. SUM over no rows still
    // returns one row holding NULL, which is counted as zero; -1 is left for a query that yields
    // no row.
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT SUM(s.RPSET) FROM seto s WHERE s.THSET = 25 AND s.BLSET = 3 AND ")
                             + condition);
    return q.next() ? Decimal::fromVariant(q.value(0)).value_or(Decimal()) : Decimal(-1);
}

// COALESCE keeps rows with no bank code among the receipts: a plain comparison of NULL with 20
// would drop them. With kDeposits below, this puts each ledger row on exactly one of the two
// sides, so the sums can be compared without overlap.
const QString kReceipts = QStringLiteral("COALESCE(s.KDBANK, 0) <> 20");
const QString kDeposits = QStringLiteral("s.KDBANK = 20");
// EXISTS rather than a join, so that a ledger row counts once however many wpr rows carry its
// number. The text relies on the alias s that ledgerSum gives the ledger.
const QString kRegistered = QStringLiteral("EXISTS (SELECT 1 FROM wpr w WHERE w.NOPOK = s.NOPOK)");

// The values of the statement's first column, one line each.
std::string valuesOf(const QString &sql)
{
    QSqlQuery q = runSql(recordDb(), sql);
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values.join('\n').toStdString();
}

// Reads the first column of the first row as a number. A missing row gives -1, which fails both
// kinds of check made with it, "equals 0" and "above 0"; a NULL reads as 0.
int countOf(const QString &sql)
{
    QSqlQuery q = runSql(recordDb(), sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// Sets up the demo data afresh for each test. A test opens a window by its menu entry, fills it
// and prints; printedSum then adds up the rows of the last print and laidOut gives its text, while
// the expected figures are queried straight from the record database. Both helpers read what the
// last print left behind, so they must run before the next one.
class DemoBooks : public LedgerBookTest {
protected:
    void SetUp() override
    {
        LedgerBookTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function alone, so it
        // has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // as init-db --demo makes it, on PostgreSQL through kept statements
        const QSqlDatabase db = recordDb();
        {
            // The inner block ends the life of the kept statements as soon as the demo rows are
            // in, before a window is registered or a test runs its own queries. The month is added
            // after the general demo data.
            const KeptStatements kept(db);
            addDemoData(db, 40);
            addDemoMonth(db, kToday);
        }
        registerAllWindows(); // the payment books too
    }

    // Opens the book by its menu entry on the demo month's last day and
    // prints it.
    QWidget *printBook(const char *entry, const char *window, const char *button)
    {
        QWidget *w = openWindow(entry, window);
        if (!w)
            return nullptr;
        // The books differ in which of these pickers they have; one that a window lacks is passed
        // over.
        for (const char *picker : {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3"}) {
            if (auto *p = w->findChild<QDateEdit *>(QString::fromLatin1(picker)))
                p->setDate(kMonthEnd);
        }
        // Forget earlier messages, so that the text shown with a failure belongs to this print.
        script.shown.clear();
        // A failed print is recorded here but the window is still returned, so a caller's
        // ASSERT_TRUE on the result stops the test just when the window did not open. An ASSERT
        // cannot stand here, because the function returns a value.
        EXPECT_TRUE(print(window, button)) << window << ": " << script.last().toStdString();
        return w;
    }

    // Opens any working window by its menu entry.
    QWidget *openWindowNamed(const char *entry, const char *window)
    {
        // Gives back a plain widget looked up by name, for windows used without the list window
        // type that openWindow returns. The result is null when no window of that name is found,
        // so callers assert it before they fill anything.
        main->chooseEntry(QString::fromLatin1(entry));
        settle();
        QWidget *w = FindForm(QString::fromLatin1(window));
        if (w)
            settle(); // the boxes are filled when the window first shows
        return w;
    }

    // The demo month's last day in every date box a book reads, as the
    // operator picks it.
    static void monthDates(QWidget *w)
    {
        for (const char *picker : {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3"}) {
            if (auto *p = w->findChild<QDateEdit *>(QString::fromLatin1(picker))) {
                p->setDate(kMonthEnd);
                // A date set from code closes no calendar, so the signal is sent by hand. It must
                // follow setDate, or whatever listens would still read the old day.
                if (auto *box = qobject_cast<DateBox *>(p))
                    emit box->closedUp(); // the lists that follow the day
            }
        }
    }

    // The sum of the printed rows' fields whose lower-case names pass `take`,
    // read as the report reads them (a numeric column may come as a double).
    static Decimal printedSum(const std::function<bool(const QString &)> &take)
    {
        // With no row set from a print the loop does not run and the sum is zero. A value that
        // cannot be read as a Decimal takes a million off instead of passing as nothing: a book of
        // 3,000,000 with one such field adds up to 2,000,000 and no longer equals its expected
        // total.
        Decimal sum;
        const auto rows = printedRowSet();
        for (int r = 0; rows && r < rows->rowCount(); ++r) {
            std::set<QString> seen; // a book may select a column twice: the template sees it once
            // The name goes into the set before `take` is asked, so a column selected as both
            // RPSET and rpset is added once per row.
            for (const QString &field : rows->fieldNames())
                if (seen.insert(field.toLower()).second && take(field.toLower()))
                    sum += Decimal::fromVariant(rows->value(r, field)).value_or(Decimal(-1000000));
        }
        return sum;
    }

    static Decimal printedSum(const char *field)
    {
        // Field names are lowered before they are compared, so the name given must be in lower
        // case; RPSET in capitals would match no column and sum to zero.
        const QString name = QString::fromLatin1(field);
        return printedSum([&](const QString &f) { return f == name; });
    }

    // The last print laid out by the template the office gets, as plain
    // text; a template that leaves anything undrawn fails the test.
    static QString laidOut()
    {
        // The template name and the bindings come from the program's shared state as the last
        // print left it, so this has to follow the print in question before another replaces them.
        // The shipped templates are installed first, because the report is prepared from that
        // folder.
        installShippedTemplates(loginState().FolderDataAplikasi);
        const PreparedReport report = prepareReport(loginState().FolderDataAplikasi, loginState().NamaTemplate,
                                                    mainReports().bindings());
        // ADD_FAILURE is used since an ASSERT cannot return a text. The empty text given back
        // makes a later search for an amount fail as well.
        if (!report.document) {
            ADD_FAILURE() << report.error.toStdString();
            return {};
        }
        EXPECT_FALSE(report.templateMissing) << loginState().NamaTemplate.toStdString();
        EXPECT_TRUE(report.document->log.isEmpty()) << report.document->log.join('\n').toStdString();
        return QString::fromUtf8(reportPlainText(*report.document));
    }

    // An amount as a print shows it, grouped by dots or not.
    static QRegularExpression shownAmount(const Decimal &amount)
    {
        // The digits before the decimal point, with an optional dot put in every three places from
        // the right. For 1234567 the first dot goes in at position 4 and the next at 1, giving
        // 1\.?234\.?567; working from the right keeps the positions still to come valid.
        QString digits = amount.roundedToRupiah().toString().section(QLatin1Char('.'), 0, 0);
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, QStringLiteral("\\.?"));
        // Neither a digit nor a dot may stand before the amount, so 234.567 is not found inside
        // 1.234.567. No digit may follow directly, while a comma or a dot with decimals may.
        return QRegularExpression(QStringLiteral("(^|[^\\d.])%1($|[^\\d])").arg(digits));
    }

    // The sums of the statement's first row, by column.
    static QList<Decimal> sumsOf(const QString &sql)
    {
        // The list has one entry per column, with NULL as zero, and counts come back as Decimal
        // too. It is empty when there is no row, so callers check its size before they index it.
        QSqlQuery q = runSql(recordDb(), sql);
        QList<Decimal> sums;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                sums << Decimal::fromVariant(q.value(i)).value_or(Decimal());
        return sums;
    }
};
INSTANTIATE_ON_ENGINES(DemoBooks);

} // namespace

// Opens no window: it checks that the demo's tables agree with one another, which the printed
// totals in the other tests build on.
TEST_P(DemoBooks, EveryPaidRowHasItsSlipOrLedgerRowsAndEverySlipIsBooked)
{
    const Decimal receipts = ledgerSum(kReceipts);
    EXPECT_GT(receipts, Decimal()) << "the demo month takes money";
    EXPECT_EQ(ledgerSum(kDeposits), receipts) << "the treasurer deposits all the month took";

    // Each statement counts the rows that break a rule, so the expected answer is zero. A return
    // or term counts as paid when its paid amount is above zero, and must then be matched by
    // taxpayer and year, plus the month for a return or the term number for an instalment.
    // COALESCE makes a slip with no validation mark count as unvalidated.
    struct Check {
        const char *what;
        const char *sql;
    } checks[] = {
        {"groundwater returns paid without slip or transfer rows",
         "SELECT COUNT(*) FROM sptibt t WHERE COALESCE(t.RPSSP, 0) > 0 AND NOT EXISTS (SELECT 1 FROM setbpd b "
         "WHERE b.NOPOK = t.NOPOK AND b.THP = t.THP AND b.BLP = t.BLP) AND NOT EXISTS (SELECT 1 FROM seto s "
         "WHERE s.NOPOK = t.NOPOK AND s.THP = t.THP AND s.BLP = t.BLP AND s.LUNAS = 'L')"},
        {"instalment terms paid without a slip",
         "SELECT COUNT(*) FROM angsur a WHERE COALESCE(a.RPSET, 0) > 0 AND NOT EXISTS (SELECT 1 FROM setbpd b "
         "WHERE b.NOPOK = a.NOPOK AND b.THP = a.THP AND b.AYSU = 'A' AND b.KEP = a.KE)"},
        {"payment slips the bank has not validated", "SELECT COUNT(*) FROM setbpd WHERE COALESCE(BPD, '') <> 'Y'"},
        {"validated slips without ledger rows",
         "SELECT COUNT(*) FROM setbpd b WHERE NOT EXISTS (SELECT 1 FROM seto s WHERE s.NOSSP = b.NOSSP)"},
    };
    for (const Check &c : checks)
        EXPECT_EQ(countOf(QString::fromLatin1(c.sql)), 0) << c.what;

    // The counts of offenders above would also be zero on empty tables. These make sure that the
    // demo holds at least one row of each sort, so the rules have something to hold for.
    struct Present {
        const char *what;
        const char *sql;
    } present[] = {
        {"counter slips", "SELECT COUNT(*) FROM setbpd WHERE COALESCE(JENSET, '') <> 'B' AND AYSU IS NULL"},
        {"a slip of interest and penalty alone", "SELECT COUNT(*) FROM setbpd WHERE JENSET = 'B'"},
        {"an SKPDKB paid", "SELECT COUNT(*) FROM setbpd WHERE AYSU = 'K'"},
        {"an instalment term paid", "SELECT COUNT(*) FROM setbpd WHERE AYSU = 'A'"},
        {"a rental paid", "SELECT COUNT(*) FROM setbpd WHERE AYT = 23"},
        {"transfers", "SELECT COUNT(*) FROM seto WHERE LUNAS = 'L'"},
        {"rows of the station for older slips, which stamps nothing",
         "SELECT COUNT(*) FROM seto WHERE COALESCE(KET, '') = '' AND COALESCE(LUNAS, '') <> 'L' "
         "AND COALESCE(KDBANK, 0) <> 20"},
        {"another receipt", "SELECT COUNT(*) FROM seto WHERE NMSU = 'LAIN-2'"},
        {"a guarantee validated", "SELECT COUNT(*) FROM jator"},
    };
    for (const Present &p : present)
        EXPECT_GT(countOf(QString::fromLatin1(p.sql)), 0) << p.what;
}

TEST_P(DemoBooks, EveryBookOfTheMonthAddsUpToTheLedger)
{
    const Decimal receipts = ledgerSum(kReceipts);
    // FormcetakPenerimaanBKP is compared with this smaller sum, which leaves out receipts whose
    // taxpayer number has no wpr row; the other receipts books are compared with the full one.
    const Decimal registered = ledgerSum(kReceipts + QStringLiteral(" AND ") + kRegistered);
    const Decimal deposits = ledgerSum(kDeposits);
    ASSERT_GT(receipts, Decimal());

    // the day per account on the month's last day: up to it is the month
    struct DayBook {
        // The three books share the column sd_hariini but stand for different money, so each row
        // brings its own expected total.
        const char *entry, *window, *button;
        Decimal expected;
    } dayBooks[] = {
        {"dxBarButton68", "FcetakLampiranLaporanHarian", "cxButton1", receipts},
        {"dxBarButton54", "Fcetaklaporansetoranbkp", "cxButton1", deposits},
        {"dxBarButton90", "FormcetakPenerimaanBKP", "cxButton2", registered},
    };
    for (const DayBook &b : dayBooks) {
        SCOPED_TRACE(b.window);
        ASSERT_TRUE(printBook(b.entry, b.window, b.button));
        EXPECT_EQ(printedSum("sd_hariini"), b.expected);
    }

    ASSERT_TRUE(printBook("dxBarButton64", "Formcetakbku", "cxButton2")); // the monthly cash book
    EXPECT_EQ(printedSum("rpset"), receipts);

    // every receipt of a taxpayer number, registered or not
    ASSERT_TRUE(printBook("dxBarButton59", "FRekapPenerimaanHarian", "cxButton2"));
    // This print spreads the money over several columns, so the columns starting with either
    // prefix are added together before they are compared with the receipts.
    EXPECT_EQ(printedSum([](const QString &f) { return f.startsWith("pajak") || f.startsWith("bngdnd"); }), receipts);

    QWidget *list = openWindow("dxBarButton47", "Fcetakdaftarsetoran");
    ASSERT_TRUE(list);
    // This list takes its period as typed text, the two-digit year and the month, matching THSET =
    // 25 and BLSET = 3 in ledgerSum.
    type(list, "Edit1", "25");
    type(list, "Edit2", "3");
    ASSERT_TRUE(print("Fcetakdaftarsetoran", "cxButton1")) << script.last().toStdString();
    EXPECT_EQ(printedSum("rpset"), receipts) << "an instalment's interest folded into its row";

    // the subsidiary ledger of every account the treasurer deposited on
    QSqlQuery accounts = runSql(recordDb(),
                                "SELECT DISTINCT r.NMREK FROM seto s INNER JOIN tblrek r ON r.PEND = s.PEND "
                                "AND r.PAD = s.PAD AND r.PJK = s.PJK AND r.AYT = s.AYT AND r.JEN = s.JEN "
                                "WHERE s.KDBANK = 20 ORDER BY r.NMREK");
    // Adds up the month's total of one book per account name. A deposit whose five account codes
    // have no tblrek row is missing from the query above, so the sum would fall short of the
    // deposits and the last check would fail.
    Decimal subsidiary;
    int books = 0;
    while (accounts.next()) {
        const QString account = accounts.value(0).toString();
        SCOPED_TRACE(account.toStdString());
        settle(); // the preview of the account before closed the window
        QWidget *w = openWindow("dxBarButton78", "FormcetakBukupembantu");
        ASSERT_TRUE(w);
        pick(w, "DBLookupComboBox1", account);
        setDate(w, "DateTimePicker2", QDate(2025, 1, 1));
        setDate(w, "DateTimePicker1", QDate(2025, 3, 1));
        ASSERT_TRUE(print("FormcetakBukupembantu", "cxButton2")) << script.last().toStdString();
        // The month's total from the print's heading is compared with the sum of its rows. A
        // heading that cannot be parsed becomes -1, so it does not pass as a zero.
        const Decimal month = Decimal::parse(header("bulanini")).value_or(Decimal(-1));
        EXPECT_EQ(printedSum("rpset"), month);
        subsidiary += month;
        ++books;
    }
    // Without this, a query that found no accounts would skip the loop and its checks unnoticed
    // until the totals are compared.
    EXPECT_GT(books, 1);
    EXPECT_EQ(subsidiary, deposits);

    // the bank's daily receipts over the month's days: every slip the bank
    // validated, at any station, and the receipt booked by hand, which no
    // counter keyed; no transfer and no deposit
    std::set<QString> listed;
    // The book shows one day at a time, so it is opened and printed once for each of the 31 days
    // and the slip numbers are gathered in a set, where a number listed twice counts once.
    for (QDate day(2025, 3, 1); day <= kMonthEnd; day = day.addDays(1)) {
        settle();
        QWidget *w = openWindow("bpd5", "FormcetakrealisasiBPD");
        ASSERT_TRUE(w);
        setDate(w, "DateTimePicker2", day);
        // A day that does not print is passed over rather than failed. Should such a day have had
        // slips after all, their numbers would be missing when the two sets are compared.
        if (print("FormcetakrealisasiBPD", "cxButton2"))
            for (const QString &number : column("NOSSP"))
                listed.insert(number);
    }
    std::set<QString> expected;
    QSqlQuery slips = runSql(recordDb(), "SELECT NOSSP FROM setbpd WHERE BPD = 'Y' UNION "
                                         "SELECT NOSSP FROM seto WHERE NMSU = 'LAIN-2'");
    while (slips.next())
        expected.insert(slips.value(0).toString());
    // Two empty sets would compare equal, so a least size is asked for first.
    EXPECT_GE(expected.size(), 6u);
    EXPECT_EQ(listed, expected);
}

namespace {

// The self-assessed kinds and groundwater: their table, their heading in the
// kind lists and the menu entry of their "Rekap Kendali".
struct TaxKind {
    // The table name goes into the SQL and the heading is what gets picked in a window's kind
    // list. A null recap means that the kind has no recap window to test. Rows that leave out the
    // last field are taken to be in the control book.
    const char *table, *heading, *recap, *recapWindow;
    bool inControlBook = true; // the control book's list offers no entertainment
};
const TaxKind kKinds[] = {
    {"sptht", "Pajak Hotel", "dxBarButton385", "FormcetakKendaliHotel"},
    {"sptrm", "Pajak Restoran", "dxBarButton386", "FormcetakKendaliRestoran"},
    {"spthi", "Pajak Hiburan", "dxBarButton387", "FormcetakKendaliHiburan", false},
    {"sptpk", "Pajak Parkir", "dxBarButton389", "FormcetakKendaliParkir"},
    {"sptibt", "Pajak Air Tanah", "dxBarButton345", "FormcetakKendaliAirTanah"},
    {"sptbr", "Pajak Sarang Burung Walet", nullptr, nullptr},
};

// The sum of one column over the demo year's records of a table that pass
// the condition.
Decimal recordSum(const char *table, const char *column, const QString &condition)
{
    // The condition must name the table as t. It follows an AND, so a choice between alternatives
    // needs its own parentheses, as kPaidBySlip has. As in ledgerSum, no matching records give
    // zero and -1 stands for a missing row.
    QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT SUM(COALESCE(t.%1, 0)) FROM %2 t WHERE t.THP = 25 AND %3")
                                         .arg(QLatin1String(column), QLatin1String(table), condition));
    return q.next() ? Decimal::fromVariant(q.value(0)).value_or(Decimal()) : Decimal(-1);
}

// A record paid by a slip the bank validated or by a transfer booked.
const QString kPaidBySlip = QStringLiteral(
    "(EXISTS (SELECT 1 FROM setbpd b WHERE b.NOPOK = t.NOPOK AND b.THP = t.THP AND b.BLP = t.BLP "
    "AND b.BPD = 'Y' AND b.AYSU IS NULL AND COALESCE(b.JENSET, '') <> 'B') OR EXISTS (SELECT 1 FROM seto s "
    "WHERE s.NOPOK = t.NOPOK AND s.THP = t.THP AND s.BLP = t.BLP AND s.LUNAS = 'L'))");

// The first day of the demo month on which the bank validated groundwater
// slips.
QDate bankDay()
{
    // HRSET is the day of the month, so a smallest value of 12 gives 12 March 2025. If no row
    // matches, MIN gives NULL, which reads as 0 and makes an invalid date. The prints that cover a
    // single day use this one because it is known to hold groundwater slips.
    QSqlQuery q = runSql(recordDb(), "SELECT MIN(HRSET) FROM seto WHERE THSET = 25 AND BLSET = 3 AND AYT = 8 "
                                     "AND KET LIKE 'BPDB%'");
    return q.next() ? QDate(2025, 3, q.value(0).toInt()) : QDate();
}

// A hotel taxpayer whose return of the demo year is paid.
int paidHotel()
{
    // Used where a window asks for one taxpayer, so that the print has paid figures to show.
    // Without such a return MIN gives NULL and the result is 0.
    QSqlQuery q = runSql(recordDb(), "SELECT MIN(NOPOK) FROM sptht WHERE THP = 25 AND RPSSP > 0");
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

TEST_P(DemoBooks, TheMonthHoldsEveryKindPaidAndUnpaidAndTheBanksTeller)
{
    for (const TaxKind &k : kKinds) {
        SCOPED_TRACE(k.table);
        // A return belongs to the month either by its THTSPT and BLTSPT or by its THSSP and BLSSP.
        // The outer parentheses keep the OR together when the year and the payment condition are
        // joined to it.
        const QString inMonth = QStringLiteral("((t.THTSPT = 25 AND t.BLTSPT = 3) OR (t.THSSP = 25 AND t.BLSSP = 3))");
        EXPECT_GT(recordSum(k.table, "RPSKP", inMonth + QStringLiteral(" AND ") + kPaidBySlip), Decimal()) << "paid";
        // Unpaid means assessed above zero with a paid amount that is zero or missing, so a return
        // never paid counts whether its column holds 0 or NULL.
        EXPECT_GT(countOf(QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE t.THP = 25 AND t.RPSKP > 0 AND "
                                         "COALESCE(t.RPSSP, 0) = 0")
                              .arg(QLatin1String(k.table))),
                  0)
            << "unpaid";
    }
    EXPECT_GT(countOf("SELECT COUNT(*) FROM sptre WHERE THSSP = 25 AND BLSSP = 3 AND RPSSP > 0"), 0)
        << "advertising paid in the month";
    EXPECT_GT(countOf("SELECT COUNT(*) FROM sptre WHERE NOSKP > 0 AND COALESCE(RPSSP, 0) = 0"), 0)
        << "advertising assessed, unpaid";
    // A missing assessment is taken as 0 and so counts as different from a tax above zero.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM sptibt WHERE COALESCE(RPSKP, 0) <> PAJAK"), 0)
        << "groundwater assessed at its tax";
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_nama = 'Teller Demo' "
                      "AND tblloket_id <> ''"),
              1);
    // Counts bank remarks that do not carry the demo teller's name in the expected form. The list
    // of remarks is queried just when the check fails, since the text after an expectation is not
    // evaluated otherwise.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM seto WHERE KET LIKE 'BPD%' AND KET NOT LIKE 'BPDB  Teller Demo  %'"), 0)
        << valuesOf("SELECT DISTINCT KET FROM seto");
    EXPECT_GT(countOf("SELECT COUNT(*) FROM tblrektarget WHERE THPD = 25 AND TARGETANGGARAN > 0"), 4);
    // Takes the distinct accounts of the year's receipts, deposits left out, and counts those
    // without a target row for the same year and the same five account codes.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM (SELECT DISTINCT PEND, PAD, PJK, AYT, JEN FROM seto s WHERE "
                      "COALESCE(s.KDBANK, 0) <> 20 AND s.THSET = 25 AND NOT EXISTS (SELECT 1 FROM tblrektarget g "
                      "WHERE g.THPD = 25 AND g.PEND = s.PEND AND g.PAD = s.PAD AND g.PJK = s.PJK AND g.AYT = s.AYT "
                      "AND g.JEN = s.JEN)) x"),
              0)
        << "every account booked has its target";
}

TEST_P(DemoBooks, TheControlBooksAndRekapKendaliEqualTheReturnsAndSlips)
{
    for (const TaxKind &k : kKinds) {
        SCOPED_TRACE(k.heading);
        // The sum is of the assessed amount, not the amount paid, over returns that both carry a
        // payment and have a validated slip or a booked transfer behind it.
        const Decimal paid = recordSum(k.table, "RPSKP", QStringLiteral("COALESCE(t.RPSSP, 0) > 0 AND ") + kPaidBySlip);
        EXPECT_GT(paid, Decimal());
        if (k.inControlBook) {
            settle();
            QWidget *book = openWindowNamed("dxBarButton237", "FormcetakBukukendali");
            ASSERT_TRUE(book);
            pick(book, "DBLookupComboBox1", QString::fromLatin1(k.heading));
            type(book, "Edit13", "25");
            ASSERT_TRUE(print("FormcetakBukukendali", "cxButton1")) << script.last().toStdString();
            EXPECT_EQ(printedSum("jumlah_pembayaran"), paid);
        }

        if (!k.recap)
            continue;
        settle();
        QWidget *recap = openWindowNamed(k.recap, k.recapWindow);
        ASSERT_TRUE(recap);
        pick(recap, "DBLookupComboBox1", QString::fromLatin1(k.heading));
        type(recap, "Edit13", "25");
        ASSERT_TRUE(print(k.recapWindow, "cxButton1")) << script.last().toStdString();
        // The column has the same name as in the control book but a different reach: there it adds
        // up the paid returns, here each return assessed above zero. As the demo leaves some
        // unpaid, the recap must come out higher than `paid`.
        EXPECT_EQ(printedSum("jumlah_pembayaran"), recordSum(k.table, "RPSKP", QStringLiteral("t.RPSKP > 0")));
        EXPECT_GT(printedSum("jumlah_pembayaran"), paid) << "the unpaid returns are assessed too";
    }
}

// The SKPDKB the demo paid at the counter and the bank validated leaves the
// receivables book and the SKPDKB lists; the one left unpaid stays on them.
TEST_P(DemoBooks, TheReceivablesAndSkpdkbListsLeaveOutThePaidSkpdkb)
{
    const auto numbers = [](const QString &sql) {
        QStringList values;
        QSqlQuery q = runSql(recordDb(), sql);
        while (q.next())
            values << q.value(0).toString();
        return values;
    };
    const QStringList paid = numbers(
        "SELECT DISTINCT NOPOK FROM setbpd WHERE AYSU = 'K' AND COALESCE(JENSET, '') <> 'B' AND BPD = 'Y'");
    // Unpaid means a numbered assessment with an amount, no instalment number and no SKPDKB slip
    // for the same taxpayer and period. The windows are compared by taxpayer number alone, so the
    // demo must not give one taxpayer both a paid and an unpaid SKPDKB: the two loops below would
    // then contradict each other.
    const QStringList owed = numbers(
        "SELECT DISTINCT t.NOPOK FROM sptht t WHERE t.NOKB > 0 AND t.RPKB > 0 AND COALESCE(t.NOANG, 0) = 0 AND NOT "
        "EXISTS (SELECT 1 FROM setbpd b WHERE b.NOPOK = t.NOPOK AND b.THP = t.THP AND b.BLP = t.BLP AND b.AYSU = 'K')");
    ASSERT_FALSE(paid.isEmpty()) << "the demo pays an SKPDKB";
    ASSERT_FALSE(owed.isEmpty()) << "and leaves one unpaid";
    // THBKB holds a two-digit year, so 24 becomes 2024. The earliest one among the numbered SKPDKB
    // is taken.
    const int dueYear = 2000 + countOf("SELECT MIN(THBKB) FROM sptht WHERE NOKB > 0");
    const struct {
        const char *entry, *window, *kindBox;
    } windows[] = {{"dxBarButton331", "FormCetakBukuPiutangSKPDAdanSKPDKB", "lookpajak2"},
                   {"dxBarButton393", "FormCetakDaftarSKPDKB", "lookpajak"},
                   {"dxBarButton397", "FormLaporanPiutangPajakperTHKB", "lookpajak"}};
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        settle();
        ListPrintWindow *list = openWindow(w.entry, w.window);
        ASSERT_TRUE(list);
        // `owed` is drawn from the hotel table, so each window is set to that kind before its rows
        // are loaded.
        pick(list, w.kindBox, QStringLiteral("Pajak Hotel"));
        setDate(list, "date1", QDate(dueYear, 1, 1));
        click(list, "cxButton2");
        settle();
        QStringList listed;
        // The rows are read from the list itself after the button is pressed; nothing is printed
        // in this test.
        for (int r = 0; r < list->rows()->rowCount(); ++r)
            listed << list->rows()->value(r, QStringLiteral("NOPOK")).toString();
        for (const QString &nopok : paid)
            EXPECT_FALSE(listed.contains(nopok)) << nopok.toStdString();
        for (const QString &nopok : owed)
            EXPECT_TRUE(listed.contains(nopok)) << nopok.toStdString();
    }
}

TEST_P(DemoBooks, TheAuditLettersStandOnPaidReturnsAndTheirListsShowThem)
{
    // the letters of every kind: each audit weighs a payment the bank took,
    // comes after it and comes before its letter
    const QString kAfter = QStringLiteral("(%1TH%2 * 10000 + %1BL%2 * 100 + %1HR%2) >= "
                                          "(%3TH%4 * 10000 + %3BL%4 * 100 + %3HR%4)");
    for (const TaxKind &k : kKinds) {
        SCOPED_TRACE(k.table);
        const QString table = QString::fromLatin1(k.table);
        // These prefixes fit kAfter to either table: with t. and PER it reads t.THPER, t.BLPER and
        // t.HRPER, with the longer one l.REFLEBIHBAYAR_THPER and so on. It turns a date into one
        // number, 15 March 2025 into 25 * 10000 + 3 * 100 + 15 = 250315, so that comparing numbers
        // compares dates; the same day passes.
        const QString l = QStringLiteral("l.REFLEBIHBAYAR_");
        const QString t = QStringLiteral("t.");
        // What a nil letter must fulfil: the audited tax equals the tax paid, a payment stands
        // behind it, and payment, audit and letter follow in that order. The query below joins the
        // conditions with AND and counts letters for which that is false.
        const QStringList nil{QStringLiteral("t.PAJAKP = t.RPSSP"), QStringLiteral("t.RPSPER = t.PAJAKP"), kPaidBySlip,
                              kAfter.arg(t, "PER", t, "SSP"), kAfter.arg(t, "NI", t, "PER")};
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE COALESCE(t.NONI, 0) > 0 AND NOT (%2)")
                              .arg(table, nil.join(QStringLiteral(" AND ")))),
                  0)
            << "nil letters whose audit found other than the tax paid";
        // An overpayment letter repays what was paid beyond the audited tax: with 1,000,000 paid
        // and 800,000 found, REFLEBIHBAYAR_RPLB must be 200,000. The audited tax must also lie
        // below the tax first returned, and the letter must name the same taxpayer and period as
        // its return.
        const QStringList over{
            QStringLiteral("l.REFLEBIHBAYAR_NOPOK = t.NOPOK AND l.REFLEBIHBAYAR_THP = t.THP "
                           "AND l.REFLEBIHBAYAR_BLP = t.BLP"),
            QStringLiteral("l.REFLEBIHBAYAR_TERBAYAR = t.RPSSP"),
            QStringLiteral("l.REFLEBIHBAYAR_PAJAKP < t.PAJAK"),
            QStringLiteral("l.REFLEBIHBAYAR_RPLB = l.REFLEBIHBAYAR_TERBAYAR - l.REFLEBIHBAYAR_PAJAKP"),
            QStringLiteral("l.REFLEBIHBAYAR_RPLB > 0"),
            kPaidBySlip,
            kAfter.arg(l, "PER", t, "SSP"),
            kAfter.arg(l, "LB", l, "PER")};
        // The letters of the several kinds share one table, and their return's id may point into
        // any of the kinds' tables. Matching AYT as well keeps a hotel letter from being joined to
        // a restaurant return that happens to have the same id.
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM reflebihbayar l INNER JOIN %1 t ON t.id = "
                                         "l.REFLEBIHBAYAR_SPT_ID AND t.AYT = l.REFLEBIHBAYAR_AYT WHERE NOT (%2)")
                              .arg(table, over.join(QStringLiteral(" AND ")))),
                  0)
            << "overpayment letters that repay other than what the audit left over";
    }

    // the lists of the month's letters, kind by kind
    const QString nilLetters = QStringLiteral(
        "SELECT COUNT(*), SUM(t.PAJAKP), 0 FROM %1 t WHERE COALESCE(t.NONI, 0) > 0 "
        "AND t.THNI = 25 AND t.BLNI = 3 AND t.THP = 25");
    // Like nilLetters, this keeps %1 open for the table and returns three columns: the count, the
    // amount added up, and the tax paid. The nil query fills the third with 0, so that both can be
    // read in the same way.
    const QString overpayments = QStringLiteral(
        "SELECT COUNT(*), SUM(l.REFLEBIHBAYAR_RPLB), SUM(l.REFLEBIHBAYAR_TERBAYAR) FROM reflebihbayar l "
        "INNER JOIN %1 t ON t.id = l.REFLEBIHBAYAR_SPT_ID AND t.AYT = l.REFLEBIHBAYAR_AYT WHERE "
        "l.REFLEBIHBAYAR_NOLB > 0 AND l.REFLEBIHBAYAR_THLB = 25 AND l.REFLEBIHBAYAR_BLLB = 3 "
        "AND l.REFLEBIHBAYAR_THP = 25");
    struct LetterList {
        const char *entry, *window, *heading, *table;
        QString letters;    // their count and the sums of the two columns below
        const char *amount; // a printed column to add up
        const char *paid;   // and another, with the amount totalled by the print; null: no totals
    } lists[] = {
        {"dxBarButton304", "cetakSKPDNihil", "Pajak Hotel", "sptht", nilLetters, "pajakp", nullptr},
        {"dxBarButton304", "cetakSKPDNihil", "Pajak Restoran", "sptrm", nilLetters, "pajakp", nullptr},
        {"dxBarButton303", "cetakSKPDLB", "Pajak Hotel", "sptht", overpayments, "reflebihbayar_rplb",
         "reflebihbayar_terbayar"},
        {"dxBarButton303", "cetakSKPDLB", "Pajak Restoran", "sptrm", overpayments, "reflebihbayar_rplb",
         "reflebihbayar_terbayar"},
    };
    for (const LetterList &c : lists) {
        SCOPED_TRACE(std::string(c.window) + " " + c.heading);
        // The table name is filled in here, giving the count in [0], the sum of the `amount`
        // column in [1] and that of the `paid` column in [2].
        const QList<Decimal> expected = sumsOf(c.letters.arg(QLatin1String(c.table)));
        ASSERT_EQ(expected.size(), 3);
        EXPECT_GT(expected[0], Decimal()) << "the demo's letters of the kind";
        settle();
        QWidget *w = openWindowNamed(c.entry, c.window);
        ASSERT_TRUE(w);
        pick(w, "lookrekening", QString::fromLatin1(c.heading));
        setDate(w, "datetahun", QDate(2025, 1, 1));
        child<DateBox>(w, "datecetak")->setEmpty();
        type(w, "ethn", "25");
        type(w, "ebln", "3");
        ASSERT_TRUE(print(c.window, "btcetak")) << script.last().toStdString();
        EXPECT_EQ(Decimal(static_cast<long long>(printedRows().size())), expected[0]);
        EXPECT_EQ(printedSum(c.amount), expected[1]);
        // Laid out for the nil letters too, though their text is not searched: laidOut itself
        // fails the test on a missing template or anything left undrawn.
        const QString text = laidOut();
        if (c.paid) {
            EXPECT_EQ(printedSum(c.paid), expected[2]);
            EXPECT_TRUE(text.contains(shownAmount(expected[1]))) << "the total overpaid\n" << text.toStdString();
            EXPECT_TRUE(text.contains(shownAmount(expected[2]))) << "the total paid\n" << text.toStdString();
        }
    }
}

TEST_P(DemoBooks, TheGuaranteeBooksAddUpToTheirSlipsAndLedger)
{
    // The checks run in both directions, from guarantee to slip and back, and from validated slip
    // to ledger row and back, so neither side can hold a row the other lacks. For example, RPANG1
    // of 300,000 and RPANG2 of 200,000 need RPANG4 of 500,000 and a slip with RPSET 500,000, PAJAK
    // 300,000 and BUSKP 200,000.
    struct Check {
        const char *what;
        const char *sql;
    } checks[] = {
        {"guarantees whose total is not removal and cut-off",
         "SELECT COUNT(*) FROM sptre WHERE COALESCE(NOJABONG, 0) > 0 AND RPANG4 <> RPANG1 + RPANG2"},
        {"guarantees without a slip of their total",
         "SELECT COUNT(*) FROM sptre t WHERE COALESCE(t.NOJABONG, 0) > 0 AND NOT EXISTS (SELECT 1 FROM jabpd s "
         "WHERE s.NOPOK = t.NOPOK AND s.THP = t.THP AND s.KEP = t.KE AND s.RPSET = t.RPANG4 "
         "AND s.PAJAK = t.RPANG1 AND s.BUSKP = t.RPANG2)"},
        {"slips of no guarantee",
         "SELECT COUNT(*) FROM jabpd s WHERE NOT EXISTS (SELECT 1 FROM sptre t WHERE s.NOPOK = t.NOPOK "
         "AND s.THP = t.THP AND s.KEP = t.KE AND COALESCE(t.NOJABONG, 0) > 0)"},
        {"guarantee ledger rows without the validated slip of their amount",
         "SELECT COUNT(*) FROM jator j WHERE NOT EXISTS (SELECT 1 FROM jabpd s WHERE s.NOPOK = j.NOPOK "
         "AND s.THP = j.THP AND s.KEP = j.KEP AND s.NOSSP = j.NOSSP AND s.RPSET = j.RPSET AND s.BPD = 'Y' "
         "AND COALESCE(s.KETBPD, '') <> '')"},
        {"validated slips without their ledger row",
         "SELECT COUNT(*) FROM jabpd s WHERE COALESCE(s.KETBPD, '') <> '' AND NOT EXISTS (SELECT 1 FROM jator j "
         "WHERE j.NOSSP = s.NOSSP)"},
        {"guarantee receipts in the tax ledger", "SELECT COUNT(*) FROM seto WHERE NMSU = 'JABONG'"},
    };
    for (const Check &c : checks)
        EXPECT_EQ(countOf(QString::fromLatin1(c.sql)), 0) << c.what;
    EXPECT_GT(countOf("SELECT COUNT(*) FROM jabpd WHERE COALESCE(KETBPD, '') = ''"), 0)
        << "a guarantee the bank has still to validate";

    const QList<Decimal> guarantees = sumsOf(
        "SELECT COUNT(*), SUM(RPANG1), SUM(RPANG4) FROM sptre WHERE COALESCE(NOJABONG, 0) > 0");
    ASSERT_EQ(guarantees.size(), 3);
    EXPECT_GT(guarantees[0], Decimal(1));
    const QList<Decimal> month = sumsOf("SELECT COUNT(*), SUM(RPSET) FROM jator WHERE THSET = 25 AND BLSET = 3");
    // The months up to and including March, from which the ledger's carried-forward figure is
    // worked out below. Its single entry is read with value(0), which gives a default Decimal
    // rather than failing if the list is empty.
    const QList<Decimal> year = sumsOf("SELECT SUM(RPSET) FROM jator WHERE THSET = 25 AND BLSET <= 3");
    ASSERT_EQ(month.size(), 2);
    EXPECT_GT(month[0], Decimal()) << "a guarantee receipt of the month";

    // the list of the guarantees, and the letters of the year's entries
    settle();
    QWidget *list = openWindowNamed("dxBarButton340", "FormcetakDaftarJabong");
    ASSERT_TRUE(list);
    click(list, "cxButton2");
    ASSERT_TRUE(print("FormcetakDaftarJabong", "cxButton3")) << script.last().toStdString();
    EXPECT_EQ(Decimal(static_cast<long long>(printedRows().size())), guarantees[0]);
    EXPECT_EQ(printedSum("rpang4"), guarantees[2]);
    QString text = laidOut();
    EXPECT_TRUE(text.contains(shownAmount(guarantees[2]))) << text.toStdString();
    // and its small print for the dot-matrix printer
    QFile nota(QDir(loginState().folderOutfile()).filePath(QStringLiteral("nota.prn")));
    // Removes a file left by an earlier print, so that opening it below succeeds just when this
    // click has written it.
    nota.remove();
    script.shown.clear();
    click(list, "cxButton1");
    settle();
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly)) << script.last().toStdString();
    text = QString::fromUtf8(nota.readAll());
    EXPECT_TRUE(text.contains(shownAmount(guarantees[2]))) << text.toStdString();

    settle();
    QWidget *selection = openWindowNamed("dxBarButton333", "FormcetakJabong");
    ASSERT_TRUE(selection);
    setDate(selection, "DateTimePicker5", QDate(2025, 1, 1));
    child<QAbstractButton>(selection, "CheckBox6")->setChecked(true);
    click(selection, "cxButton2");
    settle();
    // The first window merely makes the selection; the letters are printed from a second one that
    // it opens, so that one has to be there before print is called on it.
    ASSERT_TRUE(FindForm("FormPencetakanSewaasetjabong")) << script.last().toStdString();
    ASSERT_TRUE(print("FormPencetakanSewaasetjabong", "cxButton5")) << script.last().toStdString();
    EXPECT_EQ(Decimal(static_cast<long long>(printedRows().size())), guarantees[0]);
    EXPECT_EQ(printedSum("rpang1"), guarantees[1]);
    EXPECT_EQ(printedSum("rpang4"), guarantees[2]);
    // The text is not needed; the call is made for the template checks inside.
    laidOut();

    // the month's ledger
    settle();
    QWidget *ledger = openWindowNamed("dxBarButton280", "FormcetakBukupembantuJabong");
    ASSERT_TRUE(ledger);
    setDate(ledger, "dtTahun", QDate(2025, 1, 1));
    setDate(ledger, "dtBulan", QDate(2025, 3, 1));
    click(ledger, "cxButton2");
    ASSERT_TRUE(print("FormcetakBukupembantuJabong", "cxButton3")) << script.last().toStdString();
    EXPECT_EQ(Decimal(static_cast<long long>(printedRows().size())), month[0]);
    EXPECT_EQ(printedSum("rpset"), month[1]);
    // An unreadable heading parses to no value, which equals no Decimal, so these comparisons fail
    // on it without a fallback.
    EXPECT_EQ(Decimal::parse(header("bulanini")), month[1]);
    EXPECT_EQ(Decimal::parse(header("sd_bulanini")), year.value(0));
    // What came in before March is the year so far less the month: 900,000 up to March with
    // 300,000 in March must show 600,000 carried forward.
    EXPECT_EQ(Decimal::parse(header("sd_bulanlalu")), year.value(0) - month[1]);
    text = laidOut();
    EXPECT_TRUE(text.contains(shownAmount(month[1]))) << text.toStdString();
}

TEST_P(DemoBooks, EveryBookOfPaymentsAndBookkeepingPrintsTheDemoMonth)
{
    // Returns the filling step for windows that ask for a kind and a year. The lambda keeps the
    // bare pointers, so the arguments must outlive the table of books, as string literals do.
    const auto kindAndYear = [](const char *kind, const char *year = "25") {
        return [kind, year](QWidget *w) {
            pick(w, "DBLookupComboBox1", QString::fromLatin1(kind));
            type(w, "Edit13", QString::fromLatin1(year));
        };
    };
    // For books that need no more than their dates. The loop calls `fill` for each book, and
    // calling an empty std::function would throw.
    const auto nothing = [](QWidget *) {};
    // One row per book. The loop sets the month's dates, runs `fill`, which may replace them,
    // prints, and then wants a sum above zero for each name in `figures`; the names are in lower
    // case and parted by spaces.
    struct Book {
        const char *entry, *window, *button;
        std::function<void(QWidget *)> fill; // after the month's dates
        const char *figures;                 // printed columns whose sums are above 0
    } books[] = {
        // payments: the daily receipt book and the deposit slip
        {"tgh8", "cetaksetoranharian", "cxButton1",
         [](QWidget *w) {
             pick(w, "DBLookupComboBox2", "Pajak Air Tanah");
             // monthDates reaches the pickers numbered 1 to 3, so the two that bound this book's
             // period are set here.
             child<QDateEdit>(w, "DateTimePicker4")->setDate(QDate(2025, 3, 1));
             child<QDateEdit>(w, "DateTimePicker5")->setDate(kMonthEnd);
         },
         "rpset"},
        {"dxBarButton381", "FormCetakSTSHarian", "cxButton2",
         [](QWidget *w) {
             // Replaces the month's last day set by monthDates with a day known to hold
             // groundwater slips. The signal goes out before the kind is picked, because the lists
             // follow the day.
             auto *box = child<DateBox>(w, "DateTimePicker2");
             box->setDate(bankDay());
             emit box->closedUp();
             pick(w, "DBLookupComboBox2", "Pajak Air Tanah");
         },
         "setoran"},
        // control books and realisations; the underpayment assessments are
        // of the year before, the instalment book goes by the terms' year
        {"dxBarButton237", "FormcetakBukukendali", "cxButton1", kindAndYear("Pajak Reklame"), "rpskp"},
        {"dxBarButton244", "FormcetakRealisasiTunggakan", "cxButton1", kindAndYear("Pajak Hotel"), "jumlah_pembayaran"},
        {"dxBarButton240", "FormcetakRealisasiPembukuan", "cxButton1", kindAndYear("Pajak Hotel"), "jumlah_pembayaran"},
        {"dxBarButton335", "FormcetakBukukendaliSKPDKB", "cxButton1", kindAndYear("Pajak Hotel", "24"),
         "jumlah_pembayaran"},
        {"dxBarButton334", "FormcetakBukukendaliSKPDAngsur", "cxButton1", kindAndYear("Pajak Hotel"),
         "jumlah_pembayaran"},
        // the bank's daily print, of all tellers and of the demo's teller
        {"bpd5", "FormcetakrealisasiBPD", "cxButton2", [](QWidget *w) { setDate(w, "DateTimePicker2", bankDay()); },
         "rpset"},
        {"dxBarButton380", "FormcetakrealisasiBPD", "cxButton2",
         [](QWidget *w) {
             setDate(w, "DateTimePicker2", bankDay());
             pick(w, "DBLookupPetugas", kDemoTeller);
         },
         "rpset"},
        // receipts against the year's targets
        {"dxBarButton327", "FcetakLampiranLaporanBulanan", "cxButton1", nothing, "targetanggaran sd_bulanini"},
        {"dxBarButton328", "Formcetakpersentaserealisasi", "cxButton1", nothing, "targetanggaran sd_bulanini"},
        {"dxBarButton281", "FormcetakRealisasipajakD", "cxButton1", nothing, "targetanggaran sd_bulanini"},
        {"dxBarButton282", "FormcetakRealisasipajakDetail", "cxButton1", nothing, "targetanggaran sd_bulanini"},
        // the treasurer's books
        {"dxBarButton54", "Fcetaklaporansetoranbkp", "cxButton1", nothing, "sd_hariini"},
        {"dxBarButton68", "FcetakLampiranLaporanHarian", "cxButton1", nothing, "sd_hariini"},
        {"dxBarButton90", "FormcetakPenerimaanBKP", "cxButton2", nothing, "sd_hariini"},
        {"dxBarButton64", "Formcetakbku", "cxButton2", nothing, "rpset"},
        {"dxBarButton59", "FRekapPenerimaanHarian", "cxButton2", nothing, "pajakhotel pajakabt pajakreklame"},
        // lists, cards and turnover of the year
        {"dxBarButton276", "cetakSKPDKB", "btcetak",
         [](QWidget *w) {
             pick(w, "lookrekening", "Pajak Hotel");
             setDate(w, "datetahun", QDate(2024, 1, 1));
             type(w, "ethn", "25");
         },
         "rpkb"},
        {"ttp9", "Formcetakkartupenetapan", "cxButton1",
         [](QWidget *w) { pick(w, "DBLookupComboBox1", "Pajak Air Tanah"); }, "pajak vol"},
        {"ttp6", "FormCetakDaftarSPT", "cxButton1",
         [](QWidget *w) {
             // A taxpayer with a paid return, so that the printed tax is above zero.
             type(w, "edtnopok", QString::number(paidHotel()));
             pick(w, "DBLookupComboBox1", "Pajak Hotel");
         },
         "pajak"},
        {"dxBarButton283", "FormPembukuanPajakV2", "cxButton3",
         [](QWidget *w) {
             pick(w, "lookpajak", "Pajak Hotel");
             type(w, "enomor", QString::number(paidHotel()));
             click(w, "cxButton2");
         },
         "rpset"},
        {"dxBarButton289", "Formcetakomsetahunan", "cxButton1", kindAndYear("Pajak Hotel"), "febuari"},
    };
    for (const Book &b : books) {
        SCOPED_TRACE(b.entry);
        settle();
        QWidget *w = openWindowNamed(b.entry, b.window);
        ASSERT_TRUE(w) << b.window;
        // The dates come first, so that a book's own filling can override them.
        monthDates(w);
        b.fill(w);
        script.shown.clear();
        ASSERT_TRUE(print(b.window, b.button)) << b.window << ": " << script.last().toStdString();
        // The names of the printed columns go into the failure message: a misspelt or missing
        // column also sums to zero, and the list tells that apart from a book with no money in it.
        QStringList fields;
        for (const QString &f : printedRowSet() ? printedRowSet()->fieldNames() : QStringList())
            fields << f.toLower();
        for (const QString &figure : QString::fromLatin1(b.figures).split(' '))
            EXPECT_GT(printedSum(figure.toLatin1().constData()), Decimal())
                << b.window << " " << figure.toStdString() << " of " << fields.join(' ').toStdString();
    }

    // the SKPD realisation shows its own report: the hotel returns' turnover
    settle();
    QWidget *w = openWindowNamed("R", "FormcetakRealisasiSKPD");
    ASSERT_TRUE(w);
    kindAndYear("Pajak Hotel")(w);
    script.shown.clear();
    // This window is clicked directly instead of through print, and its figures are read from the
    // text of the preview it holds rather than from printed rows.
    click(w, "cxButton1");
    settle();
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    const QList<ReportPreview *> previews = w->findChildren<ReportPreview *>();
    // Exactly one preview is expected, so that the text read next is certain to be the one this
    // click produced.
    ASSERT_EQ(previews.size(), 1);
    const QString text = QString::fromUtf8(reportPlainText(previews.first()->document()));
    // The dots are optional, so the amount is found as 12.000.000 or as 12000000.
    EXPECT_TRUE(text.contains(QRegularExpression("12\\.?000\\.?000"))) << text.toStdString();
}
