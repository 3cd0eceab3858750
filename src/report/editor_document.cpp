/*
 * Holds the report template being edited, its selection and its undo history. An edit copies the
 * template, changes the copy and hands it to apply(), which pushes a SnapshotCommand; the push
 * runs redo() at once, and restore() then replaces report_ and emits changed. Undo takes the same
 * path with the earlier copy. Items are addressed by their indexes in the page, band and object
 * lists, so edits that shift those lists select a valid item afterwards, and restore() repairs a
 * selection that no longer exists.
 */
#include "report/editor_document.h"

#include "report/report_dataset.h"
#include "report/template_reader.h"
#include "report/template_writer.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBandGap = 20;                     // between bands, in the designer's Top
constexpr double kNewBandHeight = 6 * kPixelsPerMm; // 6 mm
constexpr double kMemoWidth = 25 * kPixelsPerMm;    // 25 mm
constexpr double kMemoHeight = 5 * kPixelsPerMm;    // 5 mm
constexpr double kShapeHeight = 10 * kPixelsPerMm;  // 10 mm
constexpr double kCascade = 8;                      // new objects step aside from one another

bool isDataBand(BandKind kind)
{
    return kind == BandKind::MasterData || kind == BandKind::DetailData || kind == BandKind::SubdetailData;
}

// After a reorder the designer's Top must follow the new order: from `from`
// on, each band starts below the one before it.
void settleTops(TemplatePage &page, const QList<int> &order, qsizetype from)
{
    // Tops are raised where needed and not lowered: after a band at 100 with height 30 the next
    // must start at 150 or more, so 120 becomes 150 and 200 stays. The first band has nothing
    // above it, hence the start at 1.
    for (qsizetype i = std::max<qsizetype>(from, 1); i < order.size(); ++i) {
        const TemplateBand &previous = page.bands[order[i - 1]];
        TemplateBand &band = page.bands[order[i]];
        band.top = std::max(band.top, previous.top + previous.height + kBandGap);
    }
}

} // namespace

const QList<BandKindInfo> &bandKindInfos()
{
    static const QList<BandKindInfo> infos{
        {BandKind::ReportTitle, "ReportTitle", "Judul laporan"},
        {BandKind::PageHeader, "PageHeader", "Kepala halaman"},
        {BandKind::ColumnHeader, "ColumnHeader", "Kepala kolom"},
        {BandKind::Header, "Header", "Kepala data"},
        {BandKind::GroupHeader, "GroupHeader", "Kepala grup"},
        {BandKind::MasterData, "MasterData", "Data utama"},
        {BandKind::DetailData, "DetailData", "Data rincian"},
        {BandKind::SubdetailData, "SubdetailData", "Data sub-rincian"},
        {BandKind::GroupFooter, "GroupFooter", "Kaki grup"},
        {BandKind::Footer, "Footer", "Kaki data"},
        {BandKind::ColumnFooter, "ColumnFooter", "Kaki kolom"},
        {BandKind::PageFooter, "PageFooter", "Kaki halaman"},
        {BandKind::ReportSummary, "ReportSummary", "Ringkasan laporan"},
        {BandKind::Child, "Child", "Band lanjutan"},
        {BandKind::Overlay, "Overlay", "Latar halaman"},
    };
    return infos;
}

// A kind that is not in the table gets the first entry, so the caller has a valid reference in any
// case. The table is static, so the reference stays valid.
const BandKindInfo &bandKindInfo(BandKind kind)
{
    for (const BandKindInfo &info : bandKindInfos()) {
        if (info.kind == kind)
            return info;
    }
    return bandKindInfos().front();
}

// Gives list indexes sorted by Top and leaves the list itself alone: Tops 80, 20, 80 give 1, 0, 2.
// The sort is stable, so bands with equal Tops keep their list order.
QList<int> bandsInPrintOrder(const TemplatePage &page)
{
    QList<int> order;
    for (int i = 0; i < page.bands.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return page.bands[a].top < page.bands[b].top; });
    return order;
}

// Rounds to a whole number of pixels at 96 dpi: 10 points are 13.33 pixels, which become 13, or
// 9.75 points.
double storablePointSize(double points)
{
    return std::round(points * 96.0 / 72.0) * 72.0 / 96.0;
}

ReportTemplate blankReport()
{
    ReportTemplate report;
    report.pages.append(TemplatePage()); // A4 portrait, 10 mm margins
    return report;
}

