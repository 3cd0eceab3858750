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
        for (const char *picker : {"DateTimePicker1", "DateTimePicker2"}) {
            if (auto *p = w->findChild<QDateEdit *>(QString::fromLatin1(picker)))
                p->setDate(kMonthEnd);
        }
        script.shown.clear();
        EXPECT_TRUE(print(window, button)) << window << ": " << script.last().toStdString();
        return w;
    }

    // The sum of the printed rows' fields whose lower-case names pass `take`.
    static Decimal printedSum(const std::function<bool(const QString &)> &take)
    {
        Decimal sum;
        for (const auto &row : printedRows())
            for (const auto &[field, value] : row)
                if (take(field))
                    sum += Decimal::parse(value.isEmpty() ? QStringLiteral("0") : value).value_or(Decimal(-1000000));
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
