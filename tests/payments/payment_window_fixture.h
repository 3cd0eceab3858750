/*
 * Drives a payment window inside the main-window fixture and reads back the reports it previews.
 * SetUp sets the operator name, the clock and the templates; a test then passes its new window to
 * open(), acts on it, and uses previewText() or previews() on the previews that are children of
 * that window. TearDown undoes the window, clock and identity.
 */
#pragma once
#include "db/connection.h"
#include "db/data_module.h"
#include "db/server_clock.h"
#include "main_window_test.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "scripted_messages.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shipped_templates.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// GoogleTest picks up this overload to show a string list in a failed assertion.
inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

// The shared main-window fixture with the shipped templates, an operator
// and a pinned server clock; a teller window is opened and driven as the
// operator does.
class TellerWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it is checked
        // again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        server_clock::pin(QDateTime(QDate(2025, 4, 5), QTime(9, 30)));
        installShippedTemplates(loginState().FolderDataAplikasi);
    }

    void TearDown() override
    {
        // The window goes before the base fixture is torn down; if it is already destroyed, the
        // QPointer is null and the delete does nothing.
        delete window.data();
        MainWindowTest::TearDown();
        server_clock::pin(QDateTime());
        loginState().clearIdentity();
    }

    void open(QWidget *made)
    {
        window = made;
        // A window that closes itself stays alive, so a test can still inspect it; TearDown
        // deletes it.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        drive(window);
        showActive(window);
    }

    // The text of the one report preview the window opened, closed after reading.
    QString previewText()
    {
        const QList<ReportPreview *> previews = window->findChildren<ReportPreview *>();
        EXPECT_EQ(previews.size(), 1);
        // EXPECT_EQ does not stop the function, and first() needs a non-empty list.
        if (previews.size() != 1)
            return QString();
        const ReportDocument &document = previews.first()->document();
        EXPECT_TRUE(document.log.isEmpty()) << document.log.join('\n').toStdString();
        const QString text = QString::fromUtf8(reportPlainText(document));
        // Deleting the preview lets the next call again find exactly one.
        delete previews.first();
        return text;
    }

    int previews() const { return window->findChildren<ReportPreview *>().size(); }

    QPointer<QWidget> window;
};