// One step of the history: the whole template before and after. Copies of
// the template share their unchanged pages, bands and objects, so a step
// costs about the size of the lists it changed.
class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(EditorDocument *doc, ReportTemplate before, ReportTemplate after, const QString &what,
                    bool structural, QString mergeKey)
        : QUndoCommand(what)
        , doc_(doc)
        , before_(std::move(before))
        , after_(std::move(after))
        , structural_(structural)
        , mergeKey_(std::move(mergeKey))
    {
    }

    void undo() override { doc_->restore(before_, structural_); }
    void redo() override { doc_->restore(after_, structural_); }
    // QUndoStack tries to merge two commands when their ids are equal and not -1. Steps without a
    // key therefore stay separate, and those with one are compared in mergeWith.
    int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // The cast relies on the id: another command class put on this stack must not use id 1.
        const auto *next = static_cast<const SnapshotCommand *>(other);
        if (next->mergeKey_ != mergeKey_)
            return false;
        // before_ stays as it is, so one undo goes back to the state before the first of the
        // merged steps.
        after_ = next->after_;
        // A drag that ends in another band merges a structural step into plain ones, and undoing
        // it must then be announced as structural too.
        structural_ = structural_ || next->structural_;
        return true;
    }

private:
    EditorDocument *doc_;
    ReportTemplate before_;
    ReportTemplate after_;
    bool structural_;
    QString mergeKey_;
};

EditorDocument::EditorDocument(QObject *parent)
    : QObject(parent)
    , report_(blankReport())
{
}

void EditorDocument::load(ReportTemplate report, const QString &path)
{
    if (report.pages.isEmpty())
        report.pages.append(TemplatePage());
    // The old steps hold whole copies of the previous template, and undoing one would bring it
    // back.
    undo_.clear();
    report_ = std::move(report);
    path_ = path;
    selection_ = {0, -1, -1}; // the first page, so its paper shows
    emit changed(true);
    // Emitted directly and not through select(), which stays silent when the indexes are equal
    // although they now point into another report.
    emit selectionChanged(selection_);
}

// A file that cannot be read leaves the current report, path and history untouched. error may be
// null.
bool EditorDocument::open(const QString &path, QString *error)
{
    TemplateReadResult read = readTemplateFile(path);
    if (!read.report) {
        if (error)
            *error = read.error;
        return false;
    }
    load(std::move(*read.report), path);
    return true;
}

bool EditorDocument::save(const QString &path, QString *error)
{
    // The path and the clean mark change after a successful write, so a failed save still counts
    // as unsaved.
    if (!writeTemplateFile(report_, path, error))
        return false;
    path_ = path;
    undo_.setClean();
    return true;
}

// Null for an index out of range; band() and object() build on this check in turn. The pointers
// lead into report_, so they must not be kept across an edit, which replaces it.
const TemplatePage *EditorDocument::page(ItemRef ref) const
{
    if (ref.page < 0 || ref.page >= report_.pages.size())
        return nullptr;
    return &report_.pages[ref.page];
}

const TemplateBand *EditorDocument::band(ItemRef ref) const
{
    const TemplatePage *p = page(ref);
    if (!p || ref.band < 0 || ref.band >= p->bands.size())
        return nullptr;
    return &p->bands[ref.band];
}

const TemplateObject *EditorDocument::object(ItemRef ref) const
{
    const TemplateBand *b = band(ref);
    if (!b || ref.object < 0 || ref.object >= b->objects.size())
        return nullptr;
    return &b->objects[ref.object];
}

bool EditorDocument::exists(ItemRef ref) const
{
    switch (ref.kind()) {
    // An empty reference counts as existing, so select({}) clears the selection.
    case ItemRef::Kind::None: return true;
    case ItemRef::Kind::Page: return page(ref);
    case ItemRef::Kind::Band: return band(ref);
    case ItemRef::Kind::Object: return object(ref);
    }
    return false;
}

void EditorDocument::select(ItemRef ref)
{
    // A reference to an item that is gone clears the selection instead of being kept.
    if (!exists(ref))
        ref = {};
    if (ref == selection_)
        return;
    selection_ = ref;
    emit selectionChanged(selection_);
}

// The change runs on a copy, and report_ keeps its old state until apply() pushes the step. The
// callback gets a checked object, and a step is recorded even if it changes nothing. editBand and
// editPage work the same way.
bool EditorDocument::editObject(ItemRef ref, const QString &what, const std::function<void(TemplateObject &)> &change,
                                const QString &mergeKey)
{
    if (!object(ref))
        return false;
    ReportTemplate after = report_;
    change(after.pages[ref.page].bands[ref.band].objects[ref.object]);
    apply(std::move(after), what, false, mergeKey);
    return true;
}

bool EditorDocument::editBand(ItemRef ref, const QString &what, const std::function<void(TemplateBand &)> &change,
                              const QString &mergeKey)
{
    if (!band(ref))
        return false;
    ReportTemplate after = report_;
    change(after.pages[ref.page].bands[ref.band]);
    apply(std::move(after), what, false, mergeKey);
    return true;
}

