#include "all_windows_fixture.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "scripted_messages.h"
#include "shell/login_state.h"
#include "ui/number_box.h"
#include "ui/window_factory.h"
#include "window_driver.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>

#include <map>

namespace {

// What an operator may type into a number box that is no usable number.
const QStringList kExtremeValues = {
    QStringLiteral("9999999999999999999999999999999999999999"), // 40 digits
    QStringLiteral("abc"),
    QStringLiteral("-"),
    QString(),
};

// Every table's row count: nothing typed and left may write a row.
std::map<QString, int> rowCounts()
{
    std::map<QString, int> counts;
    for (const QString &table : recordDb().tables()) {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        counts[table] = q.next() ? q.value(0).toInt() : -1;
    }
    return counts;
}

class ExtremeValues : public AllWindowsTest {
protected:
    void SetUp() override
    {
        AllWindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        server_clock::pin(QDateTime(QDate(2025, 5, 11), QTime(9, 30)));
        // a hotel taxpayer, so the return windows can be processed into editing
        runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BAL, BKEC, BKEL, BBU) "
                           "VALUES (1001, 'P', 3, 'HOTEL SATU', 'Jl. Merdeka No. 1', 2, 4, '0101')");
    }

    void TearDown() override
    {
        for (Dataset *query : module.all())
            query->close();
        loginState().clearIdentity();
        AllWindowsTest::TearDown();
    }

    // Makes the registered window, shows it at `size` (none, or a floating
    // window: its own) and processes it for the taxpayer where it has a key,
    // as an operator would.
    QPointer<QWidget> openProcessed(const QString &name, const QSize &size = QSize())
    {
        QPointer<QWidget> window = window_factory::make(name);
        if (!window)
            return window;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        drive(window);
        if (size.isValid() && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            window->resize(size);
        showActive(window);
        processWhereThereIsAKey();
        return window;
    }

    // An entry window is processed for the taxpayer first, so its boxes open.
    void processWhereThereIsAKey()
    {
        auto *nopok = driven()->findChild<QLineEdit *>(QStringLiteral("enopok"));
        auto *processing = driven()->findChild<QAbstractButton *>(QStringLiteral("cxButton1"));
        if (!nopok || !processing || !nopok->isEnabled())
            return;
        typeOver("enopok", QStringLiteral("1001"));
        processing->click();
    }
};
INSTANTIATE_ON_ENGINES(ExtremeValues);

} // namespace

TEST_P(ExtremeValues, EveryNumberBoxOfEveryWindowRefusesThemWithAMessageAndWritesNothing)
{
    QStringList typedInto;
    for (const QString &name : window_factory::names()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> window = openProcessed(name);
        ASSERT_TRUE(window);
        const std::map<QString, int> before = rowCounts();
        script.shown.clear();

        for (NumberBox *box : window->findChildren<NumberBox *>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            const QByteArray boxName = box->objectName().toLatin1();
            typedInto << name + "." + box->objectName();
            for (const QString &value : kExtremeValues) {
                SCOPED_TRACE((box->objectName() + " <- " + value).toStdString());
                typeAndLeave(boxName.constData(), value);
                ASSERT_TRUE(window) << "the window ended";
                EXPECT_TRUE(window->isVisible());
                EXPECT_LE(box->text().size(), NumberBox::kMoneyLength);
            }
        }
        for (const messages::Message &m : script.shown) {
            EXPECT_FALSE(m.text.trimmed().isEmpty());
            EXPECT_FALSE(m.text.startsWith("Terjadi kesalahan")) << m.text.toStdString();
        }
        EXPECT_EQ(rowCounts(), before) << "typing and leaving wrote rows";
        delete window.data();
    }
    // the hotel return was processed into editing: its turnover boxes were reached
    EXPECT_TRUE(typedInto.contains("FormPendataanHotel.edbomsetharian")) << typedInto.join(", ").toStdString();
}

// On a 1366x768 screen a working window gets the MDI area beside the menu pane,
// under the menu and status bars; a floating window gets the screen less its
// title bar. No window is larger than that, and every one of its buttons is
// in view there without scrolling, also after Processing showed the whole
// record.
const QSize kMdiAreaAt1366x768(1366 - 260, 768 - 90);
const QSize kFloatingAt1366x768(1366, 768 - 40);

// Whether the whole button shows: inside every widget around it up to the
// window, the viewport of a scrolled form included (at the top of its scroll).
bool inView(const QWidget *button, const QWidget *window)
{
    for (const QWidget *w = button->parentWidget(); w; w = w->parentWidget()) {
        if (!w->rect().contains(QRect(button->mapTo(w, QPoint()), button->size())))
            return false;
        if (w == window)
            break;
    }
    return true;
}

TEST_P(ExtremeValues, EveryWindowFitsA1366x768ScreenWithEveryButtonInViewWithoutScrolling)
{
    for (const QString &name : window_factory::names()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> window = openProcessed(name, kMdiAreaAt1366x768);
        ASSERT_TRUE(window);
        const bool floating = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (floating)
            window->adjustSize(); // as it opens over the main window
        QCoreApplication::processEvents();
        for (QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>())
            for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                bar->setValue(bar->minimum());
        const QSize room = floating ? kFloatingAt1366x768 : kMdiAreaAt1366x768;
        EXPECT_LE(window->width(), room.width());
        EXPECT_LE(window->height(), room.height());
        for (QPushButton *b : window->findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            EXPECT_TRUE(inView(b, window)) << b->objectName().toStdString() << " \"" << b->text().toStdString()
                                           << "\" at " << b->mapTo(window, QPoint()).y();
        }
        delete window.data();
    }
}
