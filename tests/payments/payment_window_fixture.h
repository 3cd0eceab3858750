#pragma once
#include "db/connection.h"
#include "db/data_module.h"
#include "db/server_clock.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "scripted_messages.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shipped_templates.h"
#include "test_database.h"
#include "window_driver.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

// A fresh database, the data module, the main window (status bar and
// reports), the shipped templates, an operator, a pinned server clock and
// every message box answered by the script; a payment window is opened and
// driven as the operator does.
class PaymentWindowTest
    : public DatabaseTest
    , protected WindowDriver {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        setDm(&module);
        main = std::make_unique<Tformutama>(home.path());
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        server_clock::pin(QDateTime(QDate(2025, 4, 5), QTime(9, 30)));
        installShippedTemplates(loginState().FolderDataAplikasi);
    }

    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        for (Dataset *query : module.all())
            query->close();
        setDm(nullptr);
        server_clock::pin(QDateTime());
        loginState().clearIdentity();
        DatabaseTest::TearDown();
    }

    void open(QWidget *made)
    {
        window = made;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        drive(window);
        showActive(window);
    }

    // The text of the one report preview the window opened, closed after reading.
    QString previewText()
    {
        const QList<ReportPreview *> previews = window->findChildren<ReportPreview *>();
        EXPECT_EQ(previews.size(), 1);
        if (previews.size() != 1)
            return QString();
        const ReportDocument &document = previews.first()->document();
        EXPECT_TRUE(document.log.isEmpty()) << document.log.join('\n').toStdString();
        const QString text = QString::fromUtf8(reportPlainText(document));
        delete previews.first();
        return text;
    }

    int previews() const { return window->findChildren<ReportPreview *>().size(); }

    QTemporaryDir home;
    Tdm module;
    std::unique_ptr<Tformutama> main;
    QPointer<QWidget> window;
    ScriptedMessages script;
};
