#pragma once
#include "collection/collection_windows.h"
#include "common/ini_file.h"
#include "db/server_clock.h"
#include "document_texts.h"
#include "list_print_driver.h"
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
#include "ui/window_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QSqlQuery>

#include <memory>

// The main window with the collection windows, the shipped templates, the
// office's place of summons and the server clock at 5 May 2025. A warning
// window is opened through its menu entry (or made by name when the menu
// shows none) and driven as the operator does; every print it hands over is
// kept and goes on to the main window's report side.
class WarningLetterTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installDispatch(*main);
        registerCollectionWindows();
        server_clock::pin(QDateTime(QDate(2025, 5, 5), QTime(9, 30)));
        showActive(main.get()); // names the program and data folders
        ASSERT_TRUE(
            WriteIni(loginState().confIni(), "kantor", "tempatundangan", "Ruang Rapat Lt. 2\\nJl. Balai Kota No. 1"));
        installShippedTemplates(loginState().FolderDataAplikasi);
    }

    void TearDown() override
    {
        list.reset();
        mainReports().ZQreport->close();
        MainWindowTest::TearDown();
        server_clock::pin(QDateTime());
    }

    // Opens the window through the menu entry, or by its name without one.
    ListPrintWindow *openWindow(const QString &windowName, const QString &entry = {})
    {
        list.reset();
        QWidget *window = nullptr;
        if (entry.isEmpty()) {
            window = track(window_factory::make(windowName));
            showActive(window);
        } else {
            main->chooseEntry(entry);
            window = FindForm(windowName);
        }
        auto *list_window = qobject_cast<ListPrintWindow *>(window);
        EXPECT_NE(list_window, nullptr) << windowName.toStdString();
        if (!list_window)
            return nullptr;
        drive(list_window);
        list = std::make_unique<ListPrintDriver>(list_window);
        return list_window;
    }

    static void addTaxpayer(int nopok, const QString &name, const NamedValues &more = {})
    {
        NamedValues row{{"NOPOK", nopok},         {"PR", "P"},          {"GOL", 2},  {"BNAMA", name},
                        {"BAL", "Jl. Merdeka 1"}, {"PNAMA", "Pemilik"}, {"BKEC", 1}, {"BKEL", 2}};
        overrideValues(row, more);
        insertRow("wpr", row);
    }

    // A record of the table; its id.
    static qint64 addRecord(const QString &table, const NamedValues &values)
    {
        insertRow(table, values);
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM %1").arg(table));
        q.next();
        return q.value(0).toLongLong();
    }

    void setYear(const char *name, int year) { child<QDateEdit>(name)->setDate(QDate(year, 5, 5)); }
    void setNumbers(const QString &numbers)
    {
        child<QLineEdit>("enomor")->clear();
        type("enomor", numbers);
    }
    void chooseKind(const QString &name) { chooseText("lookpajak", name); }
    void fillLetter(const QString &number, const QDate &from, const QDate &to)
    {
        typeOver("cxTextEdit1", number);
        child<DateBox>("cxDateEdit1")->setValue(from);
        child<DateBox>("cxDateEdit2")->setValue(to);
    }

    // The ids of the printed rows, as numbers in the order printed.
    QList<qint64> printedIds(const QString &field = QStringLiteral("id")) const
    {
        QList<qint64> ids;
        for (const QString &id : list->printed(field))
            ids << id.toLongLong();
        return ids;
    }

    // A one-row count the print sent, from the main window's row set of that name.
    static QVariant countSent(const QString &dataset, const QString &field)
    {
        const auto rows = mainReports().bindings().find(dataset);
        return rows && rows->rowCount() == 1 ? rows->value(0, field) : QVariant();
    }

    // The text of the previews the window opened, closed after reading; each
    // template read without a complaint.
    QString printedText()
    {
        QString text;
        QSet<ReportPreview *> previews;
        for (QWidget *owner : {driven(), static_cast<QWidget *>(main.get())}) {
            for (ReportPreview *preview : owner->findChildren<ReportPreview *>())
                previews.insert(preview);
        }
        for (ReportPreview *preview : previews) {
            const ReportDocument &document = preview->document();
            const QStringList problems = layoutProblems(document.log);
            EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
            text += QString::fromUtf8(reportPlainText(document));
            cutShort += textsCutShort(document);
        }
        qDeleteAll(previews);
        return text;
    }

    std::unique_ptr<ListPrintDriver> list;
    QStringList cutShort; // texts of the previews read that their boxes cut short
};
