#pragma once
#include "register_fixture.h"
#include "shipped_templates.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "register/fpendaftarancari.h"
#include "register/fpendaftarangrid.h"
#include "register/register_windows.h"
#include "report/report_engine.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "shell/dispatch.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

// A small register, in district and number order 15, 30 | 7, 12, 41 | 22,
// with the main window shown, its menu entries opening their windows and
// "Administrator" logged in.
//
//  NOPOK PR GOL owner (PKEC.PKEL, PAL)        business (BKEC.BKEL, BAL)          PBU  BBU  STA
//  0     P  1   row without a number: never listed
//  7     R  2   BUDI SANTOSO 3.1 JL. PAHLAWAN 3 WARUNG BUDI 2.1 JL. PEMUDA 4         -    0205 N
//  12    P  3   ANDI WIJAYA 1.2 JL. MERDEKA 1   HOTEL MAWAR 2.3 JL. SUDIRMAN 5       0201 0101 null
//  15    P  3   SITI RAHAYU 2.1 JL. PEMUDA 7    Hotel Melati 1.2 JL. MERDEKA 9       0102 0106 Y
//  22    P  1   HENDRA 2.3 JL. MERDEKA 2        Hotel Hendra 3.2 JL. GAJAH MADA 1    AIR  -    N
//  30    P  4   DEWI LESTARI 1.2 JL. VETERAN 2  KARAOKE BINTANG 1.1 JL. MERDEKA 20   -    0306 ''
//  41    P  2   RINA 1.1 JL. AHMAD YANI 8       PARKIR *SENTRAL* 2.3 JL. DIPONEGORO  -    0701 null
class SearchTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server_clock::pin(QDateTime({2025, 3, 5}, {9, 0}));
        loginState().NamaPengguna = QStringLiteral("Administrator");
        installDispatch(*main);
        registerRegisterWindows();
        main->show();
        QApplication::setActiveWindow(main.get());
        module = std::make_unique<Tdm>();
        setDm(module.get());
        addRegister();
    }

    void TearDown() override
    {
        mainReports().ZQreport->close();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("fpendaftarancari"))
                windows.append(w);
        }
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        windows.clear();
        main.reset(); // with the result windows in it
        setDm(nullptr);
        module.reset();
        loginState().NamaPengguna.clear();
        RegisterTest::TearDown();
    }

    static void addRegister()
    {
        const QString sql = QStringLiteral(
            "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PKEC, PKEL, PAL, BNAMA, BKEC, BKEL, BAL, PBU, BBU, STA, ALSNON) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariant null;
        const QList<QVariantList> rows{
            {0, "P", 1, "TANPA NOMOR", 1, 1, "JL. MERDEKA 0", "TANPA NOMOR", 1, 1, "JL. MERDEKA 0", null, null, null,
             null},
            {7, "R", 2, "BUDI SANTOSO", 3, 1, "JL. PAHLAWAN 3", "WARUNG BUDI", 2, 1, "JL. PEMUDA 4", null, "0205", "N",
             "TUTUP"},
            {12, "P", 3, "ANDI WIJAYA", 1, 2, "JL. MERDEKA 1", "HOTEL MAWAR", 2, 3, "JL. SUDIRMAN 5", "0201", "0101",
             null, null},
            {15, "P", 3, "SITI RAHAYU", 2, 1, "JL. PEMUDA 7", "Hotel Melati", 1, 2, "JL. MERDEKA 9", "0102", "0106",
             "Y", ""},
            {22, "P", 1, "HENDRA", 2, 3, "JL. MERDEKA 2", "Hotel Hendra", 3, 2, "JL. GAJAH MADA 1", "AIR", null, "N",
             "PINDAH"},
            {30, "P", 4, "DEWI LESTARI", 1, 2, "JL. VETERAN 2", "KARAOKE BINTANG", 1, 1, "JL. MERDEKA 20", null, "0306",
             "", null},
            {41, "P", 2, "RINA", 1, 1, "JL. AHMAD YANI 8", "PARKIR *SENTRAL*", 2, 3, "JL. DIPONEGORO", null, "0701",
             null, null},
        };
        for (const QVariantList &row : rows)
            runSql(recordDb(), sql, row);
    }

    // The search as a menu entry opens it.
    Tfpendaftarancari *chooseMenu(const char *entry)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        return search();
    }
    static Tfpendaftarancari *search()
    {
        return qobject_cast<Tfpendaftarancari *>(FindForm(QStringLiteral("fpendaftarancari")));
    }
    static Tfpendaftarangrid *resultWindow(const QString &name)
    {
        return qobject_cast<Tfpendaftarangrid *>(FindForm(name));
    }

    static void type(QWidget *window, const char *field, const QString &text)
    {
        QTest::keyClicks(child<QLineEdit>(window, field), text);
    }
    // Picks the lookup entry with this code.
    static void choose(QWidget *window, const char *lookup, const QVariant &code)
    {
        auto *box = child<QComboBox>(window, lookup);
        const int index = box->findData(code);
        ASSERT_GE(index, 0) << lookup << " has no " << code.toString().toStdString();
        box->setCurrentIndex(index);
    }
    // Types into an editable list.
    static void typeList(QWidget *window, const char *list, const QString &text)
    {
        auto *box = child<QComboBox>(window, list);
        box->setCurrentIndex(-1);
        QTest::keyClicks(box->lineEdit(), text);
    }

    // The NOPOK of every row of the shared result, in order.
    static QList<int> found()
    {
        Dataset *view = dm()->Qpendaftaranview;
        QList<int> nopoks;
        if (!view->isOpen())
            return nopoks;
        const int rows = view->rowCount();
        for (int r = 0; r < rows; ++r)
            nopoks << view->value(r, QStringLiteral("NOPOK")).toInt();
        return nopoks;
    }

    // The shipped templates, copied into the data folder as the run script does.
    // The text of the one report preview the window opened, closed after
    // reading. Every expression of the template printed a value, unless told.
    static QString previewText(QWidget *window, bool everyExpressionBound = true)
    {
        const QList<ReportPreview *> previews = window->findChildren<ReportPreview *>();
        EXPECT_EQ(previews.size(), 1);
        if (previews.size() != 1)
            return QString();
        const ReportDocument &document = previews.first()->document();
        if (everyExpressionBound) {
            EXPECT_TRUE(document.log.isEmpty()) << document.log.join('\n').toStdString();
        }
        const QString text = QString::fromUtf8(reportPlainText(document));
        previews.first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text;
    }
    static QList<int> reportNopoks()
    {
        Dataset *report = mainReports().ZQreport;
        QList<int> nopoks;
        if (!report->isOpen())
            return nopoks;
        const int rows = report->rowCount();
        for (int r = 0; r < rows; ++r)
            nopoks << report->value(r, QStringLiteral("NOPOK")).toInt();
        return nopoks;
    }

    std::unique_ptr<Tdm> module;
};
