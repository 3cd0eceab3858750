/*
 * Shows a laid-out report in a dialog and hands it to a printer or a file writer. The navigation
 * buttons, keys and page box go through setCurrentPage, the zoom list through zoomChosen; both
 * lead to updateView, which resizes and repaints the canvas. The canvas keeps no page or zoom of
 * its own but reads them from the dialog as it paints. While a fit mode is set, applyFit works out
 * the zoom again when the visible area changes size.
 */
#include "report/report_preview.h"

#include "report/page_painter.h"
#include "report/report_messages.h"
#include "report/report_output.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/status_line.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kPageMargin = 12; // grey space around the page on screen

struct ZoomChoice {
    const char *caption;
    double zoom; // 0: fit
};
// The two fit entries hold 0 because they are recognised by their index; zoomChosen never passes
// that 0 on to setZoom.
constexpr ZoomChoice kZoomChoices[] = {{"50%", 0.5},  {"75%", 0.75}, {"100%", 1.0},        {"125%", 1.25},
                                       {"150%", 1.5}, {"200%", 2.0}, {"Lebar halaman", 0}, {"Satu halaman", 0}};
// Both indexes are positions in kZoomChoices and must move with their entries when a choice is
// inserted before them.
constexpr int kFitWidthIndex = 6;
constexpr int kFitPageIndex = 7;

} // namespace

// Draws the current page at the preview's zoom.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(const ReportPreview &preview)
        : preview_(preview)
    {
        // Lets Qt skip erasing the background, so paintEvent has to cover the whole widget itself,
        // as its first fillRect does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Screen pixels per page pixel: zoom 1.5 on a 120 dpi screen gives 1.5 * 120 / 96 = 1.875.
    double scale() const { return preview_.zoom() * logicalDpiX() / 96.0; }
    QSize pageSize() const
    {
        // A report without pages still needs a size, and indexing its empty page list would be out
        // of range.
        if (preview_.pageCount() == 0)
            return QSize(400, 300);
        const QSizeF px = preview_.document().pages[preview_.currentPage()].sizePixels() * scale();
        return px.toSize();
    }
    QSize sizeHint() const override { return pageSize() + QSize(2 * kPageMargin, 2 * kPageMargin); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (preview_.pageCount() == 0)
            return;
        const QSize page = pageSize();
        // Centres a page narrower than the canvas: 900 against 600 leaves 150 on the left. A wider
        // page starts at the margin.
        const QPointF origin(std::max(kPageMargin, (width() - page.width()) / 2), kPageMargin);
        p.fillRect(QRectF(origin, QSizeF(page)), Qt::white);
        paintPage(p, preview_.document(), preview_.document().pages[preview_.currentPage()], scale(), origin);
    }

private:
    const ReportPreview &preview_;
};

