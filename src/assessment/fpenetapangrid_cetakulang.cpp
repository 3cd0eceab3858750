#include "assessment/fpenetapangrid_cetakulang.h"

#include "assessment/issuing_grid_model.h"
#include "assessment/reprint_search.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "shell/dispatch_window.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/grid_column_sizer.h"
#include "ui/grid_numbers.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kReprintGrid = QStringLiteral("fpenetapangridCetakulang");
const QString kBatchGrid = QStringLiteral("fCetakpenetapangridMailmerge");

struct PrintButton {
    const char *name;
    const char *caption;
    ReprintPrint print;
    bool inBatchPrint;
};

const PrintButton kPrintButtons[] = {
    {"cxButton1", "Cetak Nota", ReprintPrint::Nota, false},
    {"btcari", "&Cetak Daftar", ReprintPrint::Daftar, true},
    {"ctkskpd", "&Cetak SKPD", ReprintPrint::Skpd, false},
    {"cxButton4", "Cetak Nota semua", ReprintPrint::NotaAll, true},
    {"cxButton5", "&Cetak SKPD semua", ReprintPrint::SkpdAll, false},
    {"cxButton6", "&Cetak daftar semua", ReprintPrint::DaftarAll, true},
};

} // namespace

ReprintGridWindow::ReprintGridWindow(bool batchPrint, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(batchPrint ? kBatchGrid : kReprintGrid);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(batchPrint ? QStringLiteral("Data Cetak Mail Merge Penetapan")
                              : QStringLiteral("Data Cetak Ulang Penetapan WP/WR"));
    buildForm(batchPrint);
}

void ReprintGridWindow::buildForm(bool batchPrint)
{
    model_ = new IssuingGridModel(this);
    auto *grid = named(new QTableView(this), "cxGrid1TableView1");
    grid->setModel(model_);
    grid->setAlternatingRowColors(true);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    auto *sizer = new GridColumnSizer(grid);
    connect(model_, &QAbstractItemModel::modelReset, sizer, &GridColumnSizer::fit);

    auto *buttons = new QHBoxLayout;
    // the searches leave their own way back disabled: a new search starts from the menu
    auto *cari = named(new QPushButton(QStringLiteral("Cari"), this), "cxButton3");
    cari->setEnabled(false);
    connect(cari, &QPushButton::clicked, this, guarded::slot(this, [this] { openReprintSearch(this); }));
    buttons->addWidget(cari);
    for (const PrintButton &b : kPrintButtons) {
        if (batchPrint && !b.inBatchPrint)
            continue;
        auto *print = named(new QPushButton(QString::fromLatin1(b.caption), this), b.name);
        const ReprintPrint kind = b.print;
        connect(print, &QPushButton::clicked, this, access_guard::slot(this, [this, kind] { printClick(kind); }));
        buttons->addWidget(print);
    }
    buttons->addStretch();
    auto *keluar = named(new QPushButton(QStringLiteral("&Keluar"), this), "cxButton2");
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    buttons->addWidget(keluar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}

void ReprintGridWindow::showResult(const ReprintHandOver &handOver, const Candidates &result)
{
    handOver_ = handOver;
    grid_numbers::showTableNumbers(findChild<QTableView *>(QStringLiteral("cxGrid1TableView1")), recordDb(),
                                   handOver.filter.table);
    if (handOver.manual)
        model_->setCandidates(result, IssuingGridModel::Mode::Manual, 0, handOver.assessedOn);
    else
        model_->setIssued(result, handOver.assessedOn); // ticked, with their own numbers
}

int ReprintGridWindow::monthColumn() const
{
    return int(reprintColumns(handOver_.filter).indexOf(QStringLiteral("BLP")));
}

void ReprintGridWindow::printClick(ReprintPrint print)
{
    const int rows = model_->rowCount();
    if (rows == 0) {
        messages::info(office_texts::noRowsShown(), this);
        return;
    }
    // the month of the last row printed: of the whole result, or of the ticked rows
    QList<qint64> ids;
    int month = model_->index(rows - 1, IssuingGridModel::kFirstField + monthColumn()).data().toInt();
    if (!printsWholeResult(print)) {
        const QList<CandidateRow> ticked = model_->tickedRecords();
        for (const CandidateRow &row : ticked)
            ids << row.id;
        month = ticked.isEmpty() ? 0 : ticked.last().values.value(monthColumn()).toInt();
    }
    const IssuingPrintRequest request = reprintPrintRequest(print, handOver_, ids, month);
    try {
        CetakLaporan(prepareIssuingPrint(request, handOver_.filter.table), this);
    } catch (const DbError &e) {
        messages::warning(e.message(), this);
    }
}

void ReprintGridWindow::closeEvent(QCloseEvent *event)
{
    ShowStatus(QString(), false);
    QWidget::closeEvent(event);
}

TfpenetapangridCetakulang::TfpenetapangridCetakulang(QWidget *parent)
    : ReprintGridWindow(false, parent)
{
}

TfCetakpenetapangridMailmerge::TfCetakpenetapangridMailmerge(QWidget *parent)
    : ReprintGridWindow(true, parent)
{
}

ReprintGridWindow *openReprintGrid(const ReprintHandOver &handOver, const Candidates &result)
{
    const QString name = handOver.batchPrint ? kBatchGrid : kReprintGrid;
    if (QWidget *old = FindForm(name); old && old->isVisible()) {
        // every search fills a new grid
        if (auto *frame = qobject_cast<QMdiSubWindow *>(old->parentWidget()))
            frame->close();
        else
            old->close();
    }
    ReprintGridWindow *grid = handOver.batchPrint ? static_cast<ReprintGridWindow *>(new TfCetakpenetapangridMailmerge)
                                                  : new TfpenetapangridCetakulang;
    showWorkingWindow(grid);
    grid->showResult(handOver, result);
    bringToFront(grid);
    return grid;
}
