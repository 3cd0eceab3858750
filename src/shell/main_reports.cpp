/*
 * Holds the row sets that reports print from and starts the three kinds of output on them:
 * preview, grid and small print. Rows come either from the four queries or from a list's print
 * given to setPrinted; opening a query releases the printed rows, and setPrinted closes the
 * queries, so the two sources do not mix. The print functions take whatever models() finds at that
 * moment, so header, words and rows must be set before they are called.
 */
#include "shell/main_reports.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "report/report_engine.h"
#include "report/report_job_output.h"
#include "report/report_limits.h"
#include "report/tampil_grid_laporan.h"
#include "shell/dispatch_window.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/messages.h"

#include <QDir>
#include <QStandardItemModel>

namespace {

QStandardItemModel *oneRowModel(QObject *parent)
{
    return new QStandardItemModel(parent);
}

// clear() also drops the old columns, so no field of the last header stays behind; an empty list
// leaves no columns, and models() then omits the row set.
void fillOneRow(QStandardItemModel *model, const QList<MainReports::Field> &fields)
{
    model->clear();
    model->setColumnCount(static_cast<int>(fields.size()));
    model->setRowCount(1);
    for (int c = 0; c < fields.size(); ++c) {
        model->setHeaderData(c, Qt::Horizontal, fields[c].first);
        model->setData(model->index(0, c), fields[c].second);
    }
}

QDateTime serverNowOrLocal()
{
    try {
        return WaktuServer();
    } catch (const std::exception &) {
        return QDateTime(); // not connected: the engine takes the workstation's clock
    }
}

} // namespace

MainReports::MainReports()
    : ZQreport(new Dataset(QStringLiteral("ZQreport"), kConnRecord, this))
    , ZQreport2(new Dataset(QStringLiteral("ZQreport2"), kConnRecord, this))
    , ZQreport3(new Dataset(QStringLiteral("ZQreport3"), kConnRecord, this))
    , ZQreportdetail(new Dataset(QStringLiteral("ZQreportdetail"), kConnRecord, this))
    , header_(oneRowModel(this))
    , words_(oneRowModel(this))
{
    header_->setObjectName(QStringLiteral("ZQvreport"));
    words_->setObjectName(QStringLiteral("ZQvreport2"));
    // a window's own print fills the row queries: the rows of a list's print are done
    for (Dataset *query : {ZQreport, ZQreport2, ZQreport3, ZQreportdetail})
        connect(query, &Dataset::opened, this, &MainReports::releasePrinted);
}

MainReports::~MainReports() = default;

void MainReports::setHeader(const QList<Field> &fields)
{
    fillOneRow(header_, fields);
}

void MainReports::setTerbilang(const QString &words)
{
    fillOneRow(words_, {{QStringLiteral("terbilang"), words}});
}

// Each pair is key first, words second, but the columns stand the other way round: the pair (7,
// "tujuh") becomes a row with "tujuh" in column 0 and 7 in column 1. Column 0 is thus "terbilang"
// here as in the one-row form.
void MainReports::setTerbilangRows(const QString &keyField, const QList<QPair<QVariant, QString>> &rows)
{
    words_->clear();
    words_->setColumnCount(2);
    words_->setRowCount(static_cast<int>(rows.size()));
    words_->setHeaderData(0, Qt::Horizontal, QStringLiteral("terbilang"));
    words_->setHeaderData(1, Qt::Horizontal, keyField);
    for (int r = 0; r < rows.size(); ++r) {
        words_->setData(words_->index(r, 0), rows[r].second);
        words_->setData(words_->index(r, 1), rows[r].first);
    }
}

void MainReports::setPrinted(const ReportJob &job, ReportJobRows rows)
{
    // Must run before the new owner is made, since it deletes whatever printed_ points to.
    closeRows();
    printed_ = new QObject(this);
    printedModels_.append({reportnames::kRows, rowsModel(std::move(rows.rows), printed_)});
    // Pairs each count with its rows and stops at the shorter list: 3 counts with 2 row sets bind
    // 2.
    for (int c = 0; c < job.counts.size() && c < rows.counts.size(); ++c)
        printedModels_.append({job.counts[c].dataset, rowsModel(std::move(rows.counts[c]), printed_)});
}

void MainReports::shownBy(QObject *window)
{
    // printed_ is the context of the connection, which therefore ends with these rows: an old grid
    // that closes later cannot release the rows of a newer print.
    if (printed_ && window)
        connect(window, &QObject::destroyed, printed_, [this] { releasePrinted(); });
}

void MainReports::closeRows()
{
    for (Dataset *query : {ZQreport, ZQreport2, ZQreport3, ZQreportdetail})
        query->close();
    releasePrinted();
}

