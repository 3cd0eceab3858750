/*
 * Builds the report template designer and joins its panes through one shared EditorDocument. The
 * tree, canvas and property panes work on that document directly, while the preview is handed a
 * finished layout by refreshPreview. Toolbar actions change the document, whose changed signal
 * retitles the window and restarts a timer that leads to the next layout. Starting a new report,
 * choosing a file and closing go through settleChanges first; openFile and newReport do not ask,
 * so their callers must. designerForTemplate prepares the context and loads the template before
 * the dialog is shown.
 */
#include "report/editor_window.h"

#include "report/editor_canvas.h"
#include "report/editor_preview.h"
#include "report/editor_properties.h"
#include "report/editor_tree.h"
#include "report/template_lookup.h"
#include "ui/file_dialogs.h"
#include "ui/floating_window.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kFileFilter = QStringLiteral("Template laporan (*.fr3);;Semua berkas (*)");
// Pause after the last change, not after the first: changes at 0, 200 and 400 ms lead to one
// layout at 700 ms.
constexpr int kPreviewDelayMs = 300;

// One entry of the zoom box: the caption is shown, and the factor travels as the item's data to
// setZoom.
struct Zoom {
    const char *caption;
    double zoom;
};
const Zoom kZooms[] = {{"50%", 0.5}, {"75%", 0.75}, {"100%", 1.0}, {"150%", 1.5}, {"200%", 2.0}};

} // namespace

ReportDesigner::ReportDesigner(DesignerContext context, QWidget *parent)
    : QDialog(parent)
    , context_(std::move(context))
    , doc_(new EditorDocument(this))
    , previewTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    floating_window::resizeWithinScreen(this, QSize(1280, 860));

    // The panes start without a parent; the scroll areas, tabs and splitter that receive them
    // below take ownership. They must exist before buildToolBar, which already sets the canvas
    // zoom.
    tree_ = new EditorTree(doc_);
    canvas_ = new EditorCanvas(doc_);
    preview_ = new EditorPreview;
    properties_ = new EditorProperties(doc_);

    auto *canvasScroll = new QScrollArea;
    canvasScroll->setWidget(canvas_);
    canvasScroll->setAlignment(Qt::AlignHCenter);
    tabs_ = new QTabWidget;
    tabs_->addTab(canvasScroll, QStringLiteral("Desain"));
    tabs_->addTab(preview_, QStringLiteral("Pratinjau"));
    auto *propertyScroll = new QScrollArea;
    propertyScroll->setWidgetResizable(true);
    propertyScroll->setWidget(properties_);

    auto *splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(tabs_);
    splitter->addWidget(propertyScroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 760, 280});

    status_ = new QLabel;
    auto *layout = new QVBoxLayout(this);
    buildToolBar(layout);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);

    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(kPreviewDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, &ReportDesigner::refreshPreview);
    // start() on a running timer begins its interval again, which is what merges a burst of edits
    // into one layout.
    connect(doc_, &EditorDocument::changed, previewTimer_, qOverload<>(&QTimer::start));
    // Catches up on the layouts that refreshPreview skipped while the design tab was in front.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (tabs_->currentWidget() == preview_)
            refreshPreview();
    });
    connect(doc_->undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    connect(doc_, &EditorDocument::changed, this, &ReportDesigner::updateTitle);
    updateTitle();
}

// The document, one of its children, goes after the designer has ceased to
// be one: its undo stack's last signal must not reach the designer then.
ReportDesigner::~ReportDesigner()
{
    doc_->undoStack()->disconnect(this);
    doc_->disconnect(this);
}