bool EditorDocument::editPage(ItemRef ref, const QString &what, const std::function<void(TemplatePage &)> &change,
                              const QString &mergeKey)
{
    if (!page(ref))
        return false;
    ReportTemplate after = report_;
    change(after.pages[ref.page]);
    apply(std::move(after), what, false, mergeKey);
    return true;
}

// Bands and objects on all pages share one set of names, compared without regard to case. The
// lowest free number is taken: with Memo1 and memo3 in use the result is Memo2.
QString EditorDocument::unusedName(const QString &prefix) const
{
    QSet<QString> used;
    for (const TemplatePage &p : report_.pages) {
        for (const TemplateBand &b : p.bands) {
            used.insert(b.name.toLower());
            for (const TemplateObject &o : b.objects)
                used.insert(o.name.toLower());
        }
    }
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!used.contains(name.toLower()))
            return name;
    }
}

// `at` is in the band's own coordinates, like the objects' rectangles. A reference that is not in
// a band adds nothing and gives back an empty reference.
ItemRef EditorDocument::addObject(ItemRef bandRef, TemplateObject::Kind kind, QPointF at)
{
    const TemplateBand *target = band(bandRef);
    if (!target)
        return {};
    TemplateObject o;
    o.kind = kind;
    QString prefix;
    switch (kind) {
    case TemplateObject::Kind::Line:
        prefix = QStringLiteral("Line");
        o.rect = QRectF(at, QSizeF(kMemoWidth, 0));
        break;
    case TemplateObject::Kind::Shape:
        prefix = QStringLiteral("Shape");
        o.rect = QRectF(at, QSizeF(kMemoWidth, kShapeHeight));
        break;
    case TemplateObject::Kind::Picture:
        prefix = QStringLiteral("Picture");
        o.rect = QRectF(at, QSizeF(kMemoWidth, kShapeHeight));
        break;
    // Any other kind is turned into a memo, so the object has a kind that matches its name and
    // size.
    default:
        o.kind = TemplateObject::Kind::Memo;
        prefix = QStringLiteral("Memo");
        o.rect = QRectF(at, QSizeF(kMemoWidth, kMemoHeight));
        o.text = QStringLiteral("Memo");
        o.font.pointSize = storablePointSize(o.font.pointSize);
        break;
    }
    // Step aside from objects already there, so the new one can be seen.
    const auto taken = [&](const QPointF &p) {
        return std::any_of(target->objects.begin(), target->objects.end(),
                           [&](const TemplateObject &other) { return other.rect.topLeft() == p; });
    };
    // Each round moves 8 pixels right and down, so with objects at (10, 10) and (18, 18) a new one
    // at (10, 10) lands at (26, 26). The list is finite, so the loop ends.
    while (taken(o.rect.topLeft()))
        o.rect.translate(kCascade, kCascade);
    o.name = unusedName(prefix);

    ReportTemplate after = report_;
    QList<TemplateObject> &objects = after.pages[bandRef.page].bands[bandRef.band].objects;
    objects.append(std::move(o));
    // The index is taken before `after` is moved away, since `objects` refers into it.
    const ItemRef added{bandRef.page, bandRef.band, int(objects.size() - 1)};
    apply(std::move(after), QStringLiteral("Tambah objek"), true, {});
    // Must follow apply(): select() checks against report_, which holds the new object from then
    // on.
    select(added);
    return added;
}

// The band goes right below `after`, or to the end when that names no band on this page. It is
// appended to the list whatever its place, so the indexes of the other bands still hold; its Top
// alone puts it in print order.
ItemRef EditorDocument::addBand(int pageIndex, BandKind kind, ItemRef after)
{
    const TemplatePage *p = page({pageIndex});
    if (!p)
        return {};
    ReportTemplate next = report_;
    TemplatePage &target = next.pages[pageIndex];
    QList<int> order = bandsInPrintOrder(target);

    TemplateBand band;
    band.kind = kind;
    band.name = unusedName(QString::fromLatin1(bandKindInfo(kind).namePrefix));
    band.height = kNewBandHeight;
    if (isDataBand(kind))
        band.dataSet = reportnames::kRows;
    qsizetype place = order.size(); // its place in print order
    if (after.page == pageIndex && after.band >= 0 && after.band < target.bands.size())
        place = order.indexOf(after.band) + 1;
    // On a page without bands the new one keeps its default Top. Otherwise, below a band at 100
    // with height 30, it gets 100 + 30 + 20 = 150.
    if (place > 0) {
        const TemplateBand &previous = target.bands[order[place - 1]];
        band.top = previous.top + previous.height + kBandGap;
    }
    target.bands.append(std::move(band));
    const int added = int(target.bands.size() - 1);
    order.insert(place, added);
    // The bands below are pushed down as far as the new one needs, and existing gaps that are
    // large enough remain.
    settleTops(target, order, place + 1);

    apply(std::move(next), QStringLiteral("Tambah band"), true, {});
    const ItemRef ref{pageIndex, added, -1};
    select(ref);
    return ref;
}

