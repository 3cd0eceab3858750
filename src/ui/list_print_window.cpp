#include "ui/list_print_window.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "ui/enter_navigation.h"
#include "ui/grid_column_sizer.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/status_line.h"
#include "ui/ticked_list_model.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kNothingShown = QStringLiteral("Tidak Ada Data Yang Ditampilkan...!!!");
const QString kNothingTicked = QStringLiteral("Belum ada data yang dicentang");
const QString kSpreadsheetName = QStringLiteral("Export_reporttemplate.xlsx");

// Sorting a paged grid reads the rest of its rows first, so the order
// covers every row found, not only those read so far.
class WholeListSort : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void sort(int column, Qt::SortOrder order) override
    {
        QAbstractItemModel *source = sourceModel();
        while (column >= 0 && source && source->canFetchMore({}))
            source->fetchMore({});
        QSortFilterProxyModel::sort(column, order);
    }
};

} // namespace

ListPrintWindow::ListPrintWindow(ListPrintSettings settings, QWidget *parent)
    : QWidget(parent)
    , settings_(std::move(settings))
    , criteria_(new CriteriaPanel(settings_.criteria))
    , rows_(new Dataset(QStringLiteral("ZQsalinspt"), kConnRecord, this))
    , model_(new TickedListModel(rows_, settings_.table, settings_.columns, settings_.rowIdField, settings_.keyField,
                                 this))
    , grid_(named(new QTableView, "grid"))
    , tickAll_(named(new QCheckBox(QStringLiteral("Centang Semua")), "cek1"))
{
    setObjectName(QString::fromLatin1(settings_.objectName));
    setWindowTitle(settings_.title);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *cari = named(new QPushButton(QStringLiteral("Cari")), "cxButton2");
    cari->setEnabled(settings_.searchable);
    auto *criteriaBox = new QVBoxLayout;
    criteriaBox->addWidget(criteria_);
    criteriaBox->addWidget(cari, 0, Qt::AlignLeft);
    auto *top = new QHBoxLayout;
    top->addWidget(group("cxGroupBox1", QStringLiteral("  Pilih Data Sumber  "), criteriaBox));
    if (!settings_.letterFields.isEmpty()) {
        auto *letter = new QFormLayout;
        for (const LetterField &f : std::as_const(settings_.letterFields)) {
            auto *box = named(new QLineEdit, f.name);
            box->setMaxLength(f.maxLength);
            letter->addRow(f.caption, box);
        }
        top->addWidget(group("grpsurat", QStringLiteral("Surat"), letter));
    }
    top->addStretch();

    auto *sorted = new WholeListSort(this);
    sorted->setSourceModel(model_);
    sorted->setSortRole(TickedListModel::kSortRole);
    grid_->setModel(sorted);
    grid_->setSortingEnabled(true);
    grid_->sortByColumn(-1, Qt::AscendingOrder); // the statement's order until a header is clicked
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers); // ticking is a click on the box
    for (int c = 0; c < settings_.columns.size(); ++c)
        grid_->setColumnHidden(c + 1, settings_.columns[c].hidden);
    auto *sizer = new GridColumnSizer(grid_);
    connect(rows_, &Dataset::opened, sizer, &GridColumnSizer::fit);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tickAll_);
    for (const ListAction &action : std::as_const(settings_.actions)) {
        auto *button = named(new QPushButton(action.caption), action.button);
        bottom->addWidget(button);
        connect(button, &QPushButton::clicked, this, guarded::slot(this, [this, action] { runAction(action); }));
    }
    bottom->addStretch();
    auto *keluar = named(new QPushButton(QStringLiteral("&Keluar")), "cxButton4");
    bottom->addWidget(keluar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    connect(cari, &QPushButton::clicked, this, guarded::slot(this, [this] { search(); }));
    connect(tickAll_, &QCheckBox::toggled, this, guarded::slot(this, [this](bool on) { model_->tickAll(on); }));
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    EnterNavigation::install(this);
}

