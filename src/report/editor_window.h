#pragma once
#include "report/editor_document.h"
#include "report/report_dataset.h"

#include <QDateTime>
#include <QDialog>

#include <memory>

class EditorCanvas;
class EditorPreview;
class EditorProperties;
class EditorTree;
class QLabel;
class QTabWidget;
class QTimer;

// What the layout editor gets from the program.
struct DesignerContext {
    QString templateFolder;  // where Open and Save start: the data folder's "template"
    QString suggestedName;   // offered when a new report is saved
    ReportBindings bindings; // the last report's row sets, for the preview
    QDateTime now;           // [Date] and [Time] in the preview
};

// The report layout editor ("Setting Report"): the tree of pages, bands and
// objects, the page being designed, a preview over the last report's rows
// and the selected item's properties. Saving writes wherever the operator
// chooses; closing with unsaved changes asks first.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    explicit ReportDesigner(DesignerContext context, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    EditorDocument *document() { return doc_; }
    EditorCanvas *canvas() const { return canvas_; }
    EditorPreview *preview() const { return preview_; }
    EditorProperties *properties() const { return properties_; }
    EditorTree *tree() const { return tree_; }

    // Opens a template file; a file that cannot be read is reported and
    // leaves the current template open.
    bool openFile(const QString &path);
    // Lays the preview out now rather than after the next pause.
    void refreshPreview();

    void reject() override;

private:
    void buildToolBar(QLayout *layout);
    void newReport();
    void chooseFile();
    bool save();
    bool saveAs();
    bool saveTo(const QString &path);
    // Asks to save unsaved changes; false when the operator's work would be lost.
    bool settleChanges();
    void addObject(TemplateObject::Kind kind);
    void updateTitle();

    DesignerContext context_;
    EditorDocument *doc_;
    EditorTree *tree_;
    EditorCanvas *canvas_;
    EditorPreview *preview_;
    EditorProperties *properties_;
    QTabWidget *tabs_;
    QLabel *status_;
    QTimer *previewTimer_;
};

// The editor on the current template: <data folder>/template/<name>, found
// as the engine finds it, or an empty A4 portrait page when no template has
// been printed yet or its file is missing (saving then offers that name). A
// file that cannot be read is reported and the editor starts on an empty page.
std::unique_ptr<ReportDesigner> designerForTemplate(const QString &dataFolder, const QString &templateName,
                                                    ReportBindings bindings, const QDateTime &now,
                                                    QWidget *parent = nullptr);