bool EditorDocument::remove(ItemRef ref)
{
    ReportTemplate after = report_;
    if (ref.kind() == ItemRef::Kind::Object && object(ref)) {
        after.pages[ref.page].bands[ref.band].objects.removeAt(ref.object);
        apply(std::move(after), QStringLiteral("Hapus objek"), true, {});
        // After the removal the old index may belong to the next object in the list. Selecting the
        // band keeps a second Delete from hitting that neighbour.
        select(ref.bandRef());
        return true;
    }
    if (ref.kind() == ItemRef::Kind::Band && band(ref)) {
        after.pages[ref.page].bands.removeAt(ref.band);
        apply(std::move(after), QStringLiteral("Hapus band"), true, {});
        // The bands behind the removed one have moved up by one index, so the selection goes to
        // the page.
        select(ref.pageRef());
        return true;
    }
    // Pages are not removed here, and neither is a reference to nothing.
    return false;
}

// Swaps the band with its neighbour in print order by changing Tops. The list order stays, so
// `ref` and the selection remain valid. False for a step other than -1 or 1 and for a band already
// at that end.
bool EditorDocument::moveBand(ItemRef ref, int step)
{
    if (!band(ref) || (step != -1 && step != 1))
        return false;
    ReportTemplate after = report_;
    TemplatePage &p = after.pages[ref.page];
    QList<int> order = bandsInPrintOrder(p);
    const qsizetype at = order.indexOf(ref.band);
    const qsizetype to = at + step;
    if (to < 0 || to >= order.size())
        return false;
    // The earlier of the two places keeps its Top; the later band follows it.
    const qsizetype first = std::min(at, to);
    // Example: A at 0 with height 30 and B at 100 with height 40. After the swap B gets 0, A is
    // set to 0 as well, and settleTops raises A to 0 + 40 + 20 = 60.
    const double top = p.bands[order[first]].top;
    order.swapItemsAt(at, to);
    p.bands[order[first]].top = top;
    p.bands[order[first + 1]].top = top; // raised below by settleTops
    settleTops(p, order, first + 1);
    apply(std::move(after), QStringLiteral("Pindah band"), true, {});
    return true;
}

// `rect` is in the target band's coordinates. Gives back the object's new reference, as the old
// one may now name another object, or an empty one when the object or the band does not exist.
ItemRef EditorDocument::moveObjectToBand(ItemRef ref, int bandIndex, const QRectF &rect, const QString &mergeKey)
{
    const TemplateObject *o = object(ref);
    if (!o || !band({ref.page, bandIndex}))
        return {};
    // Within one band this is a plain edit; removing and appending would change the object's place
    // in the drawing order.
    if (bandIndex == ref.band) {
        editObject(
            ref, QStringLiteral("Pindah objek"), [&](TemplateObject &x) { x.rect = rect; }, mergeKey);
        return ref;
    }
    ReportTemplate after = report_;
    // Copied while `o` is still valid: it points into report_, which apply() replaces.
    TemplateObject moved = *o;
    moved.rect = rect;
    after.pages[ref.page].bands[ref.band].objects.removeAt(ref.object);
    QList<TemplateObject> &objects = after.pages[ref.page].bands[bandIndex].objects;
    // At the end of the list, so the object lies on top in its new band.
    objects.append(std::move(moved));
    const ItemRef placed{ref.page, bandIndex, int(objects.size() - 1)};
    apply(std::move(after), QStringLiteral("Pindah objek"), true, mergeKey);
    select(placed);
    return placed;
}

void EditorDocument::apply(ReportTemplate after, const QString &what, bool structural, const QString &mergeKey)
{
    // The stack owns the command and runs its redo() during the push, so report_ holds the new
    // state when this returns. The current template is stored as the state to go back to.
    undo_.push(new SnapshotCommand(this, report_, std::move(after), what, structural, mergeKey));
}

void EditorDocument::restore(const ReportTemplate &report, bool structural)
{
    report_ = report;
    // Emitted before the selection is repaired, so a listener can still see a selection that no
    // longer exists and must look it up with a check.
    emit changed(structural);
    if (!exists(selection_)) {
        // The selected item went away: its band, its page or nothing.
        ItemRef parent = selection_.kind() == ItemRef::Kind::Object ? selection_.bandRef() : selection_.pageRef();
        // Goes up one more level when the band is gone too: an object falls back to its band, then
        // to its page, then to nothing.
        if (!exists(parent))
            parent = parent.pageRef();
        select(exists(parent) ? parent : ItemRef{});
    }
}
