#pragma once
// A fresh database with a pinned server clock and one report window of the
// books built from its settings, driven as the operator does. Its prints are
// kept by the list driver and go no further.
#include "list_print_driver.h"
#include "scripted_messages.h"
#include "table_rows.h"
#include "test_database.h"
#include "window_driver.h"

#include "document_texts.h"
#include "shipped_templates.h"

#include "db/server_clock.h"
#include "report/report_engine.h"
#include "report/report_job_output.h"
#include "ui/status_line.h"

#include <QStandardItemModel>

#include <QDateEdit>
#include <QLineEdit>

#include <memory>

class BooksWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server_clock::pin(QDateTime(QDate(2024, 6, 15), QTime(9, 30)));
        status_line::setSink([this](const QString &text) { statusText = text; });
    }

    void TearDown() override
    {
        list.reset();
        window.reset();
        status_line::setSink({});
        server_clock::pin(QDateTime());
        DatabaseTest::TearDown();
    }

    template <class Window>
    Window *open(Window *made)
    {
        list.reset();
        window.reset(made);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        WindowDriver::showActive(made);
        ui.drive(made);
        list = std::make_unique<ListPrintDriver>(made);
        list->forward = [](const ReportJob &, QWidget *) { return true; };
        return made;
    }

    void typeOver(const char *name, const QString &text)
    {
        auto *box = ui.child<QLineEdit>(name);
        box->clear();
        QTest::keyClicks(box, text);
    }
    void choose(const char *name, const QString &item) { ui.chooseText(name, item); }
    void year(const char *name, int value) { ui.child<QDateEdit>(name)->setDate(QDate(value, 1, 1)); }

    static void taxpayer(qint64 nopok, const QString &name)
    {
        insertRow(QStringLiteral("wpr"), {{"NOPOK", nopok},
                                          {"PR", "P"},
                                          {"GOL", 1},
                                          {"BNAMA", name},
                                          {"BAL", QStringLiteral("JL. %1").arg(name)},
                                          {"PNAMA", "PEMILIK"},
                                          {"BKEC", 1},
                                          {"BKEL", 1}});
    }

    // A record of a tax table on the account of its kind, period 2024.
    static void record(const QString &table, int kind, const NamedValues &values)
    {
        NamedValues row{{"THP", 24}, {"PEND", 4}, {"PAD", 1}, {"PJK", 1}, {"AYT", kind}, {"JEN", 1}, {"KE", 1}};
        overrideValues(row, values);
        insertRow(table, row);
    }

    // A ledger row of a hotel payment, period 2024, paid on 10/07/2024.
    static void ledger(const NamedValues &values)
    {
        NamedValues row{{"NOPOK", 1001}, {"THP", 24},   {"KEP", 1},    {"PEND", 4},      {"PAD", 1},
                        {"PJK", 1},      {"AYT", 1},    {"JEN", 1},    {"NMSU", "SSPD"}, {"THSET", 24},
                        {"BLSET", 7},    {"HRSET", 10}, {"KDBANK", 10}};
        overrideValues(row, values);
        insertRow(QStringLiteral("seto"), row);
    }

    // A tax-kind heading whose kind has no tax table.
    static void taxKindWithoutTable()
    {
        NamedValues row;
        for (const char *part : {"URS", "PEM", "ORG", "PRG", "KGT", "DIN", "BID", "JEN", "SUB"})
            row.append({part, 0});
        overrideValues(row, {{"PEND", 4}, {"PAD", 1}, {"PJK", 1}, {"AYT", 5}, {"NMREK", "Pajak Tanpa Tabel"}});
        insertRow(QStringLiteral("tblrek"), row);
    }

    // The texts of the last print laid out with its shipped template, as a
    // new data folder has it; nothing the engine could not draw.
    QStringList laidOut() const
    {
        QTemporaryDir dataFolder;
        installShippedTemplates(dataFolder.path());
        const ListRows rows = list->printedRows();
        QStandardItemModel model(static_cast<int>(rows.rows.size()), static_cast<int>(rows.fields.size()));
        model.setHorizontalHeaderLabels(rows.fields);
        for (int r = 0; r < rows.rows.size(); ++r)
            for (int c = 0; c < rows.fields.size(); ++c)
                model.setData(model.index(r, c), rows.rows[r][c]);
        QObject owner;
        ReportBindings bindings;
        bindings.bindModel(QStringLiteral("frxDBDataset1"), &model);
        bindings.bindModel(QStringLiteral("frxDBvDataset"), headerModel(list->jobs.last().header, &owner));
        const PreparedReport report = prepareReport(dataFolder.path(), list->jobs.last().templateName, bindings);
        EXPECT_TRUE(report.ok()) << report.error.toStdString();
        if (!report.ok())
            return {};
        EXPECT_FALSE(report.templateMissing);
        EXPECT_TRUE(report.document->log.isEmpty()) << report.document->log.join('\n').toStdString();
        return documentTexts(*report.document);
    }

    QString messages() const { return script.texts().join(QStringLiteral(" / ")); }

    ScriptedMessages script;
    QString statusText;
    WindowDriver ui;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ListPrintDriver> list;
};
