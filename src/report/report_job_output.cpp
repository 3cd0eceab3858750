/*
 * Carries a print job from its rows to one of four outputs: preview, preview grid, small print or
 * spreadsheet. runReportJob wraps the rows, header, words, counts and detail as named table
 * models, and handOverReportJob binds those models, links the dependent sets to the rows and runs
 * the output. The names tie the two steps together, since sets are found by name and an absent one
 * is simply not linked. Ownership of the models depends on the output: the grid takes them over,
 * while the other outputs are done with them on return.
 */
#include "report/report_job_output.h"

#include "report/grid_export.h"
#include "report/report_dataset.h"
#include "report/report_engine.h"
#include "report/report_limits.h"
#include "report/report_messages.h"
#include "report/tampil_grid_laporan.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QStandardItemModel>

namespace {

// The rows as a table model, read where they lie: a copy into items would
// take many times their size.
class RowsModel : public QAbstractTableModel {
public:
    RowsModel(ListRows rows, QObject *parent)
        : QAbstractTableModel(parent)
        , rows_(std::move(rows))
    {
    }
    // A flat table: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows_.rowCount(); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.fields().size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // The edit role gives the same value as the display role because spreadsheetModel reads
        // through it, which keeps numbers as numbers.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return rows_.value(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        // The horizontal headers are the raw field names; spreadsheetModel finds its columns by
        // them.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return rows_.fields().value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    ListRows rows_;
};

// Each row's words beside its key, as the words' row set binds them.
QStandardItemModel *wordsModel(const ReportJob::Words &words, const ListRows &rows, QObject *parent)
{
    const auto list = report_jobs::rowWords(words, rows.rowCount(),
                                            [&rows](int r, const QString &field) { return rows.value(r, field); });
    auto *model = new QStandardItemModel(static_cast<int>(list.size()), 2, parent);
    // The key column takes the key field's own name, which lets handOverReportJob link this set to
    // the rows by one name on both sides.
    model->setHorizontalHeaderLabels({QStringLiteral("terbilang"), words.keyField});
    for (int r = 0; r < list.size(); ++r) {
        model->setData(model->index(r, 0), list[r].second);
        model->setData(model->index(r, 1), list[r].first);
    }
    return model;
}

QAbstractItemModel *modelNamed(const ReportModels &models, const QString &name)
{
    for (const auto &[n, model] : models) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return model;
    }
    return nullptr;
}

// The job's columns of the rows, under their captions.
QStandardItemModel *spreadsheetModel(const ReportJob &job, QAbstractItemModel *rows, QObject *parent)
{
    // Has to come first: the new model is sized by rowCount, and a model that loads in steps would
    // otherwise be exported only in part.
    fetchAllRows(rows);
    QList<int> sources;
    QStringList captions;
    for (const auto &[field, caption] : job.columns) {
        for (int c = 0; c < rows->columnCount(); ++c) {
            // Source and caption are added together, so the two lists stay in step. A field the
            // rows lack drops out with its caption: of fields A, B and C with B absent, the sheet
            // gets the columns of A and C.
            if (rows->headerData(c, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0) {
                sources << c;
                captions << caption;
                break;
            }
        }
    }
    auto *model = new QStandardItemModel(rows->rowCount(), static_cast<int>(sources.size()), parent);
    model->setHorizontalHeaderLabels(captions);
    for (int r = 0; r < rows->rowCount(); ++r) {
        for (int c = 0; c < sources.size(); ++c)
            model->setData(model->index(r, c), rows->data(rows->index(r, sources[c]), Qt::EditRole));
    }
    return model;
}

QString outfileFolder(const ReportWindowHost &host)
{
    return host.outfileFolder ? host.outfileFolder() : defaultOutfileFolder();
}

void status(const ReportWindowHost &host, const QString &text)
{
    // Empty text leaves the status line as it is, so callers can pass a statusText() that has
    // nothing to say.
    if (host.statusMessage && !text.isEmpty())
        host.statusMessage(text);
}

} // namespace

QAbstractItemModel *rowsModel(ListRows rows, QObject *parent)
{
    return new RowsModel(std::move(rows), parent);
}

QStandardItemModel *headerModel(const QList<ReportJob::Field> &header, QObject *parent)
{
    auto *model = new QStandardItemModel(1, static_cast<int>(header.size()), parent);
    for (int c = 0; c < header.size(); ++c) {
        model->setHeaderData(c, Qt::Horizontal, header[c].first);
        model->setData(model->index(0, c), header[c].second);
    }
    return model;
}

