// The permit-expiry notice list and the permit reprint: which advertising
// records they print, in which order, through the shipped templates.
#include "returns_fixture.h"
#include "shipped_templates.h"
#include "typed_or_pasted.h"

#include "advertising/advertising_windows.h"
#include "report/report_preview.h"
#include "shell/dispatch.h"
#include "shell/main_reports.h"
#include "shell/routines.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <tuple>

namespace {

// Four seeded permits overlap in period, taxpayer, location, kind and end of display, so a filter
// that is ignored or misread changes which of them print. The tests open the windows from the main
// menu, set filters through the widgets and read the result from the report's row dataset, not
// from the window.
class PermitListTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the members it prepares are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Pinned before a window opens, because the date boxes start from this day: the notice
        // test expects year 2014 and month 11 in them.
        pinToday(QDate(2014, 11, 3));
        installDispatch(*main);
        registerAdvertisingWindows();
        main->show();
        addTaxpayer(3001);
        addTaxpayer(3002);
        // permit, taxpayer, period, location, kind, end of display
        addAdvertising("A", 3001, {14, 5, 10}, 1, "T", {14, 12, 31});
        // Ends first of the four, on 30 June 2014, though inserted second. The order by end of
        // display is B, D, A, C, which differs from the insertion order and so makes the sorting
        // visible.
        addAdvertising("B", 3001, {14, 5, 11}, 2, "I", {14, 6, 30});
        // Ends in January 2015. Sorting by month before year would put it first instead of last.
        addAdvertising("C", 3002, {14, 6, 10}, 1, "T", {15, 1, 31});
        // The one record of period year 2013: it drops out as soon as the year 2014 counts.
        addAdvertising("D", 3002, {13, 5, 10}, 1, "M", {14, 12, 15});
    }

    // Years have two digits as in the sptre columns: 14 is what the filter year 2014 has to match.
    struct Triple {
        int year2, month, day;
    };

    static void addAdvertising(const char *permit, int nopok, Triple period, int ke, const char *kind, Triple end)
    {
        runSql(recordDb(),
               "INSERT INTO sptre (NOIZIN, NOPOK, THP, BLP, HRP, KE, KDRE, THARE, BLARE, HRARE, ISIRE, LOKASI) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'MINUMAN SEGAR', 'Jl. Merdeka')",
               {QString::fromLatin1(permit), nopok, period.year2, period.month, period.day, ke,
                QString::fromLatin1(kind), end.year2, end.month, end.day});
    }

    // Can return null: gtest's ASSERT macros need a function returning void, so a missing window
    // is only reported here and each caller has to assert on the result before using it.
    QWidget *openFromMenu(const char *entry, const char *form)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        QWidget *window = FindForm(QString::fromLatin1(form));
        EXPECT_NE(window, nullptr) << script.texts().join(" / ").toStdString();
        if (window)
            track(window);
        drive(window);
        return window;
    }

    // Ticks the parts of a date group ("tp" or "tb") that have a value and
    // picks it; the other parts are unticked and keep what they show.
    void pick(const char *group, std::optional<int> year, std::optional<int> month, std::optional<int> day)
    {
        const QString g = QString::fromLatin1(group);
        // A date box takes a whole date though one part matters, so the rest is filled to stay
        // valid: month 5 becomes 1 May 2014, and day 31 becomes 31 January 2014, a month long
        // enough for every day. The value_or defaults only keep the unused dates valid.
        const QList<std::tuple<const char *, std::optional<int>, QDate>> parts{
            {"tahun", year, QDate(year.value_or(2000), 1, 1)},
            {"bulan", month, QDate(2014, month.value_or(1), 1)},
            {"hari", day, QDate(2014, 1, day.value_or(1))}};
        for (const auto &[part, value, date] : parts) {
            // Box names are put together from group and part: "tp" and "tahun" give the check box
            // "cbtptahun" and the date box "tptahun".
            child<QCheckBox>(("cb" + g + part).toLatin1().constData())->setChecked(value.has_value());
            // An unticked part keeps the date of an earlier case, so a filter that read the box
            // without looking at its tick would show up as a wrong list.
            if (value)
                child<QDateEdit>((g + part).toLatin1().constData())->setDate(date);
        }
    }

    void retype(const char *name, const QString &text)
    {
        // Emptied first and then typed, because keystrokes pass through the box's validator while
        // setText would bypass it.
        child<QLineEdit>(name)->clear();
        type(name, text);
    }

    // The permits of the rows the last print selected, in their order.
    static QStringList printedPermits()
    {
        // No bound rows gives an empty list, the same as a print that selected nothing. Rows of an
        // earlier print stay bound until closeRows(), so a test that prints repeatedly closes them
        // before each further print.
        const auto rows = mainReports().bindings().find(reportnames::kRows);
        QStringList permits;
        if (!rows)
            return permits;
        for (int r = 0; r < rows->rowCount(); ++r)
            permits << rows->value(r, QStringLiteral("NOIZIN")).toString();
        return permits;
    }
};
INSTANTIATE_ON_ENGINES(PermitListTest);

} // namespace

