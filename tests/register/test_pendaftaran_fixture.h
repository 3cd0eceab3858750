#pragma once
#include "register_fixture.h"
#include "shipped_templates.h"

#include "db/dataset.h"
#include "db/server_clock.h"
#include "register/fpendaftaran.h"
#include "register/register_windows.h"
#include "register/registration_date_field.h"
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
#include <QPlainTextEdit>

// The registration windows as the operator reaches them: the main window
// shown, its menu entries opening their windows, the server clock pinned to
// 5 March 2025 and "Administrator" logged in.
class RegistrationTest : public RegisterTest {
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
    }

    void TearDown() override
    {
        mainReports().ZQreport->close();
        loginState().NamaPengguna.clear();
        RegisterTest::TearDown();
    }

    // The registration window after choosing a menu entry.
    Tfpendaftaran *chooseMenu(const char *entry)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        return qobject_cast<Tfpendaftaran *>(FindForm(QStringLiteral("fpendaftaran")));
    }

    static void type(QWidget *window, const char *field, const QString &text)
    {
        auto *edit = child<QLineEdit>(window, field);
        edit->selectAll();
        if (!edit->text().isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Picks the entry of a drop-down whose code is `code`.
    static void choose(QWidget *window, const char *field, const QVariant &code)
    {
        auto *box = child<QComboBox>(window, field);
        const int index = box->findData(code.toString(), Qt::UserRole);
        int found = index;
        for (int i = 0; found < 0 && i < box->count(); ++i) {
            if (box->itemData(i).toString().trimmed() == code.toString())
                found = i;
        }
        ASSERT_GE(found, 0) << field << " has no " << code.toString().toStdString();
        box->setCurrentIndex(found);
    }
    static QStringList codes(QWidget *window, const char *field)
    {
        auto *box = child<QComboBox>(window, field);
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemData(i).toString().trimmed();
        return list;
    }

    // Fills what a new registration needs and the test left empty: the name,
    // address, district, sub-district, business type and assessment method
    // of the layout shown.
    static void fillRequired(Tfpendaftaran *w)
    {
        const bool personal = w->currentLayout() == Tfpendaftaran::Layout::Personal;
        const QByteArray p = personal ? "P" : "B";
        if (child<QLineEdit>(w, p + "NAMA")->text().isEmpty())
            type(w, p + "NAMA", "WAJIB PAJAK");
        auto *address = child<QPlainTextEdit>(w, p + "AL");
        if (address->toPlainText().isEmpty())
            QTest::keyClicks(address, "JL. PASAR 1");
        if (child<QComboBox>(w, p + "KEC")->currentData().toString().isEmpty())
            choose(w, p + "KEC", 2);
        if (child<QComboBox>(w, p + "KEL")->currentData().toString().isEmpty())
            choose(w, p + "KEL", 3);
        chooseAnyBusinessType(w);
        choose(w, personal ? "CARA_pribadi" : "CARA_badan", "S");
    }

    // The first business type the layout's list offers, unless one is chosen.
    static void chooseAnyBusinessType(Tfpendaftaran *w)
    {
        const bool personal = w->currentLayout() == Tfpendaftaran::Layout::Personal;
        auto *business = child<QComboBox>(w, personal ? "PBU" : "BBU");
        for (int i = 0; business->currentData().toString().trimmed().isEmpty() && i < business->count(); ++i)
            business->setCurrentIndex(i);
    }

    static QVariant wpr(int nopok, const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM wpr WHERE NOPOK = ?").arg(QLatin1String(column)), {nopok});
    }
    static int wprCount(int nopok) { return scalar("SELECT COUNT(*) FROM wpr WHERE NOPOK = ?", {nopok}).toInt(); }

    // Every audit row as "text|operator|action", oldest first.
    static QStringList auditRows()
    {
        QSqlQuery q = runSql(recordDb(), "SELECT tblhistoriproses_keterangan, tblhistoriproses_pengguna, "
                                         "tblhistoriproses_jenisproses FROM tblhistoriproses ORDER BY id");
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join('|');
        return rows;
    }

    // A registered taxpayer, written as another workstation would.
    static void registerTaxpayer(int nopok, int gol, const QVariantList &more = {}, const QString &columns = {})
    {
        QString sql = QStringLiteral(
            "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BKEC, BKEL%1) VALUES (?, 'P', ?, ?, 2, 3%2)");
        QString marks;
        for (int i = 0; i < more.size(); ++i)
            marks += QStringLiteral(", ?");
        QVariantList values{nopok, gol, QStringLiteral("USAHA %1").arg(nopok)};
        values += more;
        runSql(recordDb(), sql.arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, marks), values);
    }

    // The shipped templates, copied into the data folder as the run script does.
};
