#pragma once
#include "report/template_model.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUndoStack>

#include <functional>

// Where an item sits in the template being edited: a page, a band of that
// page (its index in the page's band list) or an object of that band.
struct ItemRef {
    enum class Kind { None, Page, Band, Object };

    int page = -1;
    int band = -1;
    int object = -1;

    Kind kind() const
    {
        if (page < 0)
            return Kind::None;
        if (band < 0)
            return Kind::Page;
        return object < 0 ? Kind::Band : Kind::Object;
    }
    ItemRef pageRef() const { return {page, -1, -1}; }
    ItemRef bandRef() const { return {page, band, -1}; }
    bool operator==(const ItemRef &) const = default;
};

// A band kind as the editor offers it: the prefix of new band names and the
// operator's word for it.
struct BandKindInfo {
    BandKind kind;
    const char *namePrefix;
    const char *caption;
};
const QList<BandKindInfo> &bandKindInfos();
const BandKindInfo &bandKindInfo(BandKind kind);

// The bands of a page in the order they print and are shown: by their
// designer's Top, the list order among equals.
QList<int> bandsInPrintOrder(const TemplatePage &page);

// A new report: one empty A4 portrait page.
ReportTemplate blankReport();

// The nearest font size a file can hold: Font.Height is a whole number of
// pixels, so "10 pt" is stored as 13 pixels and reads back as 9.75 pt.
double storablePointSize(double points);

// The template open in the layout editor, with its undo history. Every edit
// is one undoable step; steps given the same merge key one after another
// (a drag, typing into one field) become one.
class EditorDocument : public QObject {
    Q_OBJECT
public:
    explicit EditorDocument(QObject *parent = nullptr);

    // Replaces the template and forgets the history; `path` is where it was
    // read from (empty for a new report).
    void load(ReportTemplate report, const QString &path);
    // Reads a template file; false with the reason in `error`.
    bool open(const QString &path, QString *error);
    // Writes the template to `path`, which becomes the document's file.
    bool save(const QString &path, QString *error);

    const ReportTemplate &report() const { return report_; }
    QString path() const { return path_; }
    bool isModified() const { return !undo_.isClean(); }
    QUndoStack *undoStack() { return &undo_; }

    // The item a reference names, or null when there is none.
    const TemplatePage *page(ItemRef ref) const;
    const TemplateBand *band(ItemRef ref) const;
    const TemplateObject *object(ItemRef ref) const;
    bool exists(ItemRef ref) const;

    ItemRef selection() const { return selection_; }
    void select(ItemRef ref);

    // Edits. `what` names the step in the undo history.
    bool editObject(ItemRef ref, const QString &what, const std::function<void(TemplateObject &)> &change,
                    const QString &mergeKey = {});
    bool editBand(ItemRef ref, const QString &what, const std::function<void(TemplateBand &)> &change,
                  const QString &mergeKey = {});
    bool editPage(ItemRef ref, const QString &what, const std::function<void(TemplatePage &)> &change,
                  const QString &mergeKey = {});

    // A new object in a band, with its default size at `at` (band pixels);
    // it becomes the selection. Returns where it went (None without a band).
    ItemRef addObject(ItemRef band, TemplateObject::Kind kind, QPointF at = {});
    // A new band printed right after `after` (at the end when it names no
    // band); it becomes the selection.
    ItemRef addBand(int page, BandKind kind, ItemRef after = {});
    // Removes an object or a band with its objects.
    bool remove(ItemRef ref);
    // Moves a band one place earlier (step -1) or later (+1) in print order.
    bool moveBand(ItemRef band, int step);
    // Puts an object into another band of its page at `rect` (band pixels).
    ItemRef moveObjectToBand(ItemRef object, int band, const QRectF &rect, const QString &mergeKey = {});

    // A name no other band or object of the report has: prefix and a number.
    QString unusedName(const QString &prefix) const;

signals:
    // After every change of the template, undo and redo included;
    // `structural` when items were added, removed or reordered.
    void changed(bool structural);
    void selectionChanged(ItemRef ref);

private:
    friend class SnapshotCommand;
    void apply(ReportTemplate after, const QString &what, bool structural, const QString &mergeKey);
    void restore(const ReportTemplate &report, bool structural);

    ReportTemplate report_;
    QString path_;
    QUndoStack undo_;
    ItemRef selection_;
};
