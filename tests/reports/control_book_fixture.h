#pragma once
// The control-book windows as the operator reaches them from the menu, over
// taxpayers and tax records written in the test.
#include "main_window_test.h"
#include "shipped_templates.h"
#include "table_rows.h"

#include "db/dataset.h"
#include "db/server_clock.h"
#include "report/report_dataset.h"
#include "report/report_engine.h"
#include "reports/control_book_window.h"
#include "reports/reports_windows.h"
#include "shell/dispatch.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <map>

class ControlBookTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server_clock::pin(QDateTime({2025, 3, 5}, {9, 0}));
        loginState().NamaPengguna = QStringLiteral("Administrator");
        installDispatch(*main);
        registerReportsWindows();
        main->show();
        QApplication::setActiveWindow(main.get());
    }

    void TearDown() override
    {
        mainReports().closeRows();
        loginState().NamaPengguna.clear();
        loginState().NamaTemplate.clear();
        MainWindowTest::TearDown();
    }

    // Opens a member by its menu entry: "tgh7" "Daftar Buku Kendali SKPD",
    // "ttp8" "Buku Kendali SKPD", "dxBarButton237" "Cetak Kartu Kendali",
    // "dxBarButton244" and "dxBarButton240" the realisations.
    ControlBookWindow *openBook(const char *entry, const char *window = "FormcetakBukukendali")
    {
        main->chooseEntry(QString::fromLatin1(entry));
        settle(); // the windows the entry closed are gone, as after any click
        return qobject_cast<ControlBookWindow *>(FindForm(QString::fromLatin1(window)));
    }

    static void type(QWidget *window, const char *field, const QString &text)
    {
        auto *edit = child<QLineEdit>(window, field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static void pick(QWidget *window, const char *box, const QString &text)
    {
        auto *combo = child<QComboBox>(window, box);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << box << " has no " << text.toStdString();
        combo->setCurrentIndex(index);
    }

    static void taxpayer(int nopok, int bkec, const QVariant &bnama = {})
    {
        insertRow("wpr", {{"NOPOK", nopok},
                          {"PR", "P"},
                          {"GOL", 2},
                          {"BNAMA", bnama.isValid() ? bnama : QVariant(QStringLiteral("USAHA %1").arg(nopok))},
                          {"PNAMA", QStringLiteral("PEMILIK %1").arg(nopok)},
                          {"BKEC", bkec},
                          {"BKEL", 1}});
    }

    // One record of period 20<thp>/<blp> with its assessed and paid amounts.
    void record(const QString &table, int ayt, int nopok, int thp, int blp, const QVariant &rpskp,
                const QVariant &rpssp, const NamedValues &more = {})
    {
        NamedValues columns{{"NOPOK", nopok},   {"THP", thp},     {"BLP", blp},     {"HRP", 0},
                            {"KE", ++location}, {"KEC", 1},       {"KEL", 1},       {"PEND", 4},
                            {"PAD", 1},         {"PJK", 1},       {"AYT", ayt},     {"JEN", 1},
                            {"CARA", "S"},      {"RPSKP", rpskp}, {"RPSSP", rpssp}, {"PAJAK", rpskp}};
        overrideValues(columns, more);
        insertRow(table, columns);
    }

    static void signatory(const QString &print, int ayt, const QString &name)
    {
        runSql(recordDb(), "INSERT INTO pejabat (refpejabat_nama, refpejabat_nip) VALUES (?, '1970')", {name});
        QSqlQuery q = runSql(recordDb(), "SELECT MAX(id) FROM pejabat");
        q.next();
        runSql(recordDb(), "INSERT INTO penandatangan (LAPORAN, AYT, PEJABAT_ID) VALUES (?, ?, ?)",
               {print, ayt, q.value(0)});
    }

    // The last print's rows as the templates bind them; null when nothing was printed.
    static std::shared_ptr<const ReportDataSet> printedRowSet()
    {
        return mainReports().bindings().find(reportnames::kRows);
    }

    // The printed rows, each as its fields by lower-case name.
    static QList<std::map<QString, QString>> printedRows()
    {
        QList<std::map<QString, QString>> list;
        const auto rows = printedRowSet();
        if (!rows)
            return list;
        for (int r = 0; r < rows->rowCount(); ++r) {
            std::map<QString, QString> row;
            for (const QString &f : rows->fieldNames())
                row[f.toLower()] = rows->value(r, f).toString();
            list.append(row);
        }
        return list;
    }

    static QString header(const char *field)
    {
        const ReportBindings b = mainReports().bindings();
        const auto row = b.find("frxDBvDataset");
        return row ? row->value(0, QString::fromLatin1(field)).toString() : QString();
    }

    // Lays the last print's template out over its rows: the shipped file is
    // there and draws everything it names.
    static void expectTemplateDraws(const QString &templateName)
    {
        installShippedTemplates(loginState().FolderDataAplikasi); // as a new installation has them
        const PreparedReport report = prepareReport(loginState().FolderDataAplikasi, templateName,
                                                    mainReports().bindings());
        ASSERT_TRUE(report.document) << report.error.toStdString();
        EXPECT_FALSE(report.templateMissing) << templateName.toStdString();
        // a number wider than its box in the machine's faces is printed whole, smaller
        const QStringList problems = layoutProblems(report.document->log);
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    }

    static QWidget *previewGrid() { return FindForm(QStringLiteral("freportprintgrid")); }

    // Lets the deferred closes of a print happen.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int location = 0;
};
