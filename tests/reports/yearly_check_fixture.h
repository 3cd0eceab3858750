#pragma once
// One report window of the books built from its settings, on the shared print
// window fixture, with the hotel taxpayer 1001 its records belong to. Its
// prints are kept by the list driver and go no further.
#include "print_window_test.h"

#include <QDateEdit>

class BooksWindowTest : public PrintWindowTest {
protected:
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        taxpayer(1001, QStringLiteral("HOTEL MAWAR"));
    }

    void TearDown() override
    {
        list.reset();
        window.reset();
        PrintWindowTest::TearDown();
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

    void year(const char *name, int value) { ui.child<QDateEdit>(name)->setDate(QDate(value, 1, 1)); }

    static void taxpayer(qint64 nopok, const QString &name)
    {
        PrintWindowTest::taxpayer(nopok, name, 1, QStringLiteral("JL. %1").arg(name));
    }

    // A record of a tax table on the account of its kind, period 2024.
    static void record(const QString &table, int kind, const NamedValues &values)
    {
        NamedValues row{{"THP", 24}, {"JEN", 1}, {"HRP", QVariant()}, {"KE", 1}};
        overrideValues(row, values);
        PrintWindowTest::record(table, kind, row);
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

    std::unique_ptr<QWidget> window;
};