ListPrintWindow::~ListPrintWindow() = default;

void ListPrintWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (loaded_ || event->spontaneous())
        return;
    loaded_ = true;
    guarded::run(this, [this] { criteria_->load(WaktuServer().date()); });
}

bool ListPrintWindow::search()
{
    const std::optional<Criteria> criteria = criteria_->read();
    return criteria && showRows(*criteria);
}

bool ListPrintWindow::showRows(const Criteria &criteria)
{
    lastSearch_.reset();
    grid_->sortByColumn(-1, Qt::AscendingOrder);
    rows_->close();
    rows_->setPagedSelect(criteria.filter.select(settings_.query));
    const QHash<QString, QVariant> params = criteria.filter.params(settings_.query);
    for (auto it = params.begin(); it != params.end(); ++it)
        rows_->setParam(it.key(), it.value());
    rows_->open();
    // new rows start unticked, whatever the box showed
    model_->clearTicks();
    const QSignalBlocker quiet(tickAll_);
    tickAll_->setChecked(false);
    if (rows_->loadedRows() == 0) {
        rows_->close();
        messages::info(settings_.notFound, this);
        return false;
    }
    lastSearch_ = criteria;
    // the count is a statement of its own: the first rows show before it
    QTimer::singleShot(0, this, guarded::slot(this, [this] { showCount(); }));
    return true;
}

int ListPrintWindow::found()
{
    return lastSearch_ && rows_->isOpen() ? rows_->countRows() : 0;
}

void ListPrintWindow::showCount()
{
    if (lastSearch_ && rows_->isOpen())
        status_line::show(QStringLiteral(" %1 data ditampilkan").arg(found()));
}

std::optional<ReportJob> ListPrintWindow::jobFor(const ListAction &action)
{
    if (found() == 0) {
        messages::warning(kNothingShown, this);
        return std::nullopt;
    }
    ReportJob job;
    job.output = action.output;
    job.templateName = action.templateName;
    job.rows = action.printRows.value_or(settings_.query);
    job.words = action.words;
    job.filter = lastSearch_->filter;
    if (action.rows == ListAction::Rows::Ticked) {
        if (!model_->anyTicked()) {
            messages::warning(kNothingTicked, this);
            return std::nullopt;
        }
        const QList<QVariant> differing = model_->differingIds();
        const QString id = job.rows.rowId;
        if (model_->allTicked())
            job.filter.excluding(id, differing);
        else
            job.filter.oneOf(id, differing);
    }
    if (const ListHeader &header = action.header ? action.header : settings_.header)
        job.header = header(*lastSearch_, this);
    if (job.output == ReportJob::Output::Spreadsheet) {
        job.filePath = exportPath();
        if (job.filePath.isEmpty())
            return std::nullopt;
        for (const GridColumn &c : std::as_const(settings_.columns)) {
            if (!c.hidden)
                job.columns.append({c.field, c.caption.isEmpty() ? c.field : c.caption});
        }
    }
    return job;
}

QString ListPrintWindow::exportPath()
{
    QString path = chooseSaveFile ? chooseSaveFile(kSpreadsheetName)
                                  : QFileDialog::getSaveFileName(this, QStringLiteral("Simpan ke Excel"),
                                                                 kSpreadsheetName, QStringLiteral("Excel (*.xlsx)"),
                                                                 nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return {};
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    if (QFileInfo::exists(path)
        && !messages::ask(QStringLiteral("File %1 sudah ada. Timpa file itu?").arg(QDir::toNativeSeparators(path)),
                          this))
        return {};
    return path;
}

bool ListPrintWindow::runAction(const ListAction &action)
{
    const std::optional<ReportJob> job = jobFor(action);
    if (!job || !report_jobs::run(*job, this))
        return false;
    if (!action.done.isEmpty())
        status_line::show(action.done.arg(found()));
    return true;
}
