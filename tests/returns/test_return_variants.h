/*
 * Opens one of the four tax return windows, fills it in through its child widgets and reads
 * widgets and database rows back. A test adds a taxpayer, opens a window from a Variant, calls
 * process to start the return, fills boxes and calls save. The taxpayer must be in the database
 * before process is called, since the window works from the number typed there. The last opened
 * window is kept in the fixture, and opening another one closes it first.
 */
#pragma once
#include "returns_fixture.h"
#include "window_driver.h"

#include "returns/return_variants.h"
#include "ui/date_box.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// GoogleTest picks up this overload when it prints a QStringList in a failed expectation, so the
// expected and shown messages appear as one quoted line each.
inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '"' << texts.join(QStringLiteral(" / ")).toStdString() << '"';
}

// One of the return windows, made as the menu makes it.
struct Variant {
    const char *name;
    // A lambda without captures converts to this plain function pointer, which keeps Variant a
    // simple aggregate. Each call makes a new window.
    ReturnEntryWindow *(*make)();
    // Table the window saves its returns in; tests use it to count and read the saved rows.
    const char *table;
};

inline const Variant kRestaurant{"restaurant", []() -> ReturnEntryWindow * { return new TFormPendataanRumahmakan; },
                                 "sptrm"};
inline const Variant kParking{"parking", []() -> ReturnEntryWindow * { return new TFormPendataanparkir; }, "sptpk"};
inline const Variant kEntertainment{"entertainment", []() -> ReturnEntryWindow * { return new TFormPendataanhiburan; },
                                    "spthi"};
inline const Variant kSwiftlet{"swiftlet nests", []() -> ReturnEntryWindow * { return new TFormPendataanBurungWalet; },
                               "sptbr"};

// Drives a return window as the operator does.
class VariantWindowTest : public ReturnsTest {
protected:
    ReturnEntryWindow *openWindow(const Variant &variant)
    {
        // Tests call openWindow in a loop. The QPointer is null before the first window and after
        // a window has been destroyed, so a dangling pointer is not closed here.
        if (window)
            window->close();
        window = variant.make();
        track(window);
        showActive(window);
        drive(window);
        return window;
    }

    QDate date(const char *name) const { return child<DateBox>(name)->value(); }
    // isVisible also needs every parent to be visible, so a group in a hidden window counts as not
    // shown.
    bool shown(const char *group) const { return child<QGroupBox>(group)->isVisible(); }
    bool enabled(const char *name) const { return child(name)->isEnabled(); }

    // Types the taxpayer number, sets the period and presses Processing.
    // While a return is being entered the key stays locked: Processing then
    // starts the same taxpayer and period again.
    void process(int nopok, int month, int year = 2025)
    {
        auto *number = child<QLineEdit>("enopok");
        // An enabled number box means no return is being entered yet, so the key can be typed.
        if (number->isEnabled()) {
            number->clear();
            // Key events pass through the box's own input handling, which setText would bypass.
            QTest::keyClicks(number, QString::number(nopok));
            child<QDateEdit>("datetahun")->setDate(QDate(year, 1, 1));
            child<QDateEdit>("datebulan")->setDate(QDate(year, month, 1));
            child<QCheckBox>("cxhari")->setChecked(false);
        } else {
            // These expectations do not stop the helper: on a mismatch the button is still
            // pressed, with the key that is in the window.
            EXPECT_EQ(number->text(), QString::number(nopok)) << "the key is locked";
            EXPECT_EQ(child<QDateEdit>("datebulan")->date(), QDate(year, month, 1)) << "the key is locked";
        }
        child<QPushButton>("cxButton1")->click();
    }

    void save() { child<QPushButton>("btsimpan")->click(); }

    // A taxpayer whose business (BBU) and owner (PBU) have business types.
    static void addTaxpayerOf(int nopok, int gol, const QString &bbu, const QString &pbu = {})
    {
        // An empty owner type is stored as NULL, while an empty business type is stored as it is
        // given. The number also goes into the name, so 1201 becomes "USAHA NOMOR 1201".
        runSql(recordDb(),
               "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BAL, BKEC, BKEL, BBU, PBU) "
               "VALUES (?, 'P', ?, ?, 'Jl. Merdeka No. 1', 2, 4, ?, ?)",
               {nopok, gol, QStringLiteral("USAHA NOMOR %1").arg(nopok), bbu, pbu.isEmpty() ? QVariant() : pbu});
    }

    // A filed March 2025 return of 100.000 turnover at 10 %, received on
    // 20 April, with its account 4.1.1.<ayt>.<jen>.
    static void addMarchReturn(const QString &table, int nopok, int ayt, int jen, const QVariant &nossp = {})
    {
        // A table name cannot be a bound parameter, so it is put into the text with arg, while the
        // varying values are bound. Years are stored with two digits, 25 for 2025. Leaving out
        // nossp stores NULL there.
        runSql(recordDb(),
               QStringLiteral("INSERT INTO %1 (NOPOK, THP, BLP, PR, GOL, KEC, KEL, URS, PEM, ORG, PRG, KGT, DIN, "
                              "BID, PEND, PAD, PJK, AYT, JEN, SUB, TARIFPC, RPOMZ, PAJAK, BUSPT, NOSPT, THSPT, "
                              "BLSPT, HRSPT, THTSPT, BLTSPT, HRTSPT, THMUJ, BLMUJ, HRMUJ, THAKJ, BLAKJ, HRAKJ, NOSSP) "
                              "VALUES (?, 25, 3, 'P', 3, 2, 4, 1, 20, 5, 0, 0, 1, 0, 4, 1, 1, ?, ?, 0, 10, 100000, "
                              "10000, 0, 'LAMA', 25, 4, 20, 25, 4, 20, 25, 3, 1, 25, 3, 31, ?)")
                   .arg(table),
               {nopok, ayt, jen, nossp});
    }

    static QSqlRecord firstRow(const QString &table)
    {
        // Without the ordering the engine may return the rows in any order.
        return row(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    }

    QPointer<ReturnEntryWindow> window;
};
