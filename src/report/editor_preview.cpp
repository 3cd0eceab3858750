/*
 * Lays out the edited template over shortened row sets and shows the result one page at a time.
 * previewDocument wraps each row set it finds in FirstRows and passes the wrapped sets to
 * layoutReport. EditorPreview holds the finished document and the page number box; PreviewPage
 * keeps no copy of either and asks for both whenever it measures or paints. A new document or page
 * number ends in fitHeight, which sets the height to scroll over and requests a repaint.
 */
#include "report/editor_preview.h"

#include "report/page_painter.h"
#include "report/report_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The first rows of a row set.
class FirstRows : public ReportDataSet {
public:
    FirstRows(std::shared_ptr<const ReportDataSet> rows, int limit)
        : rows_(std::move(rows))
        , limit_(limit)
    {
    }

    using ReportDataSet::value;
    QStringList fieldNames() const override { return rows_->fieldNames(); }
    // A limit of 300 turns 1000 rows into 300 and leaves 120 as they are. Row numbers need no
    // shift in value(), since the rows kept are the leading ones.
    int rowCount() const override { return std::min(rows_->rowCount(), limit_); }
    QVariant value(int row, int field) const override { return rows_->value(row, field); }

private:
    std::shared_ptr<const ReportDataSet> rows_;
    int limit_;
};

constexpr int kPaperMargin = 12;

} // namespace

ReportDocument previewDocument(const ReportTemplate &report, const ReportBindings &bindings, const QDateTime &now)
{
    ReportBindings cut;
    for (const QString &name : bindings.names()) {
        if (auto rows = bindings.find(name))
            cut.bind(name, std::make_shared<FirstRows>(std::move(rows), kPreviewRows));
    }
    LayoutOptions options;
    options.now = now;
    return layoutReport(report, cut, options);
}

// One page drawn as wide as the view allows.
class PreviewPage : public QWidget {
public:
    explicit PreviewPage(const EditorPreview &preview)
        : preview_(preview)
    {
        // paintEvent fills the whole widget first, so Qt need not clear the background before it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    const ReportPage *page() const
    {
        const ReportDocument *doc = preview_.document();
        const int index = preview_.currentPage();
        // Null without a document, and also for index -1, which the box yields while its range is
        // 0 to 0.
        return doc && index >= 0 && index < doc->pages.size() ? &doc->pages[index] : nullptr;
    }
    double scale() const
    {
        const ReportPage *p = page();
        // A view 818 wide leaves 794 between the margins, so a page 397 pixels wide is drawn at
        // 2.0. The floor of 0.1 keeps the scale positive when the view is narrower than its
        // margins.
        return p ? std::max(0.1, (width() - 2.0 * kPaperMargin) / p->sizePixels().width()) : 1.0;
    }
    void fitHeight()
    {
        const ReportPage *p = page();
        setMinimumHeight(p ? int(p->sizePixels().height() * scale()) + 2 * kPaperMargin : 0);
        update();
    }

protected:
    void resizeEvent(QResizeEvent *) override { fitHeight(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const ReportPage *page = this->page();
        if (!page)
            return;
        const QPointF origin(kPaperMargin, kPaperMargin);
        p.fillRect(QRectF(origin, page->sizePixels() * scale()), Qt::white);
        paintPage(p, *preview_.document(), *page, scale(), origin);
    }

private:
    const EditorPreview &preview_;
};

EditorPreview::EditorPreview(QWidget *parent)
    : QWidget(parent)
    , pageBox_(new QSpinBox)
    , pageTotal_(new QLabel)
    , page_(new PreviewPage(*this))
{
    setObjectName(QStringLiteral("EditorPreview"));
    pageBox_->setObjectName(QStringLiteral("PreviewPageNumber"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Halaman")));
    bar->addWidget(pageBox_);
    bar->addWidget(pageTotal_);
    bar->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(page_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this] { page_->fitHeight(); });
    setDocument(nullptr);
}

int EditorPreview::currentPage() const
{
    return pageBox_->value() - 1;
}

void EditorPreview::setDocument(std::shared_ptr<const ReportDocument> document)
{
    document_ = std::move(document);
    const int pages = document_ ? int(document_->pages.size()) : 0;
    {
        // A new range can change the value; blocked, it does not run fitHeight through
        // valueChanged on top of the call below.
        const QSignalBlocker block(pageBox_);
        pageBox_->setRange(pages ? 1 : 0, pages); // the page shown stays where it can
    }
    pageTotal_->setText(QStringLiteral("dari %1").arg(pages));
    page_->fitHeight();
}
