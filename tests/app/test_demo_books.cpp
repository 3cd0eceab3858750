// The demo month as a newcomer prints it: every book of the receiving
// treasurer and the bank shows the month's figures, and they add up to the
// demo's receipts ledger; every demo row that says paid has its slip or its
// ledger rows.
#include "../reports/ledger_books_fixture.h"
#include "decimal_printing.h"

#include "app/demo_data.h"
#include "app/demo_letters.h"
#include "app/demo_payments.h"
#include "app/demo_tax_objects.h"

#include <functional>
#include <set>

namespace {

// init-db on this day makes March 2025 the demo month.
const QDate kToday(2025, 4, 10);
const QDate kMonthEnd(2025, 3, 31);

// The ledger's sum of RPSET over the demo month's rows of the condition.
Decimal ledgerSum(const QString &condition)
{
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT SUM(s.RPSET) FROM seto s WHERE s.THSET = 25 AND s.BLSET = 3 AND ")
                             + condition);
    return q.next() ? Decimal::fromVariant(q.value(0)).value_or(Decimal()) : Decimal(-1);
}

const QString kReceipts = QStringLiteral("COALESCE(s.KDBANK, 0) <> 20");
const QString kDeposits = QStringLiteral("s.KDBANK = 20");
const QString kRegistered = QStringLiteral("EXISTS (SELECT 1 FROM wpr w WHERE w.NOPOK = s.NOPOK)");

int countOf(const QString &sql)
{
    QSqlQuery q = runSql(recordDb(), sql);
    return q.next() ? q.value(0).toInt() : -1;
}

class DemoBooks : public LedgerBookTest {
protected:
    void SetUp() override
    {
        LedgerBookTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // as init-db --demo makes it
        const QSqlDatabase db = recordDb();
        addDemoData(db, 40);
        addAdvertisingDemo(db, kToday);
        addGroundwaterDemo(db, kToday);
        addLettersDemo(db, kToday);
        addPaymentsDemo(db, kToday);
    }

    // Opens the book by its menu entry on the demo month's last day and
    // prints it.
    QWidget *printBook(const char *entry, const char *window, const char *button)
    {
        QWidget *w = openWindow(entry, window);
        if (!w)
            return nullptr;
        for (const char *picker : {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3"}) {
            if (auto *p = w->findChild<QDateEdit *>(QString::fromLatin1(picker)))
                p->setDate(kMonthEnd);
        }
        script.shown.clear();
        EXPECT_TRUE(print(window, button)) << window << ": " << script.last().toStdString();
        return w;
    }

    // The sum of the printed rows' fields whose lower-case names pass `take`,
    // read as the report reads them (a numeric column may come as a double).
    static Decimal printedSum(const std::function<bool(const QString &)> &take)
    {
        Decimal sum;
        Dataset *rows = mainReports().ZQreport;
        for (int r = 0; rows->isOpen() && r < rows->rowCount(); ++r) {
            std::set<QString> seen; // a book may select a column twice: the template sees it once
            for (const QString &field : rows->fieldNames())
                if (seen.insert(field.toLower()).second && take(field.toLower()))
                    sum += Decimal::fromVariant(rows->value(r, field)).value_or(Decimal(-1000000));
        }
        return sum;
    }

    static Decimal printedSum(const char *field)
    {
        const QString name = QString::fromLatin1(field);
        return printedSum([&](const QString &f) { return f == name; });
    }
};
INSTANTIATE_ON_ENGINES(DemoBooks);

} // namespace

TEST_P(DemoBooks, EveryPaidRowHasItsSlipOrLedgerRowsAndEverySlipIsBooked)
{
    const Decimal receipts = ledgerSum(kReceipts);
    EXPECT_GT(receipts, Decimal()) << "the demo month takes money";
    EXPECT_EQ(ledgerSum(kDeposits), receipts) << "the treasurer deposits all the month took";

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
    const Decimal registered = ledgerSum(kReceipts + QStringLiteral(" AND ") + kRegistered);
    const Decimal deposits = ledgerSum(kDeposits);
    ASSERT_GT(receipts, Decimal());

    // the day per account on the month's last day: up to it is the month
    struct DayBook {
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
    EXPECT_EQ(printedSum([](const QString &f) { return f.startsWith("pajak") || f.startsWith("bngdnd"); }), receipts);

    QWidget *list = openWindow("dxBarButton47", "Fcetakdaftarsetoran");
    ASSERT_TRUE(list);
    type(list, "Edit1", "25");
    type(list, "Edit2", "3");
    ASSERT_TRUE(print("Fcetakdaftarsetoran", "cxButton1")) << script.last().toStdString();
    EXPECT_EQ(printedSum("rpset"), receipts) << "an instalment's interest folded into its row";

    // the subsidiary ledger of every account the treasurer deposited on
    QSqlQuery accounts = runSql(recordDb(),
                                "SELECT DISTINCT r.NMREK FROM seto s INNER JOIN tblrek r ON r.PEND = s.PEND "
                                "AND r.PAD = s.PAD AND r.PJK = s.PJK AND r.AYT = s.AYT AND r.JEN = s.JEN "
                                "WHERE s.KDBANK = 20 ORDER BY r.NMREK");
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
        const Decimal month = Decimal::parse(header("bulanini")).value_or(Decimal(-1));
        EXPECT_EQ(printedSum("rpset"), month);
        subsidiary += month;
        ++books;
    }
    EXPECT_GT(books, 1);
    EXPECT_EQ(subsidiary, deposits);

    // the bank's daily receipts over the month's days: every slip the bank
    // validated, at any station, and the receipt booked by hand, which no
    // counter keyed; no transfer and no deposit
    std::set<QString> listed;
    for (QDate day(2025, 3, 1); day <= kMonthEnd; day = day.addDays(1)) {
        settle();
        QWidget *w = openWindow("bpd5", "FormcetakrealisasiBPD");
        ASSERT_TRUE(w);
        setDate(w, "DateTimePicker2", day);
        if (print("FormcetakrealisasiBPD", "cxButton2"))
            for (const QString &number : column("NOSSP"))
                listed.insert(number);
    }
    std::set<QString> expected;
    QSqlQuery slips = runSql(recordDb(), "SELECT NOSSP FROM setbpd WHERE BPD = 'Y' UNION "
                                         "SELECT NOSSP FROM seto WHERE NMSU = 'LAIN-2'");
    while (slips.next())
        expected.insert(slips.value(0).toString());
    EXPECT_GE(expected.size(), 6u);
    EXPECT_EQ(listed, expected);
}
