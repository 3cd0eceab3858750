#pragma once
// A fresh database, a pinned server clock and one print window driven as the
// operator does; its prints go to the report side, the small print into a
// temporary Outfile folder. A section's fixture opens its windows and adds
// the rows its prints read.
#include "document_texts.h"
#include "list_print_driver.h"
#include "scripted_messages.h"
#include "shipped_templates.h"
#include "table_rows.h"
#include "test_database.h"
#include "window_driver.h"

#include "db/server_clock.h"
#include "report/report_engine.h"
#include "report/report_job_output.h"
#include "ui/status_line.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <memory>

class PrintWindowTest : public DatabaseTest {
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

    // The section's fixture first lets go of its window and list driver.
    void TearDown() override
    {
        if (QWidget *grid = findOpenWindow(QStringLiteral("freportprintgrid")))
            grid->close();
        status_line::setSink({});
        server_clock::pin(QDateTime());
        DatabaseTest::TearDown();
    }

public:
    void typeOver(const char *name, const QString &text)
    {
        auto *box = ui.child<QLineEdit>(name);
        box->clear();
        QTest::keyClicks(box, text);
    }
    void choose(const char *name, const QString &item) { ui.chooseText(name, item); }
    QComboBox *box(const char *name) { return ui.child<QComboBox>(name); }

    static void taxpayer(qint64 nopok, const QVariant &name, int district = 1, const QVariant &address = {})
    {
        insertRow(QStringLiteral("wpr"), {{"NOPOK", nopok},
                                          {"PR", "P"},
                                          {"GOL", 1},
                                          {"BNAMA", name},
                                          {"PNAMA", "PEMILIK"},
                                          {"BAL", address},
                                          {"BKEC", district},
                                          {"BKEL", 1}});
    }

    // A record of the kind's table with the heading's account head.
    static void record(const QString &table, int kind, const NamedValues &values)
    {
        NamedValues row{{"PEND", 4}, {"PAD", 1}, {"PJK", 1}, {"AYT", kind}, {"JEN", 0}, {"HRP", 0}, {"KE", 0}};
        overrideValues(row, values);
        insertRow(table, row);
    }

    // The id of the table's row added last.
    static qint64 lastId(const QString &table)
    {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM %1").arg(table));
        return q.next() ? q.value(0).toLongLong() : 0;
    }

    // The one official who signs the print for the kind.
    static void signatory(const QString &print, int kind, const QString &name, const QString &nip)
    {
        insertRow(QStringLiteral("pejabat"), {{"refpejabat_nama", name}, {"refpejabat_nip", nip}});
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM pejabat"));
        q.next();
        insertRow(QStringLiteral("penandatangan"), {{"LAPORAN", print}, {"AYT", kind}, {"PEJABAT_ID", q.value(0)}});
    }

    // The rows as a row set a template binds.
    static QStandardItemModel *rowsModel(const ListRows &rows, QObject *owner)
    {
        auto *model = new QStandardItemModel(static_cast<int>(rows.rowCount()), static_cast<int>(rows.fields().size()),
                                             owner);
        model->setHorizontalHeaderLabels(rows.fields());
        for (int r = 0; r < rows.rowCount(); ++r)
            for (int c = 0; c < rows.fields().size(); ++c)
                model->setData(model->index(r, c), rows.value(r, c));
        return model;
    }

    // The texts of a print laid out with its shipped template from a new data
    // folder, over the row sets bound; the template draws everything it names.
    QStringList laidOut(const QString &templateName, const ReportBindings &bindings) const
    {
        QTemporaryDir dataFolder;
        installShippedTemplates(dataFolder.path());
        const PreparedReport report = prepareReport(dataFolder.path(), templateName, bindings);
        EXPECT_TRUE(report.ok()) << report.error.toStdString();
        if (!report.ok())
            return {};
        EXPECT_FALSE(report.templateMissing) << templateName.toStdString();
        const QStringList problems = layoutProblems(report.document->log);
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        cutShort += textsCutShort(*report.document);
        return documentTexts(*report.document);
    }
    // ... of a job's rows, with the counts the job asks for.
    QStringList laidOut(const ReportJob &job, const ListRows &rows) const
    {
        QObject owner;
        ReportBindings bindings;
        bindings.bindModel(QStringLiteral("frxDBDataset1"), rowsModel(rows, &owner));
        bindings.bindModel(QStringLiteral("frxDBvDataset"), headerModel(job.header, &owner));
        if (!job.counts.isEmpty()) {
            const ReportJobRows read = report_jobs::readRows(job);
            for (int c = 0; c < job.counts.size() && c < read.counts.size(); ++c)
                bindings.bindModel(job.counts[c].dataset, rowsModel(read.counts[c], &owner));
        }
        return laidOut(job.templateName, bindings);
    }
    // The last print the list driver kept, laid out.
    QStringList laidOut() const { return laidOut(list->jobs.last(), list->printedRows()); }

    QString messages() const { return script.texts().join(QStringLiteral(" / ")); }

    ScriptedMessages script;
    QTemporaryDir files;
    ReportWindowHost host;
    QString statusText;
    WindowDriver ui;
    std::unique_ptr<ListPrintDriver> list;
    mutable QStringList cutShort; // texts of the prints laid out that their boxes cut short
};
