/*
 * Lays out a result window as a column with the grid on top and a bar of buttons at the bottom.
 * The constructor makes the bar and its closing button first, and the protected methods place
 * everything else relative to them. The note for an empty grid is tied to one view and is
 * refreshed whenever a followed model is reset or gains or loses rows.
 */
#include "ui/search_grid_window.h"

#include "ui/dataset_grid_model.h"
#include "ui/dataset_grid_view.h"
#include "ui/grid_column_sizer.h"
#include "ui/guarded.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"
#include "ui/window_build.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SearchGridWindow::SearchGridWindow(const QString &name, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    // Closing frees the window, so a plain pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    keluar_ = named(new QPushButton(QStringLiteral("&Keluar"), this), "cxButton2");
    connect(keluar_, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(keluar_);
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(buttons_);
}

void SearchGridWindow::setGrid(QWidget *grid)
{
    // Index 0 keeps the grid on top even if controls were added before it; the stretch of 1 gives
    // it the spare height.
    layout_->insertWidget(0, grid, 1);
}

QTableView *SearchGridWindow::setTableGrid(QTableView *view, const char *name, QAbstractItemModel *model)
{
    named(view, name);
    view->setModel(model);
    view->setAlternatingRowColors(true);
    auto *sizer = new GridColumnSizer(view);
    // The columns are refitted on a model reset, so a model that only inserts rows does not
    // trigger this.
    connect(model, &QAbstractItemModel::modelReset, sizer, &GridColumnSizer::fit);
    setGrid(view);
    return view;
}

void SearchGridWindow::addBelowGrid(QLayout *controls)
{
    // Goes in directly above the buttons, so several calls stack downwards in call order.
    layout_->insertLayout(layout_->indexOf(buttons_), controls);
}

QPushButton *SearchGridWindow::addButton(const char *name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, this), name);
    // With only the stretch and "&Keluar" in the bar, the first button goes to index 0; the next
    // goes to index 1, after the first.
    buttons_->insertWidget(buttons_->indexOf(keluar_) - 1, button); // before the stretch
    QWidget::setTabOrder(button, keluar_);                          // "&Keluar" stays last
    return button;
}

QPushButton *SearchGridWindow::addSearchButton(bool enabled)
{
    QPushButton *cari = addButton("cxButton3", QStringLiteral("Cari"));
    cari->setEnabled(enabled);
    connect(cari, &QPushButton::clicked, this, guarded::slot(this, [this] { reopenSearch(); }));
    return cari;
}

void SearchGridWindow::addEmptyNote(QAbstractItemView *view)
{
    emptyView_ = view;
    empty_ = named(new QLabel(office_texts::gridEmpty(), view->viewport()), "lblkosong");
    // A layout on the viewport keeps the label centred when the view is resized.
    auto *place = new QVBoxLayout(view->viewport());
    place->addWidget(empty_, 0, Qt::AlignCenter);
    updateEmptyNote();
}

void SearchGridWindow::followRows(const QAbstractItemModel *model)
{
    connect(model, &QAbstractItemModel::modelReset, this, &SearchGridWindow::updateEmptyNote);
    connect(model, &QAbstractItemModel::rowsInserted, this, &SearchGridWindow::updateEmptyNote);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SearchGridWindow::updateEmptyNote);
    updateEmptyNote();
}

void SearchGridWindow::replaceGridModel(DatasetGridView *view, DatasetGridModel *model)
{
    // The new model is in place before the old one is deleted, so the view never holds a freed
    // model. Deleting the old one also ends its signal connections. `model` must differ from the
    // one shown.
    DatasetGridModel *old = view->gridModel();
    view->setGridModel(model);
    delete old;
    followRows(model);
}

void SearchGridWindow::updateEmptyNote()
{
    // followRows() may run before addEmptyNote(); there is no label to update until then.
    if (!empty_)
        return;
    const QAbstractItemModel *model = emptyView_->model();
    empty_->setVisible(!model || model->rowCount() == 0);
}

void SearchGridWindow::paintCreamRows(QTableView *view)
{
    view->setAlternatingRowColors(true);
    QPalette colours = view->palette();
    // Base colours rows 0, 2, 4 and AlternateBase rows 1, 3, 5.
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::AlternateBase, QColor(0xff, 0xf8, 0xdc)); // cream
    colours.setColor(QPalette::Window, Qt::lightGray);
    view->setPalette(colours);
}

void SearchGridWindow::closeEvent(QCloseEvent *event)
{
    status_line::clear();
    QWidget::closeEvent(event);
}
