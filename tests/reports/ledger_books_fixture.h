#pragma once
// The treasurer's and bank's books printed from print windows of the list
// skeleton, over ledger rows written in the test.
#include "control_book_fixture.h"

#include "ui/list_print_window.h"

#include <QDateEdit>

class LedgerBookTest : public ControlBookTest {
protected:
    // One ledger row of the hotel tax booked on 2025-03-05 as the bank's
    // receipt; `more` changes any column.
    static void ledger(const NamedValues &more)
    {
        NamedValues columns{{"NOPOK", 101}, {"THP", 25},  {"BLP", 2},     {"PEND", 4},     {"PAD", 1},
                            {"PJK", 1},     {"AYT", 1},   {"JEN", 1},     {"SUB", 0},      {"THSET", 25},
                            {"BLSET", 3},   {"HRSET", 5}, {"KDBANK", 10}, {"RPSET", 1000}, {"NMSU", "HOTEL"}};
        overrideValues(columns, more);
        insertRow("seto", columns);
    }

    // Opens the window by its menu entry.
    ListPrintWindow *openWindow(const char *entry, const char *window)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        settle();
        auto *w = qobject_cast<ListPrintWindow *>(FindForm(QString::fromLatin1(window)));
        if (w)
            settle(); // the boxes are filled when the window first shows
        return w;
    }

    // Presses "&Cetak"; true when the book went to the preview grid.
    bool print(const char *window, const char *button)
    {
        const QString before = loginState().NamaTemplate;
        loginState().NamaTemplate.clear();
        child<QAbstractButton>(FindForm(QString::fromLatin1(window)), button)->click();
        const bool printed = !loginState().NamaTemplate.isEmpty();
        if (!printed)
            loginState().NamaTemplate = before;
        return printed;
    }

    static void setDate(QWidget *window, const char *picker, const QDate &date)
    {
        child<QDateEdit>(window, picker)->setDate(date);
    }

    // The printed column of every row, in order.
    static QStringList column(const char *field)
    {
        QStringList values;
        for (const auto &row : printedRows())
            values << row.at(QString::fromLatin1(field).toLower());
        return values;
    }
};