bool runReportJob(const ReportJob &job, ReportJobRows read, const ReportWindowHost &host, QWidget *parent)
{
    if (read.rows.isEmpty() && !job.emptyMessage.isEmpty()) {
        messages::info(job.emptyMessage, parent);
        return false;
    }
    // the row sets live as long as what shows them: the preview grid keeps its own
    auto *owner = new QObject;
    // Must run before the next statement, which moves the rows away; the words are worked out from
    // them.
    QStandardItemModel *words = job.words ? wordsModel(*job.words, read.rows, owner) : nullptr;
    ReportModels models{{reportnames::kRows, rowsModel(std::move(read.rows), owner)}};
    if (!job.header.isEmpty())
        models.append({reportnames::kHeader, headerModel(job.header, owner)});
    if (words)
        models.append({reportnames::kWords, words});
    // Definitions and row sets are paired by position and the shorter list ends the loop: three
    // definitions with two sets read give two models.
    for (int c = 0; c < job.counts.size() && c < read.counts.size(); ++c)
        models.append({job.counts[c].dataset, rowsModel(std::move(read.counts[c]), owner)});
    if (job.detail && read.detail)
        models.append({job.detail->dataset, rowsModel(std::move(*read.detail), owner)});
    // The grid is opened here and not through handOverReportJob, which returns only a bool: the
    // window's pointer is needed to give it the models.
    if (job.output == ReportJob::Output::PrintGrid) {
        Tfreportprintgrid *grid = TampilGridLaporan(models, job.templateName, host, job.keepWindow, job.showPrintCepat);
        // As a child of the grid, the owner is deleted with it and takes the models along.
        if (grid)
            owner->setParent(grid);
        else
            delete owner;
        return grid != nullptr;
    }
    // The preview window may still be open when this returns, but it was given only the laid-out
    // document, so the models can be deleted.
    const bool printed = handOverReportJob(job, models, host, parent);
    delete owner;
    return printed;
}

bool handOverReportJob(const ReportJob &job, const ReportModels &models, const ReportWindowHost &host, QWidget *parent)
{
    ReportBindings bindings;
    for (const auto &[name, model] : models)
        bindings.bindModel(name, model);
    // Without its model the set is not linked. The key is named twice because both sets call that
    // column the same.
    if (job.words && modelNamed(models, reportnames::kWords))
        bindings.linkDetail(reportnames::kWords, reportnames::kRows, {{job.words->keyField, job.words->keyField}});
    if (job.detail && modelNamed(models, job.detail->dataset))
        bindings.linkDetail(job.detail->dataset, reportnames::kRows, job.detail->link);
    ReportOptions options = reportOptionsFromConfIni(host.confIni ? host.confIni() : QString());
    // Without a host clock `now` keeps what the options hold; if that is invalid, layoutReport
    // takes the workstation's time.
    if (host.now)
        options.now = host.now();
    const QString dataFolder = host.dataFolder ? host.dataFolder() : QString();

    switch (job.output) {
    case ReportJob::Output::Preview: {
        if (host.setCurrentTemplate)
            host.setCurrentTemplate(job.templateName);
        PreparedReport outcome;
        // showReport has already shown any error in a message box, so none is shown here; after a
        // failure statusText() is empty and the status line stays.
        showReport(dataFolder, job.templateName, bindings, parent, &outcome, options);
        status(host, outcome.statusText());
        return outcome.ok();
    }
    case ReportJob::Output::PrintGrid:
        // The models remain the caller's to keep alive here; nothing ties them to the window.
        return TampilGridLaporan(models, job.templateName, host, job.keepWindow, job.showPrintCepat) != nullptr;
    case ReportJob::Output::SmallPrint: {
        const QString folder = outfileFolder(host);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(kSmallPrintFileName);
        const PreparedReport outcome = writeSmallPrint(dataFolder, job.templateName, bindings, path, options);
        // Tests the error and not ok(), since a failed write still returns its document.
        if (!outcome.error.isEmpty()) {
            showReportMessage(outcome.error, parent);
            return false;
        }
        const QString shown = QDir::toNativeSeparators(path);
        // The path is always named. The notes come before it only when the template was missing,
        // so a substituted face alone is not mentioned.
        status(host, outcome.templateMissing ? outcome.statusText() + QLatin1Char(' ') + shown : shown);
        return true;
    }
    case ReportJob::Output::Spreadsheet: {
        QAbstractItemModel *rows = modelNamed(models, reportnames::kRows);
        if (!rows)
            return false;
        // Parent of the temporary sheet model, which is thus freed on both the failing and the
        // successful return.
        QObject owner;
        QString error;
        if (!exportModelToXlsx(spreadsheetModel(job, rows, &owner), job.filePath, &error)) {
            showReportMessage(error, parent);
            return false;
        }
        const QString exported = office_texts::exportedTo().arg(QDir::toNativeSeparators(job.filePath));
        status(host, exported);
        messages::info(exported, parent);
        return true;
    }
    }
    return false;
}
