#pragma once
#include "db/list_query.h"
#include "ui/list_print_window.h"
#include "ui/report_job.h"
#include "ui/ticked_list_model.h"
#include "window_driver.h"

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QTableView>

#include <gtest/gtest.h>

// Drives a search-tick-print window (ListPrintWindow) and keeps every report
// job it hands over. The jobs still go on to the handler that was installed
// before (the main window's, when the test has one), unless `forward` is
// replaced; the driver puts that handler back when it goes.
class ListPrintDriver {
public:
    explicit ListPrintDriver(ListPrintWindow *window)
        : window_(window)
        , previous_(report_jobs::handler())
    {
        forward = previous_;
        report_jobs::setHandler([this](const ReportJob &job, QWidget *parent) {
            jobs.append(job);
            return forward ? forward(job, parent) : true;
        });
    }
    ~ListPrintDriver() { report_jobs::setHandler(previous_); }
    ListPrintDriver(const ListPrintDriver &) = delete;
    ListPrintDriver &operator=(const ListPrintDriver &) = delete;

    // Presses "Cari" and lets the count that follows show.
    void search()
    {
        WindowDriver::click(window_, "cxButton2");
        QCoreApplication::processEvents();
    }
    // Ticks or unticks a row as the grid shows it, by a click on its box.
    void tick(int gridRow, bool on = true)
    {
        QTableView *grid = window_->grid();
        const QModelIndex cell = grid->model()->index(gridRow, TickedListModel::kTickColumn);
        grid->model()->setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    void tickAll(bool on) { WindowDriver::child<QAbstractButton>(window_, "cek1")->setChecked(on); }
    // Sorts the grid by a column as a click on its header does (0 is the tick column).
    void sortBy(int column, Qt::SortOrder order) { window_->grid()->sortByColumn(column, order); }

    int gridRows() const { return window_->grid()->model()->rowCount(); }
    // A cell as the grid shows it.
    QString cell(int gridRow, int column) const
    {
        QAbstractItemModel *m = window_->grid()->model();
        return m->index(gridRow, column).data().toString();
    }

    // Presses an action's button; the job it handed over, or null when it
    // was refused.
    const ReportJob *act(const char *button)
    {
        const qsizetype before = jobs.size();
        WindowDriver::click(window_, button);
        QCoreApplication::processEvents();
        return jobs.size() > before ? &jobs.last() : nullptr;
    }

    // The rows the last job prints, read as the report side reads them.
    ListRows printedRows() const
    {
        if (jobs.isEmpty()) {
            ADD_FAILURE() << "no report job";
            return ListRows();
        }
        return readListRows(jobs.last().rows, jobs.last().filter);
    }
    // One field of every printed row, as text, in the order printed.
    QStringList printed(const QString &field) const
    {
        const ListRows rows = printedRows();
        QStringList values;
        for (int r = 0; r < rows.rowCount(); ++r)
            values << rows.value(r, field).toString();
        return values;
    }
    // A header field of the last job.
    QVariant header(const QString &name) const
    {
        if (jobs.isEmpty())
            return {};
        for (const auto &[field, value] : jobs.last().header) {
            if (field == name)
                return value;
        }
        return {};
    }

    QList<ReportJob> jobs;
    report_jobs::Handler forward;

private:
    ListPrintWindow *window_;
    report_jobs::Handler previous_;
};
