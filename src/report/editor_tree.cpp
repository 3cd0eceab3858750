/*
 * Shows the template as a tree of pages, bands and objects and keeps its current row in step with
 * the document's selection. Each row stores the ItemRef it stands for, which leads from a clicked
 * row to the document and from a selected reference back to its row. Structural changes rebuild
 * the rows, while other changes only renew their texts. Wherever the code itself moves the
 * selection, the selection model's signals are blocked, so only other moves, such as clicks and
 * keys, reach the document.
 */
#include "report/editor_tree.h"

#include <QHeaderView>

namespace {

constexpr int kPageRole = Qt::UserRole;
constexpr int kBandRole = Qt::UserRole + 1;
constexpr int kObjectRole = Qt::UserRole + 2;
constexpr int kLabelLength = 40;

QStandardItem *makeItem(const QString &text, ItemRef ref)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    // All three parts are stored, -1 included, because refOf reads a missing value as 0 and would
    // take a page for its first band.
    item->setData(ref.page, kPageRole);
    item->setData(ref.band, kBandRole);
    item->setData(ref.object, kObjectRole);
    return item;
}

} // namespace

EditorTree::EditorTree(EditorDocument *document, QWidget *parent)
    : QTreeView(parent)
    , doc_(document)
{
    setObjectName(QStringLiteral("EditorTree"));
    // Comes before the connection to selectionModel() below, since setModel gives the view a new
    // selection model.
    setModel(&model_);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(doc_, &EditorDocument::changed, this, [this](bool structural) {
        if (structural)
            rebuild();
        else
            relabel();
    });
    connect(doc_, &EditorDocument::selectionChanged, this, &EditorTree::showSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        // An invalid index has no item, so losing the current row leaves the document's selection
        // alone.
        if (const QStandardItem *item = model_.itemFromIndex(index))
            doc_->select(refOf(item));
    });
    rebuild();
}

ItemRef EditorTree::refOf(const QStandardItem *item)
{
    return {item->data(kPageRole).toInt(), item->data(kBandRole).toInt(), item->data(kObjectRole).toInt()};
}

QString EditorTree::label(const TemplatePage &, int index)
{
    return QStringLiteral("Halaman %1").arg(index + 1);
}

QString EditorTree::label(const TemplateBand &band)
{
    QString text = band.name + QStringLiteral(" (") + QString::fromUtf8(bandKindInfo(band.kind).caption) + ')';
    if (!band.dataSet.isEmpty())
        text += QStringLiteral(" [") + band.dataSet + ']';
    return text;
}

QString EditorTree::label(const TemplateObject &object)
{
    switch (object.kind) {
    case TemplateObject::Kind::Memo: {
        // Only the first line of the text is used, to keep the row one line high. A line of 41
        // characters is cut to 40 and an ellipsis; one of 40 stays whole.
        QString text = object.text.section(QLatin1Char('\n'), 0, 0);
        if (text.size() > kLabelLength)
            text = text.left(kLabelLength) + QStringLiteral("…");
        return object.name + QStringLiteral(": ") + text;
    }
    case TemplateObject::Kind::Line: return object.name + QStringLiteral(" (garis)");
    case TemplateObject::Kind::Shape: return object.name + QStringLiteral(" (bentuk)");
    case TemplateObject::Kind::Picture: return object.name + QStringLiteral(" (gambar)");
    case TemplateObject::Kind::Frame: return object.name + QStringLiteral(" (objek lain)");
    case TemplateObject::Kind::CheckBox: return object.name + QStringLiteral(" (kotak centang)");
    case TemplateObject::Kind::Barcode: return object.name + QStringLiteral(" (kode batang)");
    case TemplateObject::Kind::CrossTab: return object.name + QStringLiteral(" (tabel silang)");
    }
    return object.name;
}

void EditorTree::rebuild()
{
    // Clearing the model drops the current row. Blocked, neither that nor the refilling changes
    // the document's selection, which is read again at the end.
    const QSignalBlocker block(selectionModel());
    model_.clear();
    const ReportTemplate &report = doc_->report();
    for (int p = 0; p < report.pages.size(); ++p) {
        const TemplatePage &page = report.pages[p];
        QStandardItem *pageItem = makeItem(label(page, p), {p, -1, -1});
        // `b` is the index in the band list, not the row on screen. With tops of 100 and 0 the
        // loop visits band 1 and then band 0, and each reference keeps its list index.
        for (int b : bandsInPrintOrder(page)) {
            const TemplateBand &band = page.bands[b];
            QStandardItem *bandItem = makeItem(label(band), {p, b, -1});
            for (int o = 0; o < band.objects.size(); ++o)
                bandItem->appendRow(makeItem(label(band.objects[o]), {p, b, o}));
            pageItem->appendRow(bandItem);
        }
        model_.appendRow(pageItem);
    }
    expandAll();
    showSelection(doc_->selection());
}

// Changes texts in place, so collapsed branches and the scroll position survive. It relies on the
// stored references still being right, which holds only while nothing was added, removed or
// reordered.
void EditorTree::relabel()
{
    const ReportTemplate &report = doc_->report();
    const std::function<void(QStandardItem *)> walk = [&](QStandardItem *item) {
        const ItemRef ref = refOf(item);
        if (const TemplateObject *o = doc_->object(ref))
            item->setText(label(*o));
        else if (const TemplateBand *b = doc_->band(ref))
            item->setText(label(*b));
        else if (ref.page >= 0 && ref.page < report.pages.size())
            item->setText(label(report.pages[ref.page], ref.page));
        for (int r = 0; r < item->rowCount(); ++r)
            walk(item->child(r));
    };
    for (int r = 0; r < model_.rowCount(); ++r)
        walk(model_.item(r));
}

QStandardItem *EditorTree::itemFor(ItemRef ref) const
{
    // Searches depth first by stored reference, because band rows follow print order and their row
    // numbers do not match list indexes. An empty reference equals no row and gives null.
    const std::function<QStandardItem *(QStandardItem *)> find = [&](QStandardItem *item) -> QStandardItem * {
        if (refOf(item) == ref)
            return item;
        for (int r = 0; r < item->rowCount(); ++r) {
            if (QStandardItem *found = find(item->child(r)))
                return found;
        }
        return nullptr;
    };
    for (int r = 0; r < model_.rowCount(); ++r) {
        if (QStandardItem *found = find(model_.item(r)))
            return found;
    }
    return nullptr;
}

void EditorTree::showSelection(ItemRef ref)
{
    // Stops the move made here from going back to the document as a new selection.
    const QSignalBlocker block(selectionModel());
    QStandardItem *item = itemFor(ref);
    if (!item) {
        selectionModel()->clear();
        // With its signals blocked the selection model does not tell the view what changed, so the
        // repaint is requested by hand, here and below.
        viewport()->update();
        return;
    }
    const QModelIndex index = item->index();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    viewport()->update();
}