void MainReports::releasePrinted()
{
    // The list holds plain pointers to models that printed_ owns, so it is emptied first. The
    // QPointer turns null on delete, which makes a second call do nothing.
    printedModels_.clear();
    delete printed_;
}

QAbstractItemModel *MainReports::printedModel(const QString &name) const
{
    for (const auto &[n, model] : printedModels_) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return model;
    }
    return nullptr;
}

QAbstractItemModel *MainReports::ZQvreport() const
{
    return header_;
}
QAbstractItemModel *MainReports::ZQvreport2() const
{
    return words_;
}

ReportModels MainReports::models() const
{
    ReportModels list;
    auto addQuery = [&](const QString &name, Dataset *ds) {
        // An open query wins over printed rows of the same name. Printed row sets are looked up
        // only under the four query names, so a count's dataset must carry one of them, in
        // whatever case, to be bound.
        if (ds->isOpen())
            list.append({name, ds->model()});
        else if (QAbstractItemModel *printed = printedModel(name))
            list.append({name, printed});
    };
    auto addRow = [&](const QString &name, QStandardItemModel *m) {
        // A model not yet filled has no columns and is left out.
        if (m->columnCount() > 0)
            list.append({name, m});
    };
    addQuery(reportnames::kRows, ZQreport);
    addRow(reportnames::kHeader, header_);
    addRow(reportnames::kWords, words_);
    addQuery(reportnames::kRows2, ZQreport2);
    addQuery(reportnames::kRows3, ZQreport3);
    addQuery(reportnames::kDetail, ZQreportdetail);
    return list;
}

ReportBindings MainReports::bindings() const
{
    ReportBindings b;
    for (const auto &[name, model] : models())
        b.bindModel(name, model);
    return b;
}

MainReports &mainReports()
{
    static MainReports *reports = new MainReports; // lives as long as the program
    return *reports;
}

// The folders, the template and the settings are read from loginState() on each call, not copied
// here, so a host made earlier follows later changes.
ReportWindowHost mainReportHost()
{
    ReportWindowHost host;
    host.findWindow = [](const QString &name) { return FindForm(name); };
    host.closeOtherForms = [](const QString &keep) { CloseOtherForms(keep); };
    host.showWindow = [](QWidget *w) { showWorkingWindow(w); };
    host.bringToFront = [](QWidget *w) { bringToFront(w); };
    host.dataFolder = [] { return loginState().FolderDataAplikasi; };
    host.outfileFolder = [] { return loginState().folderOutfile(); };
    host.currentTemplate = [] { return loginState().NamaTemplate; };
    host.setCurrentTemplate = [](const QString &name) { loginState().NamaTemplate = name; };
    host.statusMessage = [](const QString &text) { ShowStatus(text, true); };
    host.now = serverNowOrLocal;
    host.confIni = [] { return loginState().confIni(); };
    return host;
}

bool CetakLaporan(const QString &templateName, QWidget *parent)
{
    loginState().NamaTemplate = templateName;
    PreparedReport outcome;
    ReportOptions options = reportOptionsFromConfIni(loginState().confIni());
    options.now = serverNowOrLocal();
    // The outcome comes back through the pointer and decides both the status text and the result.
    showReport(loginState().FolderDataAplikasi, templateName, mainReports().bindings(), parent, &outcome, options);
    if (!outcome.statusText().isEmpty())
        ShowStatus(outcome.statusText(), true);
    return outcome.ok();
}

Tfreportprintgrid *TampilGridLaporan(const QString &templateName, const QString &keepWindow, bool showPrintCepat)
{
    return TampilGridLaporan(mainReports().models(), templateName, mainReportHost(), keepWindow, showPrintCepat);
}

QString CetakKecil(const QString &templateName)
{
    const QString path = QDir(loginState().folderOutfile()).filePath(kSmallPrintFileName);
    QDir().mkpath(loginState().folderOutfile());
    ReportOptions options = reportOptionsFromConfIni(loginState().confIni());
    options.now = serverNowOrLocal();
    const PreparedReport outcome = writeSmallPrint(loginState().FolderDataAplikasi, templateName,
                                                   mainReports().bindings(), path, options);
    if (!outcome.error.isEmpty()) {
        messages::error(outcome.error);
        // The empty path is what tells runMainReportJob that the print failed.
        return QString();
    }
    // With a missing template the status text goes before the path; otherwise the path stands
    // alone.
    ShowStatus(outcome.templateMissing ? outcome.statusText() + QStringLiteral(" ") + path : path, true);
    return path;
}
