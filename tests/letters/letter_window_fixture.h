#pragma once
#include "db/server_clock.h"
#include "letters/letters_windows.h"
#include "main_window_test.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "shell/dispatch.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "shipped_templates.h"
#include "table_rows.h"
#include "ui/date_box.h"
#include "ui/number_box.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

// The main window with the menu's dispatch and the letter windows, an
// operator, the shipped templates and the server clock at 5 April 2025. A
// letter window is opened through its menu entry and driven as the operator
// does.
class LetterWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installDispatch(*main);
        registerLettersWindows();
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        server_clock::pin(QDateTime(QDate(2025, 4, 5), QTime(9, 30)));
    }

    void TearDown() override
    {
        mainReports().ZQreport->close();
        MainWindowTest::TearDown();
        server_clock::pin(QDateTime());
        loginState().clearIdentity();
    }

    void openEntry(const QString &entry, const QString &windowName)
    {
        main->chooseEntry(entry);
        QWidget *window = FindForm(windowName);
        ASSERT_TRUE(window);
        showActive(main.get());
        installShippedTemplates(loginState().FolderDataAplikasi);
        drive(window);
    }

    static void addTaxpayer(int nopok, const QString &name)
    {
        insertRow("wpr", {{"NOPOK", nopok},
                          {"PR", "P"},
                          {"GOL", 1},
                          {"BNAMA", name},
                          {"BAL", "Jl. Merdeka 1"},
                          {"BKEC", 1},
                          {"BKEL", 2}});
    }

    // A monthly record of the taxpayer; `more` sets further columns.
    static qint64 addRecord(const QString &table, int nopok, int thp, int blp, int ke, const NamedValues &more = {})
    {
        NamedValues row{{"NOPOK", nopok}, {"THP", thp}, {"BLP", blp},       {"HRP", 0},
                        {"KE", ke},       {"PEND", 4},  {"PAD", 1},         {"PJK", 1},
                        {"AYT", 1},       {"JEN", 1},   {"PAJAK", 1000000}, {"RPSSP", 800000}};
        overrideValues(row, more);
        insertRow(table, row);
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM %1").arg(table));
        q.next();
        return q.value(0).toLongLong();
    }

    static QSqlRecord rowOf(const QString &table, qint64 id)
    {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
        return q.next() ? q.record() : QSqlRecord();
    }

    static int count(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = runSql(recordDb(), sql, values);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Names the taxpayer, the period and the location and presses "&Enter >>".
    void enter(int nopok, const QDate &period, int location = 0)
    {
        child<QLineEdit>("cxke")->setText(QString::number(location));
        processPeriod(QString::number(nopok), period);
    }

    Decimal amount(const char *name) const { return child<NumberBox>(name)->value().value_or(Decimal(-1)); }

    // A field of the report's header row, by its name.
    static QVariant header(const QString &field)
    {
        const QAbstractItemModel *model = mainReports().ZQvreport();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == field)
                return model->index(0, c).data();
        return {};
    }

    // The text of the one preview the window opened, closed after reading;
    // the shipped template read without a complaint.
    QString printedText()
    {
        const QList<ReportPreview *> previews = driven()->findChildren<ReportPreview *>();
        EXPECT_EQ(previews.size(), 1);
        if (previews.size() != 1)
            return {};
        const ReportDocument &document = previews.first()->document();
        EXPECT_TRUE(document.log.isEmpty()) << document.log.join('\n').toStdString();
        const QString text = QString::fromUtf8(reportPlainText(document));
        delete previews.first();
        return text;
    }

    // The previews the window opened, closed after counting.
    int previewsShown()
    {
        const QList<ReportPreview *> previews = driven()->findChildren<ReportPreview *>();
        qDeleteAll(previews);
        return static_cast<int>(previews.size());
    }
};
