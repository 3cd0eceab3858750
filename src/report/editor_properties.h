#pragma once
#include "report/editor_document.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QFormLayout;

// One line of the property panel: how its value is read from the selected
// item and written back as one undoable edit.
struct PropertyRow {
    enum class Editor { Label, Millimetres, Points, Number, Text, MultiLine, Check, Choice, EditableChoice };

    QString label;
    Editor editor = Editor::Label;
    QStringList choices; // Choice (by index), EditableChoice (suggestions)
    std::function<QVariant(const EditorDocument &, ItemRef)> get;
    std::function<void(EditorDocument &, ItemRef, const QVariant &)> set; // empty for Label
};

// The rows shown for an item: position and size in millimetres, text,
// font, alignment and frame of objects; height, data set and condition of
// bands; paper and margins of pages.
std::vector<PropertyRow> propertyRows(const EditorDocument &doc, ItemRef ref);

// The names a data band can be bound to: the template's dataset list and
// the row sets the printing windows bind.
QStringList dataSetNames(const ReportTemplate &report);

// The property panel of the selected item. Each change is one step of the
// undo history; typing into one field stays one step.
class EditorProperties : public QWidget {
    Q_OBJECT
public:
    explicit EditorProperties(EditorDocument *document, QWidget *parent = nullptr);

    // The editor widget of a row, by its label (tests).
    QWidget *editorFor(const QString &label) const;

private:
    void rebuild();
    void refresh();
    QWidget *makeEditor(const PropertyRow &row);
    void showValue(QWidget *editor, const PropertyRow &row);

    EditorDocument *doc_;
    QFormLayout *form_;
    ItemRef shown_;
    std::vector<PropertyRow> rows_;
    std::vector<QWidget *> editors_;
};
