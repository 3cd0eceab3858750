/*
 * Fits a table's columns to their contents and to the room in its viewport, again at each viewport
 * resize. fit() takes a width the operator chose, else a measured one, then widens one text column
 * into spare room or narrows the yielding columns when room is short. Its own resizes raise the
 * same signal as the operator's dragging, so fitting_ tells remember() which to store.
 * fittedWidth() and leastWidth() report from the figures of the last fit().
 */
#include "ui/grid_column_sizer.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace {

// Widths the operator chose, by grid and column, for this session.
QHash<QString, int> &chosenWidths()
{
    static QHash<QString, int> widths;
    return widths;
}

} // namespace

GridColumnSizer::GridColumnSizer(QTableView *view)
    : QObject(view)
    , view_(view)
    , viewport_(view->viewport())
{
    // fit() hands out the spare room itself; a stretched last section would take it first.
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->setResizeContentsPrecision(kRowsFitted);
    view->viewport()->installEventFilter(this);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int oldWidth, int newWidth) { remember(column, oldWidth, newWidth); });
}

QString GridColumnSizer::keyOf(int column) const
{
    // The key joins the object names from the outermost parent down to the grid with the column's
    // caption. Renaming an object or a caption drops the stored width, and columns with equal
    // captions in one grid share one.
    QString path;
    for (const QObject *o = view_; o; o = o->parent())
        path.prepend(o->objectName() + QLatin1Char('/'));
    return path + view_->model()->headerData(column, Qt::Horizontal).toString();
}

bool GridColumnSizer::isTextColumn(int column) const
{
    const QAbstractItemModel *model = view_->model();
    // With no row to read an alignment from, a column counts as text.
    if (model->rowCount() == 0)
        return true;
    const int align = model->index(0, column).data(Qt::TextAlignmentRole).toInt();
    return !(align & Qt::AlignRight);
}

void GridColumnSizer::remember(int column, int, int newWidth)
{
    if (!fitting_ && view_->model())
        chosenWidths().insert(keyOf(column), newWidth);
}

void GridColumnSizer::fit()
{
    const QAbstractItemModel *model = view_->model();
    if (!model)
        return;
    fitting_ = true;
    QHeaderView *header = view_->horizontalHeader();
    int used = 0;
    int lastText = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view_->isColumnHidden(c))
            continue;
        const auto chosen = chosenWidths().constFind(keyOf(c));
        // The cast is needed because QTableView makes sizeHintForColumn() protected, while the
        // base class has it public.
        int width = chosen != chosenWidths().constEnd()
                        ? chosen.value()
                        : std::clamp(std::max(header->sectionSizeHint(c),
                                              static_cast<const QAbstractItemView *>(view_)->sizeHintForColumn(c)),
                                     kMinWidth, kMaxWidth);
        header->resizeSection(c, width);
        used += width;
        // Ends as the last visible text column without a chosen width; only that one is stretched.
        if (chosen == chosenWidths().constEnd() && isTextColumn(c))
            lastText = c;
    }
    // Kept before stretching or narrowing, so fittedWidth() does not depend on the present
    // viewport.
    columnsWidth_ = used;
    for (Yielding &y : yielding_) {
        const bool yields = y.column < model->columnCount() && !view_->isColumnHidden(y.column)
                            && !chosenWidths().contains(keyOf(y.column));
        y.fitted = yields ? header->sectionSize(y.column) : 0;
    }
    int room = view_->viewport()->width() - used;
    if (lastText >= 0 && room > 0)
        header->resizeSection(lastText, header->sectionSize(lastText) + room);
    for (const Yielding &y : yielding_) {
        if (room >= 0)
            break;
        // With 60 pixels missing, a column fitted at 200 with a least width of 160 gives min(60,
        // 40) = 40; the next yielding column is asked for the other 20.
        const int given = std::min(-room, y.fitted - std::min(y.fitted, y.least));
        header->resizeSection(y.column, y.fitted - given);
        room += given;
    }
    fitting_ = false;
}

void GridColumnSizer::setYieldingColumn(int column, int least)
{
    // Columns give way in the order they are added here, from the next fit() on.
    yielding_.append({column, least});
}

int GridColumnSizer::fittedWidth() const
{
    const QHeaderView *rows = view_->verticalHeader();
    const int rowHeader = !rows->isHidden() ? rows->sizeHint().width() : 0;
    return columnsWidth_ + rowHeader + view_->verticalScrollBar()->sizeHint().width() + 2 * view_->frameWidth();
}

int GridColumnSizer::leastWidth() const
{
    int least = fittedWidth();
    // A column fitted at 200 with a least of 160 takes off 40; one already narrower than its least
    // takes off nothing.
    for (const Yielding &y : yielding_)
        least -= y.fitted - std::min(y.fitted, y.least);
    return least;
}

bool GridColumnSizer::eventFilter(QObject *watched, QEvent *event)
{
    // the viewport remembered, not asked of the view: a view being destroyed
    // is no longer one when its viewport's last events arrive
    if (event->type() == QEvent::Resize && watched == viewport_)
        fit();
    return QObject::eventFilter(watched, event);
}
