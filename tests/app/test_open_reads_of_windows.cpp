#include "all_windows_fixture.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "open_read_probe.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/window_factory.h"

#include <QAbstractButton>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

class OpenReadsOfWindows : public AllWindowsTest {
protected:
    void SetUp() override
    {
        AllWindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        server_clock::pin(QDateTime(QDate(2025, 5, 11), QTime(9, 30)));
        // more rows than a page or a read batch, for the searches to find
        for (int i = 0; i < 300; ++i) {
            runSql(recordDb(),
                   "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BAL, BKEC, BKEL, BBU) VALUES (?, 'P', 3, ?, "
                   "'Jl. Merdeka', 2, 4, '0101')",
                   {1001 + i, QStringLiteral("HOTEL %1").arg(i)});
            runSql(recordDb(),
                   "INSERT INTO sptht (NOPOK, THP, BLP, HRP, THSPT, BLSPT, HRSPT, RPOMZ, PAJAK) "
                   "VALUES (?, 25, 4, 0, 25, 5, 2, 1000000, 100000)",
                   {1001 + i});
        }
    }

    void TearDown() override
    {
        for (Dataset *query : module.all())
            query->close();
        mainReports().closeRows();
        loginState().clearIdentity();
        AllWindowsTest::TearDown();
    }
};
INSTANTIATE_ON_ENGINES(OpenReadsOfWindows);

// A search button of the window: "Cari" however its accelerator is written.
QList<QAbstractButton *> searchButtons(QWidget *window)
{
    QList<QAbstractButton *> found;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Cari"))
            found << b;
    return found;
}

// Counts the statements SQLite starts on a connection while it lives.
class StatementCounter {
public:
    explicit StatementCounter(const QSqlDatabase &db)
        : handle_(*static_cast<sqlite3 *const *>(db.driver()->handle().data()))
    {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementCounter::count, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    int started = 0;

private:
    static int count(unsigned, void *self, void *, void *)
    {
        ++static_cast<StatementCounter *>(self)->started;
        return 0;
    }
    sqlite3 *handle_;
};

} // namespace

// A window reads its lists and dates when it first shows, not while it is
// built: the menu and the window registry build windows they never show.
TEST_P(OpenReadsOfWindows, NoWindowReadsTheDatabaseBeforeItShows)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "statements are counted through SQLite's trace";
    const StatementCounter records(recordDb());
    const StatementCounter users(userDb());
    for (const QString &name : window_factory::names()) {
        const int before = records.started + users.started;
        const std::unique_ptr<QWidget> window(window_factory::make(name));
        ASSERT_TRUE(window) << name.toStdString();
        EXPECT_EQ(records.started + users.started, before) << name.toStdString() << " read the database while built";
    }
}

// After a window opened and ran its search, control is back with the
// operator: none of the window's datasets (nor the data module's or the
// report rows) may hold a statement or read transaction open.
TEST_P(OpenReadsOfWindows, NoWindowLeavesAReadOpenAfterItsSearch)
{
    const OpenReadProbe probe(*database);
    ASSERT_TRUE(probe.error().isEmpty()) << probe.error().toStdString();
    int searched = 0;
    for (const QString &name : window_factory::names()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> window = window_factory::make(name);
        ASSERT_TRUE(window);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        drive(window);
        showActive(window);
        QCoreApplication::processEvents();
        EXPECT_EQ(probe.held(), QString()) << "after opening";
        for (QAbstractButton *b : searchButtons(window)) {
            b->click();
            QCoreApplication::processEvents();
            ++searched;
            EXPECT_EQ(probe.held(), QString()) << "after " << b->objectName().toStdString();
        }
        for (QWidget *w : QApplication::topLevelWidgets()) // floating results and previews
            if (w != main.get() && w != window && w->isVisible())
                w->close();
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(searched, 10) << "the searches were reached";
}