TEST_P(PermitListTest, NoticeListSelectsByEveryFilterInDisplayEndOrder)
{
    QWidget *window = openFromMenu("dxBarButton16", "FormcetakSuratPeringatanReklame");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Form Cetak Surat Peringatan Reklame");
    EXPECT_EQ(child<QDateEdit>("tptahun")->date().year(), 2014) << "the server date";
    EXPECT_EQ(child<QDateEdit>("tbbulan")->date().month(), 11) << "the server date";

    using O = std::optional<int>;
    struct Case {
        const char *what;
        O year, month, day; // "Tanggal Pajak"
        const char *nopok, *lokasi, *kode;
        O endYear, endMonth, endDay; // "Tanggal Batas"
        QStringList printed;
    };
    const O no;
    // Mostly one filter per case, then all of them joined by AND. With the period month ticked,
    // the shown year 2014 counts even when unticked: D, from 10 May 2013, is missing from "period
    // month" and "period day" but prints under "nothing". A day alone brings no month or year with
    // it: end day 31 selects A of December 2014 and C of January 2015.
    const Case cases[] = {
        {"nothing", no, no, no, "", "", "", no, no, no, {"B", "D", "A", "C"}},
        {"period year", 2014, no, no, "", "", "", no, no, no, {"B", "A", "C"}},
        {"period month", no, 5, no, "", "", "", no, no, no, {"B", "A"}},
        {"period day", no, 5, 10, "", "", "", no, no, no, {"A"}},
        {"taxpayer", no, no, no, "3002", "", "", no, no, no, {"D", "C"}},
        {"location", no, no, no, "", "2", "", no, no, no, {"B"}},
        {"kind", no, no, no, "", "", "t", no, no, no, {"A", "C"}},
        {"end year", no, no, no, "", "", "", 2014, no, no, {"B", "D", "A"}},
        {"end month", no, no, no, "", "", "", no, 12, no, {"D", "A"}},
        {"end day", no, no, no, "", "", "", no, no, 31, {"A", "C"}},
        {"all together", 2014, 5, no, "3001", "1", "T", 2014, 12, 31, {"A"}},
        {"no match", no, no, no, "3003", "", "", no, no, no, {}},
    };
    for (const Case &c : cases) {
        script.shown.clear();
        pick("tp", c.year, c.month, c.day); // an unticked year stays the server's 2014
        pick("tb", c.endYear, c.endMonth, c.endDay);
        retype("enopok", QString::fromLatin1(c.nopok));
        retype("elokasi", QString::fromLatin1(c.lokasi));
        // The kind case types a small "t" and still expects the records stored with "T".
        retype("ekode", QString::fromLatin1(c.kode));
        // Drops the previous case's rows, so a print that binds nothing cannot pass by showing the
        // old list.
        mainReports().closeRows();
        press("btcetak");
        // The message and the rows exclude each other: a case with matches must stay silent, and
        // one without must say so exactly once.
        EXPECT_EQ(script.texts(), c.printed.isEmpty() ? QStringList{"Hasil Pencarian Tidak Ditemukan"} : QStringList{})
            << c.what;
        if (!c.printed.isEmpty()) {
            EXPECT_EQ(printedPermits(), c.printed) << c.what;
        }
    }
    // only the kind letters and digits can be typed
    retype("ekode", "x");
    // Refused characters are dropped one by one and the rest is kept: "3a0'1" becomes "301" and
    // "-1" becomes "1".
    retype("enopok", "3a0'1");
    retype("elokasi", "-1");
    EXPECT_EQ(child<QLineEdit>("ekode")->text(), "");
    EXPECT_EQ(child<QLineEdit>("enopok")->text(), "301");
    EXPECT_EQ(child<QLineEdit>("elokasi")->text(), "1");
}

