#pragma once
// A fresh database, a pinned server clock and one print window of the
// collection section built from its settings, driven as the operator does;
// its prints go to the report side, the small print into a temporary Outfile
// folder.
#include "list_print_driver.h"
#include "scripted_messages.h"
#include "table_rows.h"
#include "test_database.h"
#include "window_driver.h"

#include "db/server_clock.h"
#include "report/report_job_output.h"
#include "ui/date_box.h"
#include "ui/status_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

class CollectionListTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server_clock::pin(QDateTime(QDate(2024, 6, 15), QTime(9, 30)));
        host.outfileFolder = [this] { return files.filePath(QStringLiteral("Outfile")); };
        host.statusMessage = [this](const QString &text) { statusText = text; };
        status_line::setSink([this](const QString &text) { statusText = text; });
    }

    void TearDown() override
    {
        list.reset();
        window.reset();
        if (QWidget *grid = findOpenWindow(QStringLiteral("freportprintgrid")))
            grid->close();
        status_line::setSink({});
        server_clock::pin(QDateTime());
        DatabaseTest::TearDown();
    }

    void open(ListPrintSettings settings)
    {
        list.reset();
        window = std::make_unique<ListPrintWindow>(std::move(settings));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        WindowDriver::showActive(window.get());
        ui.drive(window.get());
        list = std::make_unique<ListPrintDriver>(window.get());
        list->forward = [this](const ReportJob &job, QWidget *parent) { return runReportJob(job, host, parent); };
    }

    // Presses a print button; the job handed over, or null when refused.
    const ReportJob *print(const char *button = "cxButton1") { return list->act(button); }

    void typeOver(const char *name, const QString &text)
    {
        auto *box = ui.child<QLineEdit>(name);
        box->clear();
        QTest::keyClicks(box, text);
    }
    void choose(const char *name, const QString &item) { ui.chooseText(name, item); }
    void tick(const char *name, bool on = true) { ui.child<QCheckBox>(name)->setChecked(on); }
    void date(const char *name, const QDate &value) { ui.child<DateBox>(name)->setValue(value); }

    static void taxpayer(qint64 nopok, const QVariant &name, int district = 1)
    {
        insertRow(QStringLiteral("wpr"), {{"NOPOK", nopok},
                                          {"PR", "P"},
                                          {"GOL", 1},
                                          {"BNAMA", name},
                                          {"PNAMA", "PEMILIK"},
                                          {"BKEC", district},
                                          {"BKEL", 1}});
    }

    // A record of the tax kind's table with the heading's account head.
    static void record(const QString &table, int kind, NamedValues values)
    {
        NamedValues row{{"PEND", 4}, {"PAD", 1}, {"PJK", 1}, {"AYT", kind}, {"JEN", 0}, {"HRP", 0}, {"KE", 0}};
        overrideValues(row, values);
        insertRow(table, row);
    }

    // The one official who signs the print for the kind.
    static void signatory(const QString &print, int kind, const QString &name, const QString &nip)
    {
        insertRow(QStringLiteral("pejabat"), {{"refpejabat_nama", name}, {"refpejabat_nip", nip}});
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM pejabat"));
        q.next();
        insertRow(QStringLiteral("penandatangan"), {{"LAPORAN", print}, {"AYT", kind}, {"PEJABAT_ID", q.value(0)}});
    }

    QString messages() const { return script.texts().join(QStringLiteral(" / ")); }

    ScriptedMessages script;
    QTemporaryDir files;
    ReportWindowHost host;
    QString statusText;
    WindowDriver ui;
    std::unique_ptr<ListPrintWindow> window;
    std::unique_ptr<ListPrintDriver> list;
};
