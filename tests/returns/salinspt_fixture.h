#pragma once
#include "returns_fixture.h"
#include "window_driver.h"

#include "returns/returns_windows.h"
#include "returns/salinspt.h"
#include "shell/dispatch.h"
#include "shell/routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The copy and letter window opened from the menu, with taxpayers and tax
// records of May 2014 built by each test.
class SalinTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        pinToday(QDate(2014, 6, 20));
        installDispatch(*main);
        registerReturnsWindows();
        main->show();
    }

    // "Salin Dari Bulan Sebelumnya" (dxBarButton232) or "Cetak Surat Teguran" (dxBarButton233).
    TFormSalinSPT *openFromMenu(const char *entry)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        window = qobject_cast<TFormSalinSPT *>(FindForm("FormSalinSPT"));
        EXPECT_NE(window, nullptr) << script.texts().join(" / ").toStdString();
        if (window)
            track(window);
        drive(window);
        return window;
    }

    QTableWidget *grid() const { return child<QTableWidget>("grid"); }
    QString status() const { return main->statusText(Tformutama::PanelPesan); }

    // Chooses the tax kind, the month and the taxpayer numbers and presses "Cari".
    void search(const QString &pajak, const QDate &month, const QString &numbers = {})
    {
        auto *kind = child<QComboBox>("lookpajak");
        kind->setCurrentIndex(kind->findText(pajak));
        child<QDateEdit>("date1")->setDate(month);
        auto *nomor = child<QLineEdit>("enomor");
        nomor->clear();
        QTest::keyClicks(nomor, numbers);
        child<QPushButton>("btcari")->click();
    }

    void tick(int row, bool on = true) { grid()->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }

    // The listed taxpayer numbers, top to bottom.
    QStringList listedNumbers() const
    {
        QStringList numbers;
        for (int r = 0; r < grid()->rowCount(); ++r)
            numbers << grid()->item(r, 4)->text();
        return numbers;
    }

    // A tax record of the month; the account is a five-star hotel at 10 %.
    static void addRecord(const QString &table, int nopok, int thp, int blp, const QVariant &ke,
                          const QString &columns = {}, const QVariantList &values = {})
    {
        QString marks;
        for (int i = 0; i < values.size(); ++i)
            marks += QStringLiteral(", ?");
        runSql(recordDb(),
               QStringLiteral("INSERT INTO %1 (NOPOK, THP, BLP, KE, PR, GOL, KEC, KEL, URS, PEM, ORG, PRG, KGT, DIN, "
                              "BID, PEND, PAD, PJK, AYT, JEN, SUB, TARIFPC, CARA, AYSPT%2) VALUES (?, ?, ?, ?, 'P', "
                              "3, 2, 4, 1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 1, 1, 0, 10, 'S', 'A'%3)")
                   .arg(table, columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, marks),
               QVariantList{nopok, thp, blp, ke} + values);
    }

    // A filed return of May 2014: entered on 20 June with turnover.
    static void addReturn(const QString &table, int nopok, const QVariant &ke = {})
    {
        addRecord(table, nopok, 14, 5, ke, "HRSPT, RPOMZ, PAJAK, THESPT, BLESPT, HRESPT, NOSSP, RPSSP",
                  {20, 1000000, 100000, 14, 6, 20, "SSP-1", 100000});
    }

    // An open placeholder of May 2014.
    static void addPlaceholder(const QString &table, int nopok, const QVariant &ke = {}, int entryDay = 0)
    {
        addRecord(table, nopok, 14, 5, ke, "HRSPT, RPOMZ, THESPT, BLESPT, HRESPT", {1, 0, 14, 5, entryDay});
    }

    QPointer<TFormSalinSPT> window;
};