void ReportDesigner::buildToolBar(QLayout *layout)
{
    auto *bar = new QToolBar;
    layout->setMenuBar(bar);
    bar->addAction(QStringLiteral("Baru"), this, [this] {
        if (settleChanges())
            newReport();
    });
    bar->addAction(QStringLiteral("Buka..."), this, &ReportDesigner::chooseFile);
    bar->addAction(QStringLiteral("Simpan"), this, &ReportDesigner::save)->setShortcut(QKeySequence::Save);
    bar->addAction(QStringLiteral("Simpan sebagai..."), this, &ReportDesigner::saveAs);
    bar->addSeparator();
    QAction *undo = doc_->undoStack()->createUndoAction(this, QStringLiteral("Batal"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = doc_->undoStack()->createRedoAction(this, QStringLiteral("Ulang"));
    redo->setShortcut(QKeySequence::Redo);
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Memo"), this, [this] { addObject(TemplateObject::Kind::Memo); });
    bar->addAction(QStringLiteral("Garis"), this, [this] { addObject(TemplateObject::Kind::Line); });
    bar->addAction(QStringLiteral("Kotak"), this, [this] { addObject(TemplateObject::Kind::Shape); });

    auto *bandMenu = new QMenu(this);
    for (const BandKindInfo &info : bandKindInfos()) {
        // Copied so that the lambda holds the value and not the loop's reference.
        const BandKind kind = info.kind;
        bandMenu->addAction(QString::fromUtf8(info.caption), this, [this, kind] {
            // Read at the click, so the band goes by the selection of that moment. A negative
            // page, as with nothing selected, becomes page 0.
            const ItemRef sel = doc_->selection();
            doc_->addBand(std::max(sel.page, 0), kind, sel.bandRef());
        });
    }
    auto *bandButton = new QToolButton;
    bandButton->setText(QStringLiteral("Band"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    bar->addAction(QStringLiteral("Band naik"), this, [this] { doc_->moveBand(doc_->selection(), -1); });
    bar->addAction(QStringLiteral("Band turun"), this, [this] { doc_->moveBand(doc_->selection(), 1); });
    bar->addAction(QStringLiteral("Hapus"), this, [this] { doc_->remove(doc_->selection()); });
    bar->addSeparator();

    auto *zoom = new QComboBox;
    for (const Zoom &z : kZooms)
        zoom->addItem(QString::fromUtf8(z.caption), z.zoom);
    // Connected after the items are added but before the index is set: the change from index 0 to
    // 1 then sends 0.75 to the canvas, so box and canvas agree from the start.
    connect(zoom, &QComboBox::currentIndexChanged, this,
            [this, zoom](int) { canvas_->setZoom(zoom->currentData().toDouble()); });
    zoom->setCurrentIndex(1); // a whole A4 width fits beside the tree and the properties
    bar->addWidget(zoom);
}

// Replaces the template without asking about unsaved changes. The preview is refreshed at once
// instead of waiting for the timer.
bool ReportDesigner::openFile(const QString &path)
{
    QString error;
    if (!doc_->open(path, &error)) {
        messages::error(error, this);
        return false;
    }
    refreshPreview();
    return true;
}

void ReportDesigner::newReport()
{
    doc_->load(blankReport(), QString());
    refreshPreview();
}

void ReportDesigner::chooseFile()
{
    // Settled before the file dialog opens, so a cancelled or failed save ends the command with
    // the current template still open.
    if (!settleChanges())
        return;
    const QString path = file_dialogs::openFile(this, QStringLiteral("Buka template laporan"), context_.templateFolder,
                                                kFileFilter);
    if (!path.isEmpty())
        openFile(path);
}

bool ReportDesigner::save()
{
    return doc_->path().isEmpty() ? saveAs() : saveTo(doc_->path());
}

bool ReportDesigner::saveAs()
{
    const QString start = doc_->path().isEmpty() ? QDir(context_.templateFolder).filePath(context_.suggestedName)
                                                 : doc_->path();
    QString path = file_dialogs::saveFile(this, QStringLiteral("Simpan template laporan"), start, kFileFilter);
    if (path.isEmpty())
        return false;
    // A name without a suffix gets one: "nota" becomes "nota.fr3", while "nota.txt" stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    return saveTo(path);
}

bool ReportDesigner::saveTo(const QString &path)
{
    QString error;
    if (!doc_->save(path, &error)) {
        messages::error(error, this);
        return false;
    }
    // Saving an unchanged template under another name can alter the path alone, so the title is
    // not left to the signals.
    updateTitle();
    return true;
}

// Declining to save counts as settled and lets the changes go. Accepting makes the result that of
// save(), so a cancelled file dialog or a write error returns false and the caller must stop.
bool ReportDesigner::settleChanges()
{
    if (!doc_->isModified())
        return true;
    if (!messages::ask(QStringLiteral("Template laporan sudah diubah. Simpan perubahan?"), this))
        return true;
    return save();
}

// QDialog sends both Escape and the window's close button here; not calling the base keeps the
// dialog open.
void ReportDesigner::reject()
{
    if (settleChanges())
        QDialog::reject();
}

void ReportDesigner::addObject(TemplateObject::Kind kind)
{
    ItemRef band = doc_->selection().bandRef();
    if (!doc_->band(band)) {
        // No band chosen: the first band of the page on show.
        const int page = std::max(canvas_->pageIndex(), 0);
        // The list holds indexes into the page's bands, so its first entry need not be 0: a header
        // stored second but printed first gives 1.
        const QList<int> order = bandsInPrintOrder(doc_->report().pages[page]);
        if (order.isEmpty()) {
            messages::warning(QStringLiteral("Tambahkan band lebih dulu: objek diletakkan di dalam band."), this);
            return;
        }
        band = {page, order.first(), -1};
    }
    doc_->addObject(band, kind);
}

void ReportDesigner::refreshPreview()
{
    previewTimer_->stop();
    // The layout is skipped only when the window is on screen with another tab in front. Before
    // the window is shown it goes ahead, so a template opened by designerForTemplate has its
    // preview ready. The timer is stopped above because this call covers the pending one.
    if (tabs_->currentWidget() != preview_ && isVisible())
        return; // laid out when the preview is shown
    preview_->setDocument(
        std::make_shared<const ReportDocument>(previewDocument(doc_->report(), context_.bindings, context_.now)));
}

void ReportDesigner::updateTitle()
{
    const QString name = doc_->path().isEmpty() ? QStringLiteral("(baru)") : QFileInfo(doc_->path()).fileName();
    setWindowTitle(QStringLiteral("Setting Report - ") + name
                   + (doc_->isModified() ? QStringLiteral(" *") : QString()));
    status_->setText(doc_->path().isEmpty() ? QStringLiteral("Template baru, kertas A4 tegak")
                                            : QDir::toNativeSeparators(doc_->path()));
}

std::unique_ptr<ReportDesigner> designerForTemplate(const QString &dataFolder, const QString &templateName,
                                                    ReportBindings bindings, const QDateTime &now, QWidget *parent)
{
    DesignerContext context;
    context.templateFolder = QDir(dataFolder).filePath(QStringLiteral("template"));
    context.bindings = std::move(bindings);
    context.now = now;
    TemplateLookup lookup;
    if (!templateName.trimmed().isEmpty()) {
        lookup = findTemplate(dataFolder, templateName);
        context.suggestedName = QFileInfo(lookup.path).fileName();
        // A refused lookup still supplies the suggested name, but its folder is not used and the
        // dialogs start in the default one.
        if (lookup.status != TemplateLookup::Status::Refused)
            context.templateFolder = QFileInfo(lookup.path).path();
    }
    auto designer = std::make_unique<ReportDesigner>(std::move(context), parent);
    // The result can be ignored: openFile has reported a failure itself, and the designer is
    // returned either way.
    if (lookup.status == TemplateLookup::Status::Found)
        designer->openFile(lookup.path);
    return designer;
}