TEST_P(PermitListTest, NoticeListPutsABillboardWithoutDisplayEndLast)
{
    // Database engines differ in whether NULL sorts first or last, so the place of E cannot be
    // left to an engine's default; the same order is expected on each engine the test runs on.
    runSql(recordDb(), "INSERT INTO sptre (NOIZIN, NOPOK, THP, BLP, HRP, KE, KDRE, THARE, BLARE, HRARE) "
                       "VALUES ('E', 3001, 14, 7, 1, 3, 'T', NULL, NULL, NULL)");
    QWidget *window = openFromMenu("dxBarButton16", "FormcetakSuratPeringatanReklame");
    ASSERT_NE(window, nullptr);
    pick("tp", std::nullopt, std::nullopt, std::nullopt);
    pick("tb", std::nullopt, std::nullopt, std::nullopt);
    press("btcetak");
    EXPECT_EQ(printedPermits(), (QStringList{"B", "D", "A", "C", "E"}));
}

TEST_P(PermitListTest, NoticeListPrintsTheLetterNumberThroughTheShippedTemplate)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    QWidget *window = openFromMenu("dxBarButton16", "FormcetakSuratPeringatanReklame");
    ASSERT_NE(window, nullptr);
    // December 2014 leaves D (15 December, taxpayer 3002) and A (31 December, taxpayer 3001), the
    // two dates looked for in the letter below.
    pick("tb", 2014, 12, std::nullopt);
    // a number pasted longer than the box takes stays whole, and no letter prints
    auto *number = child<QLineEdit>("enomorsurat");
    // 51 characters is one more than the 50 allowed, the smallest number that has to be refused.
    typeOrPaste(number, QString(51, 'N'), true);
    press("btcetak");
    EXPECT_EQ(script.texts(),
              QStringList{"Isian Nomor Surat terlalu panjang: paling banyak 50 huruf. Surat tidak dicetak."});
    EXPECT_TRUE(window->findChildren<ReportPreview *>().isEmpty());
    script.shown.clear();
    // The refused number is still in the box in full, so it has to be emptied before the valid one
    // is typed.
    number->clear();
    type("enomorsurat", "503/017/REK/2014");
    press("btcetak");
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    const QList<ReportPreview *> previews = window->findChildren<ReportPreview *>();
    // Asserted, not just expected, because first() on an empty list is invalid.
    ASSERT_EQ(previews.size(), 1);
    const ReportDocument &document = previews.first()->document();
    EXPECT_TRUE(document.log.isEmpty()) << document.log.join('\n').toStdString();
    // Item texts are collected page by page in document order, so an index in this list stands for
    // the place in the print. The checks below compare whole items, not parts of them.
    QStringList texts;
    for (const ReportPage &page : document.pages)
        for (const PageItem &item : page.items)
            texts << item.text;
    // the end of display as the office writes a date
    for (const char *text : {"Nomor : 503/017/REK/2014", "HOTEL NOMOR 3002", "15/12/2014", "31/12/2014"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << " in " << texts.join('|').toStdString();
    // indexOf gives -1 for a missing text, which would satisfy this comparison; the contains
    // checks above rule that out.
    EXPECT_LT(texts.indexOf("15/12/2014"), texts.indexOf("31/12/2014")) << "ordered by the end of display";
}

TEST_P(PermitListTest, PermitReprintSelectsByPeriodAndTaxpayer)
{
    QWidget *window = openFromMenu("dxBarButtonIzinReklame", "FormcetakSuratIzinReklame");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Form Cetak Surat Izin Reklame");
    pick("tp", 2014, 5, std::nullopt);
    press("btcetak");
    // A comes before B here, the reverse of the notice list, so the reprint does not go by the end
    // of display. C is of June and D of 2013, so neither is selected.
    EXPECT_EQ(printedPermits(), (QStringList{"A", "B"}));
    // The period filter of May 2014 still holds. Taxpayer 3002 has records only in June 2014 and
    // May 2013, so the two filters together match nothing.
    retype("enopok", "3002");
    mainReports().closeRows();
    press("btcetak");
    // The messages were not cleared after the first print, so this single entry also shows that
    // the first print was silent.
    EXPECT_EQ(script.texts(), QStringList{"Hasil Pencarian Tidak Ditemukan"});
}