// A null document is replaced by an empty one, so document_ can be dereferenced everywhere without
// a check.
ReportPreview::ReportPreview(std::shared_ptr<const ReportDocument> document, QWidget *parent)
    : QDialog(parent)
    , document_(document ? std::move(document) : std::make_shared<const ReportDocument>())
{
    setObjectName(QStringLiteral("reportpreview"));
    setWindowTitle(document_->title.isEmpty() ? QStringLiteral("Pratinjau Laporan") : document_->title);
    // The dialog deletes itself on closing, so it must be created with new, and a plain pointer to
    // it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    const auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Otherwise Enter, pressed for instance after typing a page number, could click one of
        // these buttons.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *printButton = button(QStringLiteral("btprint"), QStringLiteral("&Cetak"));
    QPushButton *pdfButton = button(QStringLiteral("btpdf"), QStringLiteral("Simpan &PDF"));
    QPushButton *excelButton = button(QStringLiteral("btexcel"), QStringLiteral("Simpan &Excel"));
    QPushButton *rtfButton = button(QStringLiteral("btrtf"), QStringLiteral("Simpan &RTF"));
    QPushButton *firstButton = button(QStringLiteral("btfirst"), QStringLiteral("|<"));
    QPushButton *prevButton = button(QStringLiteral("btprior"), QStringLiteral("<"));
    QPushButton *nextButton = button(QStringLiteral("btnext"), QStringLiteral(">"));
    QPushButton *lastButton = button(QStringLiteral("btlast"), QStringLiteral(">|"));
    QPushButton *closeButton = button(QStringLiteral("btclose"), QStringLiteral("&Tutup"));

    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(QStringLiteral("edpage"));
    pageBox_->setRange(pageCount() > 0 ? 1 : 0, std::max(1, pageCount()));
    pageTotal_ = new QLabel(QStringLiteral("dari %1").arg(pageCount()), this);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cbzoom"));
    for (const ZoomChoice &choice : kZoomChoices)
        zoomBox_->addItem(QString::fromLatin1(choice.caption));
    // Set before the signal is connected, as zoomChosen needs the scroll area and canvas, which do
    // not exist yet.
    zoomBox_->setCurrentIndex(kFitWidthIndex);

    auto *bar = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{printButton, pdfButton, excelButton, rtfButton, firstButton, prevButton,
                                          pageBox_, pageTotal_, nextButton, lastButton, zoomBox_})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(closeButton);

    // Made without a parent; setWidget below gives it to the scroll area, which then owns it.
    canvas_ = new PageCanvas(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    resize(900, 700);

    connect(printButton, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdfButton, &QPushButton::clicked, this, [this] { saveAs(kPdf); });
    connect(excelButton, &QPushButton::clicked, this, [this] { saveAs(kXlsx); });
    connect(rtfButton, &QPushButton::clicked, this, [this] { saveAs(kRtf); });
    connect(firstButton, &QPushButton::clicked, this, [this] { setCurrentPage(0); });
    connect(prevButton, &QPushButton::clicked, this, [this] { setCurrentPage(page_ - 1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { setCurrentPage(page_ + 1); });
    connect(lastButton, &QPushButton::clicked, this, [this] { setCurrentPage(pageCount() - 1); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // The box counts from 1, page_ from 0.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { setCurrentPage(value - 1); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, &ReportPreview::zoomChosen);
    // The fit follows the visible area, which gets its size only once the
    // dialog is laid out and shown: fitting in the constructor alone gave a
    // thumbnail.
    scroll_->viewport()->installEventFilter(this);
    // The list already stands on this entry and will not signal it, so the fit mode is switched on
    // by hand.
    zoomChosen(kFitWidthIndex);
}

ReportPreview::~ReportPreview() = default;

// Clamps instead of refusing, so callers may pass page_ - 1 or page_ + 1 unchecked: in a
// three-page report, 3 becomes 2. An empty report stays at 0. The call is skipped only when the
// page box agrees too.
void ReportPreview::setCurrentPage(int page)
{
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == page_ && pageBox_->value() == page + 1)
        return;
    page_ = page;
    updateView();
}

// Ends any fit mode, so later resizing of the window leaves this zoom alone.
void ReportPreview::setZoom(double zoom)
{
    fit_ = Fit::None;
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    updateView();
}

void ReportPreview::zoomChosen(int index)
{
    // A combo box reports -1 when nothing is selected.
    if (index < 0 || index >= int(std::size(kZoomChoices)))
        return;
    if (index == kFitWidthIndex || index == kFitPageIndex) {
        fit_ = index == kFitWidthIndex ? Fit::Width : Fit::Page;
        applyFit();
    } else {
        setZoom(kZoomChoices[index].zoom);
    }
}

// Finds the zoom at which the page fills the visible width or the whole view.
void ReportPreview::applyFit()
{
    if (fit_ == Fit::None || pageCount() == 0)
        return;
    const QSizeF page = document_->pages[page_].sizePixels() * (logicalDpiX() / 96.0);
    // Takes off both margins plus 4 spare pixels, 28 in all, so a page fitted to the width brings
    // up no horizontal scroll bar.
    const QSize view = scroll_->viewport()->size() - QSize(2 * kPageMargin + 4, 2 * kPageMargin + 4);
    // For a page 794 pixels wide at 96 dpi and a viewport of 850, this is 822 / 794, about 1.04.
    // Whole-page fit also tries the height and keeps the smaller zoom.
    double zoom = view.width() / page.width();
    if (fit_ == Fit::Page)
        zoom = std::min(zoom, view.height() / page.height());
    // The lower bound also catches a viewport smaller than the margins, where the quotient turns
    // negative.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    updateView();
}

void ReportPreview::updateView()
{
    {
        // Without the blocker, setValue would signal back into setCurrentPage while the view is
        // being updated.
        const QSignalBlocker block(pageBox_);
        pageBox_->setValue(page_ + 1);
    }
    // The canvas is never smaller than the viewport, so the grey covers it all and paintEvent has
    // the full width to centre in.
    canvas_->resize(canvas_->sizeHint().expandedTo(scroll_->viewport()->size()));
    // Needed when only the page changed: a resize to the same size repaints nothing.
    canvas_->update();
}

// Gets the keys that the focused child leaves unhandled. Other keys must go on to QDialog, which
// closes on Escape.
void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: setCurrentPage(page_ + 1); break;
    case Qt::Key_PageUp: setCurrentPage(page_ - 1); break;
    case Qt::Key_Home: setCurrentPage(0); break;
    case Qt::Key_End: setCurrentPage(pageCount() - 1); break;
    default: QDialog::keyPressEvent(event); return;
    }
}

// At a fixed zoom the canvas still has to grow or shrink with the viewport, hence updateView.
void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (fit_ != Fit::None)
        applyFit();
    else
        updateView();
}

// The viewport can change size while the dialog does not, for instance when a scroll bar appears,
// so resizeEvent alone would miss it. The event is passed on, not consumed.
bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && fit_ != Fit::None)
        applyFit();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // QPrinter takes 0 to 0 as all pages, so a range is kept only if the user chose one.
    if (dialog.printRange() != QAbstractPrintDialog::PageRange)
        printer.setFromTo(0, 0);
    QString error;
    if (!printReport(*document_, printer, &error))
        showReportMessage(error, this);
}

// Each entry ties the dialog texts to the function that writes the format, so saveAs needs no case
// per format. A new format takes an entry here, its declaration in the class and a button.
const ReportPreview::ExportFormat ReportPreview::kPdf{"Simpan PDF", ".pdf", "PDF (*.pdf)", &writeReportPdf};
const ReportPreview::ExportFormat ReportPreview::kXlsx{"Simpan Excel", ".xlsx", "Excel (*.xlsx)", &writeReportXlsx};
const ReportPreview::ExportFormat ReportPreview::kRtf{"Simpan RTF", ".rtf", "RTF (*.rtf)", &writeReportRtf};

// Proposes the title plus extension as file name, "Stok" giving "Stok.pdf". An empty path ends the
// save without a message.
void ReportPreview::saveAs(const ExportFormat &format)
{
    const QString path = file_dialogs::saveFile(this, QString::fromLatin1(format.caption),
                                                document_->title + QLatin1String(format.extension),
                                                QString::fromLatin1(format.filter));
    if (path.isEmpty())
        return;
    QString error;
    if (!format.write(*document_, path, &error)) {
        showReportMessage(error, this);
        return;
    }
    // Native separators are for display only; the writer was given the path unchanged.
    const QString saved = QStringLiteral("Laporan disimpan di %1").arg(QDir::toNativeSeparators(path));
    status_line::show(saved);
    emit statusMessage(saved);
    messages::info(saved, this);
}
