#pragma once
#include "report/editor_document.h"

#include <QStandardItemModel>
#include <QTreeView>

// The pages of the template, their bands in print order and the bands'
// objects, as a tree that follows and sets the editor's selection.
class EditorTree : public QTreeView {
    Q_OBJECT
public:
    explicit EditorTree(EditorDocument *document, QWidget *parent = nullptr);

    // The item of the tree that stands for a template item, or null.
    QStandardItem *itemFor(ItemRef ref) const;
    static ItemRef refOf(const QStandardItem *item);

    static QString label(const TemplatePage &page, int index);
    static QString label(const TemplateBand &band);
    static QString label(const TemplateObject &object);

private:
    void rebuild();
    void relabel();
    void showSelection(ItemRef ref);

    EditorDocument *doc_;
    QStandardItemModel model_;
};
