/*
 * Hosts a main ReferenceGrid, and any that a subclass adds below it, in a window of their own. The
 * constructor puts the main grid first in grids_; addGrid() has to be called before the window is
 * first shown, because that is when the grids are read. Closing clears the status text and cancels
 * pending edits in every grid.
 */
#include "register/reference_editor.h"

#include "db/dataset.h"
#include "shell/routines.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const char *const ReferenceEditor::kNamaKosong = "Nama jenis biaya tidak boleh kosong";

ReferenceEditor::ReferenceEditor(const ReferenceTable &table, QWidget *parent)
    : QWidget(parent)
    , main_(new ReferenceGrid(table, this))
{
    setObjectName(table.windowName);
    setWindowTitle(table.caption);
    // The window frees itself when closed, so it must be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    EnterNavigation::install(this);
    grids_.append(main_);

    auto *keluar = new QPushButton(QStringLiteral("&Keluar"), this);
    keluar->setObjectName(QStringLiteral("btnKeluar"));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    main_->buttonRow()->addWidget(keluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(main_, 2);

    // the rows are read when the window opens, the table's own first
    onFirstShow(this, [this] {
        if (main_->open())
            ShowStatus(QString::number(zqdata()->rowCount()) + QStringLiteral(" Data ditampilkan"), true);
        for (ReferenceGrid *grid : std::as_const(grids_))
            if (grid != main_)
                grid->open();
    });
}

void ReferenceEditor::addGrid(ReferenceGrid *grid, const QString &title, const QString &boxName)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(boxName);
    auto *inside = new QVBoxLayout(box);
    grid->setParent(box);
    inside->addWidget(grid);
    // The cast relies on the constructor having set a QVBoxLayout. Stretch 1 against the main
    // grid's 2 gives one added grid about a third of the height.
    static_cast<QVBoxLayout *>(layout())->addWidget(box, 1);
    grids_.append(grid);
}

void ReferenceEditor::closeEvent(QCloseEvent *event)
{
    ShowStatus(QString(), false);
    guarded::run(this, [this] {
        for (ReferenceGrid *grid : grids_)
            grid->dataset()->cancel();
    });
    event->accept();
}
