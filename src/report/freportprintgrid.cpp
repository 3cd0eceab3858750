/*
 * Builds a window that lists a report's rows in a read-only table and lets the user print them,
 * export them or close it. The caller hands over its named models, which are kept as guarded
 * pointers because they can be destroyed while the window is open. Printing binds all models still
 * alive, while the table and the export use only the one that rowsModel() picks. Folders, template
 * name, clock and window handling come from the host's callbacks, and each use first tests whether
 * the callback is set.
 */
#include "report/freportprintgrid.h"

#include "report/grid_export.h"
#include "report/report_dataset.h"
#include "report/report_engine.h"
#include "report/report_limits.h"
#include "report/report_messages.h"
#include "ui/grid_column_sizer.h"
#include "ui/grid_numbers.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The data-card windows stay open behind the grid, and come back when it closes.
const QStringList kKeptDataCardWindows{QStringLiteral("Formcetakkartudata"), QStringLiteral("Formcetakkartupenetapan")};
} // namespace

// The table has no model until the first setReportData() call. Child widgets get this window as
// parent, so Qt frees them with it.
Tfreportprintgrid::Tfreportprintgrid(ReportWindowHost host, QWidget *parent)
    : QWidget(parent)
    , host_(std::move(host))
{
    setObjectName(QStringLiteral("freportprintgrid"));
    setWindowTitle(QStringLiteral("Data Pendaftaran WP/WR"));
    // Closing destroys the object, so a caller that keeps a pointer to it needs a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setItemDelegate(new RowNumberDelegate(grid_)); // the same amounts on both engines
    // Six pixels over the font height: a font 15 pixels high gives rows of 21.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    sizer_ = new GridColumnSizer(grid_); // headings and values whole, as every grid shows them

    const auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    QPushButton *print = button(QStringLiteral("btcetak"), QStringLiteral("&Cetak Laporan"));
    printCepat_ = button(QStringLiteral("cxButton3"), QStringLiteral("Print Cepat "));
    printCepat_->setVisible(false); // shown by callers that ask for it; it has no action
    QPushButton *exportButton = button(QStringLiteral("cxButton5"), QStringLiteral("Export Excel"));
    QPushButton *exitButton = button(QStringLiteral("cxButton4"), QStringLiteral("&Keluar"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(printCepat_);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &Tfreportprintgrid::btcetakClick);
    connect(exportButton, &QPushButton::clicked, this, &Tfreportprintgrid::cxButton5Click);
    connect(exitButton, &QPushButton::clicked, this, &Tfreportprintgrid::cxButton4Click);
}

// May be called repeatedly. The proxy is created once and stays the table's model, and only its
// source changes.
void Tfreportprintgrid::setReportData(const ReportModels &models)
{
    models_.clear();
    for (const auto &[name, model] : models)
        models_.append({name, QPointer<QAbstractItemModel>(model)});
    QAbstractItemModel *rows = rowsModel();
    if (!rowsView_) {
        rowsView_ = new QIdentityProxyModel(this);
        grid_->setModel(rowsView_);
    }
    // Also true on a first call without a rows model, since both sides are then null; the reset
    // has nothing to show.
    if (rowsView_->sourceModel() == rows) {
        grid_->reset(); // the same query object may hold a new statement
        grid_->horizontalHeader()->reset();
    } else {
        rowsView_->setSourceModel(rows);
    }
    // Runs last because the columns must already be those of the new rows.
    sizer_->fit();
}

void Tfreportprintgrid::setPrintCepatVisible(bool visible)
{
    printCepat_->setVisible(visible);
}

// Takes the first name that matches in any letter case. The result is null when no name matches or
// when that model has since been destroyed.
QAbstractItemModel *Tfreportprintgrid::rowsModel() const
{
    for (const auto &[name, model] : models_) {
        if (name.compare(reportnames::kRows, Qt::CaseInsensitive) == 0)
            return model;
    }
    return nullptr;
}

// Reports through both the callback and the signal, so a receiver attached to both gets the text
// twice.
void Tfreportprintgrid::status(const QString &text)
{
    if (host_.statusMessage)
        host_.statusMessage(text);
    emit statusMessage(text);
}

ReportPreview *Tfreportprintgrid::btcetakClick()
{
    ReportBindings bindings;
    for (const auto &[name, model] : models_) {
        if (model)
            bindings.bindModel(name, model);
    }
    // The host's choice wins; the name set on this window serves when the callback is unset or
    // returns an empty name.
    QString name = host_.currentTemplate ? host_.currentTemplate() : QString();
    if (name.isEmpty())
        name = templateName_;
    const QString folder = host_.dataFolder ? host_.dataFolder() : QString();
    ReportOptions options = reportOptionsFromConfIni(host_.confIni ? host_.confIni() : QString());
    if (host_.now)
        options.now = host_.now();
    PreparedReport outcome;
    ReportPreview *preview = showReport(folder, name, bindings, this, &outcome, options);
    // Tested apart from the preview, so a status text is reported even when the preview is null.
    if (!outcome.statusText().isEmpty())
        status(outcome.statusText());
    return preview;
}

QString Tfreportprintgrid::cxButton5Click()
{
    const QString folder = host_.outfileFolder ? host_.outfileFolder() : defaultOutfileFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(kGridExportFileName);
    QString error;
    if (!exportModelToXlsx(rowsModel(), path, &error)) {
        showReportMessage(error, this);
        return {};
    }
    // The signal and the return value keep Qt's forward slashes; only the text for the user has
    // native separators, so C:/Out/a.xlsx reads C:\Out\a.xlsx on Windows.
    emit exported(path);
    const QString exportedTo = office_texts::exportedTo().arg(QDir::toNativeSeparators(path));
    status(exportedTo);
    messages::info(exportedTo, this);
    return path;
}

void Tfreportprintgrid::cxButton4Click()
{
    // Both names are tried without stopping at the first hit, so with both windows open the second
    // is raised after the first.
    for (const QString &name : kKeptDataCardWindows) {
        QWidget *kept = host_.findWindow ? host_.findWindow(name) : findOpenWindow(name);
        if (kept)
            (host_.bringToFront ? host_.bringToFront : raiseWindow)(kept);
    }
    // Inside an MDI area the parent is the frame, and closing it closes this widget too; closing
    // only the widget would bypass the frame.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
