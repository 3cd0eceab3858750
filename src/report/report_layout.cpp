#include "report/report_layout.h"

#include "report/barcode.h"
#include "report/char_widths.h"
#include "report/compiled_report.h"
#include "report/cross_tab.h"
#include "report/display_format.h"
#include "report/report_fonts.h"
#include "report/report_memory.h"
#include "report/value_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>

#include <memory>
#include <optional>
#include <unordered_map>

namespace {

// Stands in for [TotalPages#] until the page count is known.
const QChar kTotalPagesMark(0xE000);
constexpr int kMaxChildDepth = 8;

bool isDate(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Orders the values of MIN and MAX: dates as dates, numbers (numeric text
// too) as numbers, anything else as text.
bool lessThan(const QVariant &a, const QVariant &b)
{
    if (isDate(a) && isDate(b))
        return toDateTime(a) < toDateTime(b);
    const auto da = toDecimal(a), db = toDecimal(b);
    if (da && db && !defaultText(a).isEmpty() && !defaultText(b).isEmpty())
        return *da < *db;
    return defaultText(a) < defaultText(b);
}

// A check box's value: true, a non-zero number, or "Ya"/"Y"/"T"/"True".
bool isChecked(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return false;
    static const QStringList yes{QStringLiteral("true"), QStringLiteral("ya"),  QStringLiteral("y"),
                                 QStringLiteral("t"),    QStringLiteral("yes"), QStringLiteral("x")};
    if (yes.contains(t))
        return true;
    bool number = false;
    const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    return number && n != 0;
}

// What a band's object shows on one print: its text and, for a memo that
// is one expression, that expression's value.
struct ObjectText {
    QString text;
    QVariant value;
    // Stretching memos: the text broken into lines by the layout.
    QStringList lines;
    double lineHeight = 0;
};

// The lines of a text wrapped to a width, paragraph by paragraph, so that
// the work grows with the text's length and no more.
QStringList wrapLines(const QString &text, const QFont &font, double width, bool wordWrap)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    option.setUseDesignMetrics(true); // the widths a PDF has, not the screen's hinted ones
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (!wordWrap || paragraph.isEmpty()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font, measuringDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

// Thrown when the report passes a limit; run() ends the layout with it.
struct LayoutStopped {
    QString reason;
};

// What a page item holds in memory, near enough for a limit.
qint64 heldBytes(const PageItem &item)
{
    return qint64(sizeof(PageItem)) + qint64(item.text.size() + item.richText().size()) * qint64(sizeof(QChar));
}

// The text of a memo with HTML tags, as plain text: line breaks for <br>,
// the tags dropped, the common entities read.
QString plainOfHtml(const QString &html)
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("</?[a-zA-Z][^<>]*>"));
    QString text = html;
    text.replace(br, QStringLiteral("\n"));
    text.remove(tag);
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

class Layout : public ExpressionContext {
public:
    Layout(const CompiledReport &compiled, const LayoutOptions &options, std::optional<int> totalPages)
        : c_(compiled)
        , now_(options.now)
        , total_(totalPages)
        , maxPages_(options.maxPages)
        , maxBytes_(options.maxPageBytes)
        , heapBefore_(options.heapBefore >= 0 ? options.heapBefore : heapInUse())
    {
        cursor_.assign(c_.dataSlots().size(), 0);
        agg_.resize(c_.aggregates().size());
        for (size_t i = 0; i < c_.aggregates().size(); ++i) {
            const AggregateSlot &slot = c_.aggregates()[i];
            aggByData_[slot.dataBand].push_back(int(i));
            aggByOwner_[slot.owner].push_back(int(i));
        }
        doc_.fonts = c_.fonts();
        doc_.images = c_.images();
        doc_.title = c_.report().name;
        doc_.maxBytes = maxBytes_;
        doc_.heapBefore = heapBefore_;
    }

    ReportDocument run();
    void layPages();

    QVariant field(int slot, int field) const override { return c_.dataSlots()[slot]->value(cursor_[slot], field); }
    QVariant aggregate(int index) const override;
    QVariant system(SystemValue value) const override;

private:
    struct AggregateState {
        Decimal sum;
        qint64 count = 0;
        QVariant min, max;
    };
    enum class Placement { Flow, Fixed }; // Fixed: page headers, never break, not content

    void beginPage(bool firstOfTemplate);
    void finishPage(bool last);
    void newPage();
    void printRepeated(const TemplateBand *band, Placement placement);
    void endReprint(const TemplateBand *header);
    void printBand(const TemplateBand *band, Placement placement = Placement::Flow,
                   const std::function<void()> &onPlaced = {}, int depth = 0);
    void runData(const DataRun &run);
    void closeGroups(const DataRun &run, qsizetype from);
    void accumulate(const TemplateBand *dataBand);
    void resetOwnedBy(const TemplateBand *band);
    std::vector<ObjectText> texts(const CompiledBand &band);
    ObjectText memoText(const CompiledObject &object);
    const std::vector<int> &linkedRows(const CompiledBand &detail);
    std::vector<int> filteredRows(const CompiledBand &data, const std::vector<int> *rows);
    void breakLines(const CompiledBand &band, std::vector<ObjectText> &texts);
    QString shownLines(const TemplateObject &o, const ObjectText &text, double height);
    double stretchedHeight(const CompiledBand &band, const std::vector<ObjectText> &texts);
    // `parts`, when given, places each object (relative to y) or leaves it out.
    void emitBand(const CompiledBand &band, double y, double height, const std::vector<ObjectText> &texts,
                  const std::vector<std::optional<QRectF>> *parts = nullptr);
    void printSplit(const CompiledBand &band, std::vector<ObjectText> texts, double height);
    bool nextColumn();
    double columnPitch() const;
    void emitCheckBox(const TemplateObject &o, const PageItem &box, bool checked);
    void emitBarcode(const TemplateObject &o, const PageItem &box, const QString &code, int font);
    void emitCrossTab(const CompiledObject &compiled, const PageItem &box);
    void continueCrossTabs();
    const QFontMetricsF &metrics(int font);
    void checkLimits();
    int sourceOf(const TemplateObject &o);
    QExplicitlySharedDataPointer<PageItemLook> sharedLook(const FrameSpec &frame, const QColor &fill, int source = -1);
    void noteWideNumber(const TemplateObject &o, const PageItem &item, int source);
    void note(const QString &text)
    {
        if (!doc_.log.contains(text) && doc_.log.size() < 500)
            doc_.log << text;
    }

    const CompiledReport &c_;
    QDateTime now_;
    std::optional<int> total_;
    int maxPages_;
    qint64 maxBytes_;
    qint64 bytes_ = 0;  // held by the pages so far, near enough
    qint64 heapBefore_; // the process's heap before the report; -1: unknown
    qint64 bytesAtHeapCheck_ = -1;
    qsizetype itemsCounted_ = 0; // items of the last page in bytes_
    qsizetype longestText_ = 0;  // of any item so far, in characters
    qsizetype pageText_ = 0;     // the characters of the last page's texts
    qsizetype mostPageText_ = 0; // ... of the page with the most so far
    ReportDocument doc_;
    std::vector<int> cursor_;
    std::vector<AggregateState> agg_;
    std::unordered_map<const TemplateBand *, std::vector<int>> aggByData_, aggByOwner_;
    std::vector<std::unique_ptr<QFontMetricsF>> metrics_;
    // Detail rows by the joined text of their key fields, per detail band.
    std::unordered_map<const CompiledBand *, QHash<QString, std::vector<int>>> detailIndex_;

    // The template page being laid out and the place on the current page.
    const TemplatePage *page_ = nullptr;
    const PagePlan *plan_ = nullptr;
    double pageHeight_ = 0, contentWidth_ = 0, left_ = 0, top_ = 0, bottom_ = 0;
    double y_ = 0;
    bool contentOnPage_ = false;
    int pageNo_ = 0;
    int line_ = 0, lineThrough_ = 0;
    std::vector<const TemplateBand *> reprint_; // headers repeated on every new page
    // Those of them on the current page: their entry in its repeated bands.
    std::vector<std::pair<const TemplateBand *, qsizetype>> openHeads_;
    // Pages in columns: the column being filled and where columns start.
    int pageColumn_ = 0;
    double columnTop_ = 0;
    int groups_ = 0;                                          // the last PageItem::group given
    int bandsPrinted_ = 0;                                    // the last PageItem::band given
    std::unordered_map<const TemplateObject *, int> sources_; // index into doc_.sources
    std::vector<bool> wideNoted_;                             // by source: a wide number was logged
    std::vector<CharWidths> widths_;                          // by font: each character's width
    double bandShift_ = 0;                                    // data bands printed across: the cell's offset
    // Each frame and fill given to items, and the last one of each source.
    std::vector<QExplicitlySharedDataPointer<PageItemLook>> looks_, lookBySource_;
    // A cross-tab longer than its page: its head row and the rows still to
    // print, continued on the next pages once its band is placed.
    struct CrossTabRest {
        QList<PageItem> head;
        QList<QList<PageItem>> rows;
        double rowHeight = 0;
    };
    std::vector<CrossTabRest> crossTabRest_;
};

QVariant Layout::aggregate(int index) const
{
    const AggregateState &s = agg_[index];
    switch (c_.aggregates()[index].kind) {
    case AggregateKind::Sum: return QVariant::fromValue(s.sum);
    case AggregateKind::Count: return QVariant(qlonglong(s.count));
    case AggregateKind::Avg:
        return QVariant::fromValue(s.count ? s.sum / Decimal(static_cast<long long>(s.count)) : Decimal());
    case AggregateKind::Min: return s.min;
    case AggregateKind::Max: return s.max;
    }
    return {};
}

QVariant Layout::system(SystemValue value) const
{
    switch (value) {
    case SystemValue::Page: return pageNo_;
    case SystemValue::TotalPages: return total_ ? QVariant(*total_) : QVariant(QString(kTotalPagesMark));
    case SystemValue::Date: return now_.date();
    case SystemValue::Time: return now_.time();
    case SystemValue::Line: return line_;
    case SystemValue::LineThrough: return lineThrough_;
    }
    return {};
}

ReportDocument Layout::run()
{
    try {
        layPages();
    } catch (const LayoutStopped &stop) {
        doc_.pages.clear();
        doc_.stopped = stop.reason;
        doc_.log << stop.reason;
        return std::move(doc_);
    }
    for (const QString &entry : c_.log())
        note(entry);

    // The page count is known now: fill it in where it was left open.
    const QString total = QString::number(doc_.pages.size());
    for (ReportPage &page : doc_.pages) {
        for (PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Text && item.text.contains(kTotalPagesMark))
                item.text.replace(kTotalPagesMark, total);
        }
    }
    return std::move(doc_);
}

void Layout::checkLimits()
{
    if (doc_.pages.isEmpty())
        return;
    const QList<PageItem> &items = doc_.pages.last().items;
    for (; itemsCounted_ < items.size(); ++itemsCounted_) {
        const PageItem &item = items[itemsCounted_];
        bytes_ += heldBytes(item);
        pageText_ += item.text.size();
        longestText_ = std::max(longestText_, item.text.size());
    }
    // The outputs draw one page at a time: the page of most text and the
    // longest text are what drawing adds.
    mostPageText_ = std::max(mostPageText_, pageText_);
    const qint64 drawing = drawingBytes({mostPageText_, longestText_});
    // What the process really took since the template was read (its
    // objects, the compiled report, the pages), read again each time the
    // pages' own count has grown by a step: reading it walks the heap.
    constexpr qint64 kHeapCheckStep = 1024 * 1024;
    if (heapBefore_ >= 0 && (bytesAtHeapCheck_ < 0 || bytes_ - bytesAtHeapCheck_ >= kHeapCheckStep)) {
        bytesAtHeapCheck_ = bytes_;
        if (heapInUse() - heapBefore_ + drawing > maxBytes_)
            bytes_ = std::max(bytes_, maxBytes_ + 1);
    }
    if (doc_.pages.size() > maxPages_) {
        throw LayoutStopped{QStringLiteral("Laporan dihentikan: lebih dari %1 halaman. Persempit pilihan data "
                                           "atau periksa template.")
                                .arg(maxPages_)};
    }
    if (bytes_ + drawing > maxBytes_)
        throw LayoutStopped{memoryStoppedText(maxBytes_, int(doc_.pages.size()))};
}

void Layout::layPages()
{
    const auto &pages = c_.report().pages;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        page_ = &pages[p];
        plan_ = &c_.plans()[size_t(p)];
        const double width = page_->paperMm.width() * kPixelsPerMm;
        pageHeight_ = page_->paperMm.height() * kPixelsPerMm;
        left_ = page_->leftMarginMm * kPixelsPerMm;
        top_ = page_->topMarginMm * kPixelsPerMm;
        contentWidth_ = width - left_ - page_->rightMarginMm * kPixelsPerMm;
        const double bottomMargin = pageHeight_ - page_->bottomMarginMm * kPixelsPerMm;
        double footer = plan_->pageFooter && plan_->pageFooter->visible ? plan_->pageFooter->height : 0;
        if (plan_->columnFooter && plan_->columnFooter->visible)
            footer += plan_->columnFooter->height;
        bottom_ = bottomMargin - footer > top_ + 1 ? bottomMargin - footer : bottomMargin;

        beginPage(true);
        for (const DataRun &run : plan_->runs)
            runData(run);
        printBand(plan_->reportSummary);
        finishPage(p == pages.size() - 1);
    }
}

void Layout::beginPage(bool firstOfTemplate)
{
    checkLimits();
    ReportPage page;
    page.sizeMm = page_->paperMm;
    page.topMargin = top_;
    page.bottomMargin = page_->bottomMarginMm * kPixelsPerMm;
    // Pages of one report hold about as many items each: room for as many
    // as the last page spares growing the list item by item.
    if (!doc_.pages.isEmpty())
        page.items.reserve(doc_.pages.last().items.size());
    doc_.pages.append(std::move(page));
    itemsCounted_ = 0;
    pageText_ = 0;
    checkLimits();
    ++pageNo_;
    y_ = top_;
    contentOnPage_ = false;
    pageColumn_ = 0;

    openHeads_.clear();
    const bool title = firstOfTemplate && plan_->reportTitle;
    if (title && page_->titleBeforeHeader)
        printBand(plan_->reportTitle);
    const TemplateBand *header = plan_->pageHeader;
    if (header && (pageNo_ > 1 || header->printOnFirstPage))
        printRepeated(header, Placement::Fixed);
    if (title && !page_->titleBeforeHeader)
        printBand(plan_->reportTitle);
    columnTop_ = y_;
    printRepeated(plan_->columnHeader, Placement::Fixed);
    for (const TemplateBand *band : reprint_)
        printRepeated(band, Placement::Fixed);
}

// Prints a band that a new page repeats, and notes it on its page.
void Layout::printRepeated(const TemplateBand *band, Placement placement)
{
    int before = -1;
    qsizetype page = 0;
    printBand(band, placement, [&] {
        before = bandsPrinted_;
        page = doc_.pages.size();
    });
    if (before < 0 || page != doc_.pages.size())
        return; // not printed, or a child band went on to a new page
    QList<RepeatedBand> &repeated = doc_.pages.last().repeated;
    for (int n = before + 1; n <= bandsPrinted_; ++n) {
        if (band->reprintOnNewPage)
            openHeads_.emplace_back(band, repeated.size());
        repeated.append(RepeatedBand{n});
    }
}

// A header's data has ended: no new page repeats it any more.
void Layout::endReprint(const TemplateBand *header)
{
    std::erase(reprint_, header);
    QList<RepeatedBand> &repeated = doc_.pages.last().repeated;
    std::erase_if(openHeads_, [&](const std::pair<const TemplateBand *, qsizetype> &open) {
        if (open.first != header)
            return false;
        repeated[open.second].until = bandsPrinted_;
        return true;
    });
}

double Layout::columnPitch() const
{
    if (page_->columns <= 1)
        return 0;
    return page_->columnWidthMm > 0 ? page_->columnWidthMm * kPixelsPerMm : contentWidth_ / page_->columns;
}

// On a page laid out in columns, a full column continues in the next one,
// under its own column header.
bool Layout::nextColumn()
{
    if (pageColumn_ + 1 >= page_->columns)
        return false;
    ++pageColumn_;
    y_ = columnTop_;
    printBand(plan_->columnHeader, Placement::Fixed);
    return true;
}

void Layout::finishPage(bool last)
{
    if (const TemplateBand *columns = plan_->columnFooter; columns && columns->visible) {
        const CompiledBand &band = *c_.band(columns);
        const int used = pageColumn_;
        for (pageColumn_ = 0; pageColumn_ <= used; ++pageColumn_)
            emitBand(band, bottom_, columns->height, texts(band));
        resetOwnedBy(columns);
    }
    pageColumn_ = 0; // the page footer spans the page
    const TemplateBand *footer = plan_->pageFooter;
    if (footer && footer->visible && (pageNo_ > 1 || footer->printOnFirstPage) && (!last || footer->printOnLastPage)) {
        const CompiledBand &band = *c_.band(footer);
        const double y = pageHeight_ - page_->bottomMarginMm * kPixelsPerMm - footer->height;
        emitBand(band, y, footer->height, texts(band));
        resetOwnedBy(footer);
    }
    if (const TemplateBand *overlay = plan_->overlay; overlay && overlay->visible) {
        const CompiledBand &band = *c_.band(overlay);
        emitBand(band, top_, overlay->height, texts(band));
    }
    if (!page_->pageObjects.objects.isEmpty()) {
        const CompiledBand &band = *c_.band(&page_->pageObjects);
        emitBand(band, top_, 0, texts(band));
    }
}

void Layout::newPage()
{
    finishPage(false);
    beginPage(false);
}

void Layout::printBand(const TemplateBand *band, Placement placement, const std::function<void()> &onPlaced, int depth)
{
    if (!band)
        return;
    if (!band->visible) {
        if (onPlaced)
            onPlaced();
        return;
    }
    const CompiledBand &compiled = *c_.band(band);
    std::vector<ObjectText> bandTexts;
    double height = band->height;
    if (compiled.stretches) {
        bandTexts = texts(compiled);
        breakLines(compiled, bandTexts);
        height = stretchedHeight(compiled, bandTexts);
    }
    const bool overflows = y_ + height > bottom_ + 0.01;
    const bool split = placement == Placement::Flow && band->allowSplit && overflows && !band->startNewPage;
    if (placement == Placement::Flow && contentOnPage_ && !split) {
        if (band->startNewPage || (overflows && !nextColumn()))
            newPage();
    }
    if (onPlaced)
        onPlaced();
    if (!compiled.stretches || compiled.hasAggregates) {
        bandTexts = texts(compiled);
        if (compiled.stretches)
            breakLines(compiled, bandTexts);
    }
    if (split) {
        printSplit(compiled, std::move(bandTexts), height);
    } else {
        emitBand(compiled, y_, height, bandTexts);
        y_ += height;
    }
    continueCrossTabs();
    if (placement == Placement::Flow)
        contentOnPage_ = true;
    resetOwnedBy(band);

    if (!band->childName.isEmpty()) {
        const TemplateBand *child = plan_->bandsByName.value(band->childName.toLower());
        if (!child || child == band || depth >= kMaxChildDepth)
            note(QStringLiteral("Band anak %1 tidak dapat dicetak").arg(band->childName));
        else
            printBand(child, placement, {}, depth + 1);
    }
}

void Layout::runData(const DataRun &run)
{
    const CompiledBand &data = *c_.band(run.data);
    const int slot = data.dataSlot;
    // A detail tied to its master prints only the master row's own rows.
    const std::vector<int> *linked = data.masterSlot >= 0 ? &linkedRows(data) : nullptr;
    std::vector<int> filtered;
    if (data.filter && slot >= 0) {
        filtered = filteredRows(data, linked);
        linked = &filtered;
    }
    const int rows = linked      ? int(linked->size())
                     : slot >= 0 ? c_.dataSlots()[size_t(slot)]->rowCount()
                                 : run.data->rowCount;
    if (rows <= 0)
        return;
    const auto setRow = [&](int row) {
        if (slot >= 0)
            cursor_[size_t(slot)] = linked ? (*linked)[size_t(row)] : row;
    };

    setRow(0);
    int line = 0;
    line_ = line;
    if (run.header && run.header->reprintOnNewPage) {
        printRepeated(run.header, Placement::Flow);
        reprint_.push_back(run.header);
    } else {
        printBand(run.header);
    }

    const int across = run.data->columns;
    const double acrossPitch = across > 1 ? (run.data->columnWidth > 0 ? run.data->columnWidth : contentWidth_ / across)
                                                + run.data->columnGap
                                          : 0;
    double cellTop = y_, cellBottom = y_;

    const qsizetype groups = run.groupHeaders.size();
    QStringList current(groups);
    for (int row = 0; row < rows; ++row) {
        setRow(row);
        QStringList values;
        for (const TemplateBand *g : run.groupHeaders) {
            const auto &condition = c_.band(g)->condition;
            QString value;
            if (condition) {
                try {
                    value = defaultText(evaluate(*condition, *this));
                } catch (const std::exception &) {
                    note(QStringLiteral("Kondisi kelompok %1 gagal dihitung").arg(g->name));
                }
            }
            values << value;
        }
        qsizetype changed = row == 0 ? 0 : groups;
        for (qsizetype g = 0; row > 0 && g < groups; ++g) {
            if (values[g] != current[g]) {
                changed = g;
                break;
            }
        }
        if (row > 0 && changed < groups) {
            setRow(row - 1); // footers show the group's last row
            line_ = line;
            closeGroups(run, changed);
            setRow(row);
        }
        for (qsizetype g = changed; g < groups; ++g) {
            line = 0; // a new group starts a new line of cells too
            line_ = line;
            if (run.groupHeaders[g]->reprintOnNewPage) {
                printRepeated(run.groupHeaders[g], Placement::Flow);
                reprint_.push_back(run.groupHeaders[g]);
            } else {
                printBand(run.groupHeaders[g]);
            }
        }
        current = values;

        line_ = ++line;
        ++lineThrough_;
        // A band printed across: rows fill the cells of a line left to right.
        const int cell = across > 1 ? (line - 1) % across : 0;
        if (cell > 0)
            y_ = cellTop;
        bandShift_ = cell * acrossPitch;
        printBand(run.data, Placement::Flow, [&] {
            accumulate(run.data);
            cellTop = y_;
        });
        bandShift_ = 0;
        cellBottom = cell == 0 ? y_ : std::max(cellBottom, y_);
        y_ = cellBottom;
        for (const DataRun &detail : run.details) {
            runData(detail);
            setRow(row);
            line_ = line;
        }
    }
    setRow(rows - 1);
    line_ = line;
    closeGroups(run, 0);
    printBand(run.footer);
    if (run.header)
        endReprint(run.header);
}

// Prints the group footers from the innermost group out to level `from`.
void Layout::closeGroups(const DataRun &run, qsizetype from)
{
    for (qsizetype g = run.groupHeaders.size() - 1; g >= from; --g) {
        endReprint(run.groupHeaders[g]);
        printBand(run.groupFooters[g]);
    }
}

void Layout::accumulate(const TemplateBand *dataBand)
{
    const auto it = aggByData_.find(dataBand);
    if (it == aggByData_.end())
        return;
    for (int index : it->second) {
        const AggregateSlot &slot = c_.aggregates()[size_t(index)];
        AggregateState &s = agg_[size_t(index)];
        if (slot.kind == AggregateKind::Count) {
            ++s.count;
            continue;
        }
        QVariant value;
        try {
            value = evaluate(*slot.argument, *this);
        } catch (const std::exception &) {
            note(QStringLiteral("Nilai agregat di band %1 gagal dihitung")
                     .arg(slot.owner ? slot.owner->name : QString()));
            continue;
        }
        if (slot.kind == AggregateKind::Sum || slot.kind == AggregateKind::Avg) {
            const auto number = toDecimal(value);
            if (!number) {
                note(QStringLiteral("Nilai \"%1\" bukan angka, tidak dijumlahkan").arg(defaultText(value)));
                continue;
            }
            try {
                s.sum += *number;
            } catch (const DecimalOverflow &) {
                note(QStringLiteral("Jumlah terlalu besar"));
            }
            ++s.count;
        } else if (!value.isNull()) {
            if (s.min.isNull() || lessThan(value, s.min))
                s.min = value;
            if (s.max.isNull() || lessThan(s.max, value))
                s.max = value;
            ++s.count;
        }
    }
}

void Layout::resetOwnedBy(const TemplateBand *band)
{
    const auto it = aggByOwner_.find(band);
    if (it == aggByOwner_.end())
        return;
    for (int index : it->second) {
        if (!c_.aggregates()[size_t(index)].running)
            agg_[size_t(index)] = AggregateState();
    }
}

const std::vector<int> &Layout::linkedRows(const CompiledBand &detail)
{
    const auto keyOf = [](const ReportDataSet &rows, int row, const std::vector<int> &fields) {
        QString key;
        for (int field : fields)
            key += defaultText(rows.value(row, field)).trimmed() + QChar(0x1F);
        return key;
    };
    std::vector<int> detailFields, masterFields;
    for (const auto &[d, m] : detail.linkFields) {
        detailFields.push_back(d);
        masterFields.push_back(m);
    }
    auto [it, fresh] = detailIndex_.try_emplace(&detail);
    if (fresh) {
        const ReportDataSet &rows = *c_.dataSlots()[size_t(detail.dataSlot)];
        for (int row = 0; row < rows.rowCount(); ++row)
            it->second[keyOf(rows, row, detailFields)].push_back(row);
    }
    const ReportDataSet &master = *c_.dataSlots()[size_t(detail.masterSlot)];
    const auto found = it->second.constFind(keyOf(master, cursor_[size_t(detail.masterSlot)], masterFields));
    static const std::vector<int> none;
    return found == it->second.cend() ? none : *found;
}

// The rows (all of the row set's, or those given) that the band's filter
// holds true for; a row whose filter cannot be computed prints, and is logged.
std::vector<int> Layout::filteredRows(const CompiledBand &data, const std::vector<int> *rows)
{
    const size_t slot = size_t(data.dataSlot);
    const int saved = cursor_[slot];
    const int count = rows ? int(rows->size()) : c_.dataSlots()[slot]->rowCount();
    std::vector<int> kept;
    for (int i = 0; i < count; ++i) {
        cursor_[slot] = rows ? (*rows)[size_t(i)] : i;
        bool keep = true;
        try {
            const QVariant value = evaluate(*data.filter, *this);
            keep = value.typeId() == QMetaType::Bool ? value.toBool() : !defaultText(value).isEmpty();
        } catch (const std::exception &) {
            note(QStringLiteral("Filter band %1 (baris %2) gagal dihitung; barisnya dicetak")
                     .arg(data.band->name)
                     .arg(data.band->line));
        }
        if (keep)
            kept.push_back(cursor_[slot]);
    }
    cursor_[slot] = saved;
    return kept;
}

std::vector<ObjectText> Layout::texts(const CompiledBand &band)
{
    std::vector<ObjectText> result;
    result.reserve(band.objects.size());
    for (const CompiledObject &object : band.objects)
        result.push_back(object.dynamic ? memoText(object) : ObjectText{object.fixedText, {}, {}, 0});
    return result;
}

ObjectText Layout::memoText(const CompiledObject &object)
{
    ObjectText result;
    for (const MemoSegment &segment : object.segments) {
        if (!segment.expression) {
            result.text += segment.literal;
            continue;
        }
        try {
            const QVariant value = evaluate(*segment.expression, *this);
            result.text += formatValue(value, object.object->format, object.object->hideZeros);
            if (object.singleValue && !result.text.isEmpty())
                result.value = value;
        } catch (const std::exception &) {
            note(QStringLiteral("Ekspresi di %1 (baris %2) gagal dihitung dan dicetak kosong")
                     .arg(object.object->name)
                     .arg(object.object->line));
        }
    }
    return result;
}

const QFontMetricsF &Layout::metrics(int font)
{
    if (metrics_.size() < size_t(doc_.fonts.size()))
        metrics_.resize(size_t(doc_.fonts.size()));
    auto &slot = metrics_[size_t(font)];
    if (!slot) {
        const FontSpec &spec = doc_.fonts[font];
        slot = std::make_unique<QFontMetricsF>(makeFont(spec, spec.pointSize), measuringDevice());
    }
    return *slot;
}

void Layout::breakLines(const CompiledBand &band, std::vector<ObjectText> &texts)
{
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const TemplateObject &o = *band.objects[i].object;
        if (!o.stretches || o.kind != TemplateObject::Kind::Memo || texts[i].text.isEmpty())
            continue;
        const FontSpec &spec = doc_.fonts[band.objects[i].font];
        const double width = std::max(1.0, o.rect.width() - 2 * o.gapX);
        // A number is never broken over lines.
        texts[i].lines = wrapLines(texts[i].text, makeFont(spec, spec.pointSize), width,
                                   o.wordWrap && !isValueText(texts[i].text));
        texts[i].lineHeight = metrics(band.objects[i].font).lineSpacing();
    }
}

// The lines of a broken memo that its box holds; a band that may not
// continue on the next page cuts the rest, and says so.
QString Layout::shownLines(const TemplateObject &o, const ObjectText &text, double height)
{
    const qsizetype room = qsizetype(std::floor((height - 2 * o.gapY + 0.01) / text.lineHeight));
    if (text.lines.size() <= std::max<qsizetype>(room, 1))
        return text.lines.join(QLatin1Char('\n'));
    note(QStringLiteral("Teks %1 (baris %2) lebih panjang dari satu halaman; %3 dari %4 barisnya tidak dicetak")
             .arg(o.name)
             .arg(o.line)
             .arg(text.lines.size() - std::max<qsizetype>(room, 1))
             .arg(text.lines.size()));
    return text.lines.mid(0, std::max<qsizetype>(room, 1)).join(QLatin1Char('\n'));
}

double Layout::stretchedHeight(const CompiledBand &band, const std::vector<ObjectText> &texts)
{
    double height = band.band->height;
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const TemplateObject &o = *band.objects[i].object;
        if (texts[i].lines.isEmpty())
            continue;
        height = std::max(height, o.rect.top() + texts[i].lines.size() * texts[i].lineHeight + 2 * o.gapY);
    }
    // A band never grows past one page, unless it may continue on the next.
    if (band.band->allowSplit)
        return height;
    return std::min(height, std::max(band.band->height, bottom_ - top_));
}

int Layout::sourceOf(const TemplateObject &o)
{
    auto [at, added] = sources_.try_emplace(&o, int(doc_.sources.size()));
    if (added)
        doc_.sources << QStringLiteral("%1 (baris %2)").arg(o.name).arg(o.line);
    return at->second;
}

// A number wider than its box is drawn whole, made smaller to fit (as a
// spreadsheet does); the log says so once for the object.
void Layout::noteWideNumber(const TemplateObject &o, const PageItem &item, int source)
{
    if (item.font < 0 || (size_t(source) < wideNoted_.size() && wideNoted_[size_t(source)]))
        return;
    // A number's width from the widths of its characters, each measured
    // once: shaping every amount of a long report costs more than its layout.
    if (widths_.size() <= size_t(item.font))
        widths_.resize(size_t(item.font) + 1);
    CharWidths &widths = widths_[size_t(item.font)];
    const QFontMetricsF &fm = metrics(item.font);
    // Separators are narrower than digits: most numbers fit at a glance.
    const double room = item.rect.width() - 2 * item.gapX;
    if (item.text.size() * widths.of(QLatin1Char('0'), fm) * 1.1 <= room || item.text.contains(QLatin1Char('\n')))
        return;
    // Measured before it is read as a number: most texts that come this far fit.
    if (widths.of(item.text, fm) <= room || !isValueText(item.text))
        return;
    if (wideNoted_.size() <= size_t(source))
        wideNoted_.resize(size_t(source) + 1, false);
    wideNoted_[size_t(source)] = true;
    note(QStringLiteral("Angka di %1 (baris %2) lebih lebar dari kotaknya; dicetak utuh dengan huruf diperkecil")
             .arg(o.name)
             .arg(o.line));
}

void Layout::emitBand(const CompiledBand &band, double y, double height, const std::vector<ObjectText> &texts,
                      const std::vector<std::optional<QRectF>> *parts)
{
    ReportPage &page = doc_.pages.last();
    const int bandNo = ++bandsPrinted_;
    const BandKind kind = band.band->kind;
    if (kind != BandKind::Overlay) { // page objects are an overlay too
        const bool atFoot = kind == BandKind::PageFooter || kind == BandKind::ColumnFooter;
        page.bands.append(PageBand{bandNo, y, height, atFoot});
    }
    qsizetype from = page.items.size();
    const double x0 = left_ + band.band->left + pageColumn_ * columnPitch() + bandShift_;
    if (band.band->fill.isValid() || band.band->frame.sides) {
        PageItem item;
        item.kind = PageItem::Kind::Rect;
        item.rect = QRectF(x0, y, contentWidth_ - band.band->left, height);
        item.look = sharedLook(band.band->frame, band.band->fill);
        item.band = bandNo;
        page.items.append(std::move(item));
        ++from;
    }
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const CompiledObject &compiled = band.objects[i];
        const TemplateObject &o = *compiled.object;
        if (parts && !(*parts)[i])
            continue;
        const int source = sourceOf(o);
        PageItem item;
        item.rect = (parts ? *(*parts)[i] : o.rect).translated(x0, y);
        if (band.stretches && o.stretches && !parts)
            item.rect.setHeight(std::max(o.rect.height(), height - o.rect.top()));
        // Shapes and frames are drawn all round.
        FrameSpec frame = o.frame;
        if (o.kind == TemplateObject::Kind::Shape || o.kind == TemplateObject::Kind::Frame)
            frame.sides = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
        item.look = sharedLook(frame, o.fill, source);
        switch (o.kind) {
        case TemplateObject::Kind::Memo:
            if (texts[i].text.isEmpty() && !o.fill.isValid() && !o.frame.sides)
                continue;
            item.kind = PageItem::Kind::Text;
            item.text = texts[i].lines.isEmpty() ? texts[i].text : shownLines(o, texts[i], item.rect.height());
            if (o.allowHtml && item.text.contains(QLatin1Char('<'))) {
                item.setRichText(texts[i].text);
                item.text = plainOfHtml(texts[i].text);
                item.lineHeight = 0;
            } else if (texts[i].lines.size() > texts[i].text.count(QLatin1Char('\n')) + 1
                       && item.text.count(QLatin1Char('\n')) + 1 == texts[i].lines.size()) {
                item.setUnbrokenText(texts[i].text); // broken by the layout, every line shown
            }
            item.value = texts[i].value;
            item.lineHeight = float(texts[i].lineHeight);
            item.font = compiled.font;
            item.hAlign = o.hAlign;
            item.vAlign = o.vAlign;
            item.wordWrap = o.wordWrap && texts[i].lines.isEmpty();
            item.gapX = float(o.gapX);
            item.gapY = float(o.gapY);
            noteWideNumber(o, item, source);
            break;
        case TemplateObject::Kind::Line: item.kind = PageItem::Kind::Line; break;
        case TemplateObject::Kind::Shape:
            switch (o.shape) {
            case TemplateObject::Shape::Rectangle: item.kind = PageItem::Kind::Rect; break;
            case TemplateObject::Shape::RoundRectangle: item.kind = PageItem::Kind::RoundRect; break;
            case TemplateObject::Shape::Ellipse: item.kind = PageItem::Kind::Ellipse; break;
            case TemplateObject::Shape::Triangle: item.kind = PageItem::Kind::Triangle; break;
            case TemplateObject::Shape::Diagonal1:
                item.kind = PageItem::Kind::Line;
                item.rect = QRectF(item.rect.bottomLeft(), item.rect.topRight());
                break;
            case TemplateObject::Shape::Diagonal2: item.kind = PageItem::Kind::Line; break;
            }
            break;
        case TemplateObject::Kind::Picture:
            item.kind = PageItem::Kind::Picture;
            item.image = compiled.image;
            break;
        case TemplateObject::Kind::Frame: item.kind = PageItem::Kind::Rect; break;
        case TemplateObject::Kind::CheckBox: emitCheckBox(o, item, isChecked(texts[i].text)); break;
        case TemplateObject::Kind::Barcode: emitBarcode(o, item, texts[i].text, compiled.font); break;
        case TemplateObject::Kind::CrossTab: emitCrossTab(compiled, item); break;
        }
        const bool drawnApart = o.kind == TemplateObject::Kind::CheckBox || o.kind == TemplateObject::Kind::Barcode
                                || o.kind == TemplateObject::Kind::CrossTab;
        if (!drawnApart)
            page.items.append(std::move(item));
        // Every item the object drew, for the outputs' logs.
        for (; from < page.items.size(); ++from) {
            page.items[from].band = bandNo;
            page.items[from].source = source;
        }
    }
    checkLimits();
}

// A band taller than the space left, printed in parts, page after page:
// objects go whole into the part they fit in, stretching memos are cut
// between two lines, and an object that would straddle a page waits for the
// next part.
void Layout::printSplit(const CompiledBand &band, std::vector<ObjectText> texts, double height)
{
    const size_t count = band.objects.size();
    std::vector<QRectF> rest(count); // where each object stands in the band's remainder
    std::vector<bool> done(count, false);
    for (size_t i = 0; i < count; ++i) {
        const TemplateObject &o = *band.objects[i].object;
        rest[i] = o.rect;
        if (band.stretches && o.stretches)
            rest[i].setHeight(std::max(o.rect.height(), height - o.rect.top()));
    }
    double consumed = 0; // of the band's height, printed on earlier pages
    for (int part = 0; part < 10000; ++part) {
        const double space = bottom_ - y_;
        std::vector<std::optional<QRectF>> placed(count);
        if (height - consumed <= space + 0.01) { // the rest fits
            for (size_t i = 0; i < count; ++i) {
                if (!done[i])
                    placed[i] = rest[i].translated(0, -consumed);
            }
            emitBand(band, y_, height - consumed, texts, &placed);
            y_ += height - consumed;
            return;
        }
        std::vector<ObjectText> partTexts = texts, restTexts = texts;
        std::vector<QRectF> nextRest = rest;
        std::vector<bool> nextDone = done;
        bool anything = false;
        for (size_t i = 0; i < count; ++i) {
            if (done[i])
                continue;
            const TemplateObject &o = *band.objects[i].object;
            const QRectF r = rest[i].translated(0, -consumed);
            if (r.bottom() <= space + 0.01) {
                placed[i] = r;
                nextDone[i] = anything = true;
                continue;
            }
            if (r.top() >= space)
                continue;
            // A broken memo: the lines that fit go into this part, the rest
            // into the next one, which grows to hold them all.
            const ObjectText &t = texts[i];
            const qsizetype fit = t.lines.isEmpty()
                                      ? 0
                                      : qsizetype(std::floor((space - r.top() - 2 * o.gapY + 0.01) / t.lineHeight));
            if (fit > 0) {
                placed[i] = QRectF(r.left(), r.top(), r.width(), space - r.top());
                partTexts[i].lines = t.lines.mid(0, fit);
                restTexts[i].lines = t.lines.mid(fit);
                nextRest[i].setTop(consumed + space);
                nextRest[i].setHeight(std::max(restTexts[i].lines.size() * t.lineHeight + 2 * o.gapY,
                                               rest[i].bottom() - consumed - space));
                if (restTexts[i].lines.isEmpty())
                    nextDone[i] = true;
                anything = true;
            } else { // waits whole for the next part
                nextRest[i].moveTop(consumed + space);
            }
        }
        if (!anything && !contentOnPage_) {
            // Not even one line fits on an empty page: the rest prints cut off.
            for (size_t i = 0; i < count; ++i) {
                if (!done[i])
                    placed[i] = rest[i].translated(0, -consumed);
            }
            emitBand(band, y_, space, texts, &placed);
            y_ += space;
            note(QStringLiteral("Band %1 (baris %2) tidak muat di satu halaman dan dipotong")
                     .arg(band.band->name)
                     .arg(band.band->line));
            return;
        }
        if (anything) {
            emitBand(band, y_, space, partTexts, &placed);
            consumed += space;
            texts = std::move(restTexts);
            rest = std::move(nextRest);
            done = std::move(nextDone);
            for (const QRectF &r : rest)
                height = std::max(height, r.bottom());
        }
        contentOnPage_ = true;
        if (!nextColumn())
            newPage();
    }
}

// Items of one frame and fill share one look; `source`, when given, keeps
// the last look of its object at hand.
QExplicitlySharedDataPointer<PageItemLook> Layout::sharedLook(const FrameSpec &frame, const QColor &fill, int source)
{
    if (frame == FrameSpec() && !fill.isValid())
        return {};
    const auto same = [&](const QExplicitlySharedDataPointer<PageItemLook> &look) {
        return look && look->frame == frame && look->fill == fill;
    };
    if (source >= 0 && size_t(source) < lookBySource_.size() && same(lookBySource_[size_t(source)]))
        return lookBySource_[size_t(source)];
    auto found = std::find_if(looks_.begin(), looks_.end(), same);
    if (found == looks_.end()) {
        QExplicitlySharedDataPointer<PageItemLook> look(new PageItemLook);
        look->frame = frame;
        look->fill = fill;
        found = looks_.insert(looks_.end(), look);
    }
    if (source >= 0) {
        if (lookBySource_.size() <= size_t(source))
            lookBySource_.resize(size_t(source) + 1);
        lookBySource_[size_t(source)] = *found;
    }
    return *found;
}

// A box with its frame, and the mark of its state as lines inside it.
void Layout::emitCheckBox(const TemplateObject &o, const PageItem &box, bool checked)
{
    QList<PageItem> &items = doc_.pages.last().items;
    const int group = ++groups_;
    PageItem frame = box;
    frame.kind = PageItem::Kind::Rect;
    frame.setFrameSides(kFrameLeft | kFrameRight | kFrameTop | kFrameBottom);
    frame.group = group;
    frame.value = checked;
    items.append(frame);

    using M = TemplateObject::CheckMark;
    const M mark = checked ? o.checkMark : o.uncheckMark;
    const QRectF r = box.rect.adjusted(box.rect.width() / 5, box.rect.height() / 5, -box.rect.width() / 5,
                                       -box.rect.height() / 5);
    QList<QLineF> lines;
    switch (mark) {
    case M::Cross:
    case M::LineCross: lines = {QLineF(r.topLeft(), r.bottomRight()), QLineF(r.bottomLeft(), r.topRight())}; break;
    case M::Check: {
        const QPointF corner(r.left() + r.width() / 3, r.bottom());
        lines = {QLineF(QPointF(r.left(), r.center().y()), corner), QLineF(corner, r.topRight())};
        break;
    }
    case M::Plus:
        lines = {QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()),
                 QLineF(r.left(), r.center().y(), r.right(), r.center().y())};
        break;
    case M::None: break;
    }
    FrameSpec pen;
    pen.color = o.font.color;
    pen.width = std::max(1.0, o.frame.width * 1.5);
    const QExplicitlySharedDataPointer<PageItemLook> look = sharedLook(pen, QColor());
    for (const QLineF &line : lines) {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        item.rect = QRectF(line.p1(), line.p2());
        item.look = look;
        item.group = group;
        items.append(std::move(item));
    }
}

// A cross-tab as a table of framed cells from the object's corner: the
// column heads, a line per row head with its sums, and the totals. It grows
// with its data; one whose row set or fields are missing stays a frame.
void Layout::emitCrossTab(const CompiledObject &compiled, const PageItem &box)
{
    QList<PageItem> &items = doc_.pages.last().items;
    const TemplateObject &o = *compiled.object;
    if (compiled.crossSlot < 0) {
        PageItem frame = box;
        frame.kind = PageItem::Kind::Rect;
        frame.setFrameSides(kFrameLeft | kFrameRight | kFrameTop | kFrameBottom);
        items.append(std::move(frame));
        return;
    }
    const CrossTabTable t = buildCrossTab(*c_.dataSlots()[size_t(compiled.crossSlot)], compiled.crossFields[0],
                                          compiled.crossFields[1], compiled.crossFields[2]);
    if (!t.skipped.isEmpty()) {
        note(QStringLiteral("Tabel silang %1 (baris %2): nilai bukan angka tidak dijumlahkan: %3")
                 .arg(o.name)
                 .arg(o.line)
                 .arg(t.skipped.join(QStringLiteral(", "))));
    }
    struct Cell {
        QString text;
        QVariant value;
    };
    const auto number = [](const Decimal &d) {
        QString text = d.format(Decimal::indonesian(), 2);
        if (text.endsWith(QLatin1String(",00")))
            text.chop(3);
        return Cell{text, QVariant::fromValue(d)};
    };
    const QString total = QStringLiteral("Total");
    QList<QList<Cell>> grid;
    QList<Cell> heads{{o.rowField, {}}};
    for (const QString &column : t.columnHeads)
        heads.append({column, {}});
    heads.append({total, {}});
    grid.append(heads);
    for (qsizetype r = 0; r < t.rowHeads.size(); ++r) {
        QList<Cell> line{{t.rowHeads[r], {}}};
        for (const Decimal &value : t.cells[size_t(r)])
            line.append(number(value));
        line.append(number(t.rowTotals[size_t(r)]));
        grid.append(line);
    }
    QList<Cell> totals{{total, {}}};
    for (const Decimal &value : t.columnTotals)
        totals.append(number(value));
    totals.append(number(t.total));
    grid.append(totals);

    const QFontMetricsF &fm = metrics(compiled.font);
    const double gap = 3, height = fm.height() + 2 * gap;
    std::vector<double> widths(size_t(heads.size()), 30);
    for (const QList<Cell> &line : grid) {
        for (qsizetype c = 0; c < line.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], fm.horizontalAdvance(line[c].text) + 2 * gap + 1);
    }
    // Columns wider than the page go on in slices, each under the row heads
    // again: the first slice here, the others on the pages that follow.
    const double right = left_ + contentWidth_;
    std::vector<std::pair<qsizetype, qsizetype>> slices; // [from, to) of the columns after the row heads
    for (qsizetype from = 1; from < heads.size();) {
        double x = box.rect.left() + widths[0] + widths[size_t(from)];
        qsizetype to = from + 1;
        for (; to < heads.size() && x + widths[size_t(to)] <= right + 0.01; ++to)
            x += widths[size_t(to)];
        slices.emplace_back(from, to);
        from = to;
    }
    FrameSpec cellFrame = o.frame;
    cellFrame.sides = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
    const QExplicitlySharedDataPointer<PageItemLook> cellLook = sharedLook(cellFrame, o.fill);
    const auto cellAt = [&](qsizetype r, qsizetype c, double x) {
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = QRectF(x, 0, widths[size_t(c)], height);
        item.text = grid[r][c].text;
        item.value = grid[r][c].value;
        item.font = compiled.font;
        item.hAlign = item.value.isValid() ? HAlign::Right : HAlign::Left;
        item.vAlign = VAlign::Center;
        item.wordWrap = false;
        item.gapX = item.gapY = float(gap);
        item.look = cellLook;
        return item;
    };
    // The cells of one slice, a line per row at the height of its top.
    const auto sliceLines = [&](std::pair<qsizetype, qsizetype> slice) {
        QList<QList<PageItem>> lines;
        for (qsizetype r = 0; r < grid.size(); ++r) {
            QList<PageItem> &cells = lines.emplaceBack();
            double x = box.rect.left();
            cells.append(cellAt(r, 0, x));
            x += widths[0];
            for (qsizetype c = slice.first; c < slice.second; x += widths[size_t(c)], ++c)
                cells.append(cellAt(r, c, x));
        }
        return lines;
    };
    // The rows that fit on this page; the rest continue under the head row.
    const QList<QList<PageItem>> lines = sliceLines(slices.front());
    double y = box.rect.top();
    qsizetype r = 0;
    for (; r < lines.size() && (r == 0 || y + height <= bottom_ + 0.01); ++r, y += height) {
        for (PageItem cell : lines[r]) {
            cell.rect.moveTop(y);
            items.append(std::move(cell));
        }
    }
    if (r < lines.size())
        crossTabRest_.push_back({lines.front(), lines.mid(r), height});
    for (size_t s = 1; s < slices.size(); ++s) {
        QList<QList<PageItem>> more = sliceLines(slices[s]);
        QList<PageItem> head = more.takeFirst();
        crossTabRest_.push_back({std::move(head), std::move(more), height});
    }
}

void Layout::continueCrossTabs()
{
    while (!crossTabRest_.empty()) {
        CrossTabRest rest = std::move(crossTabRest_.front());
        crossTabRest_.erase(crossTabRest_.begin());
        while (!rest.rows.isEmpty()) {
            contentOnPage_ = true;
            if (!nextColumn())
                newPage();
            QList<PageItem> &items = doc_.pages.last().items;
            double y = y_;
            for (PageItem cell : rest.head) {
                cell.rect.moveTop(y);
                items.append(std::move(cell));
            }
            y += rest.rowHeight;
            qsizetype r = 0;
            for (; r < rest.rows.size() && (r == 0 || y + rest.rowHeight <= bottom_ + 0.01); ++r, y += rest.rowHeight) {
                for (PageItem cell : rest.rows[r]) {
                    cell.rect.moveTop(y);
                    items.append(std::move(cell));
                }
            }
            rest.rows.remove(0, r);
            y_ = y;
            checkLimits();
        }
    }
}

// The bars as filled boxes and the code under them; a symbology the engine
// does not know, or a code it cannot encode, leaves a frame and a log entry.
void Layout::emitBarcode(const TemplateObject &o, const PageItem &box, const QString &code, int font)
{
    QList<PageItem> &items = doc_.pages.last().items;
    const double textHeight = o.showText ? std::min(box.rect.height() / 3, metrics(font).height() + 2) : 0;
    const QRectF barsRect = box.rect.adjusted(0, 0, 0, -textHeight);
    const BarcodeDrawing drawing = drawBarcode(o.barType, code, barsRect.size());
    if (!drawing.error.isEmpty()) {
        note(QStringLiteral("Kode batang %1 (baris %2): %3").arg(o.name).arg(o.line).arg(drawing.error));
        PageItem frame = box;
        frame.kind = PageItem::Kind::Rect;
        frame.setFrameSides(kFrameLeft | kFrameRight | kFrameTop | kFrameBottom);
        items.append(std::move(frame));
        return;
    }
    if (!drawing.warning.isEmpty())
        note(QStringLiteral("Kode batang %1 (baris %2): %3").arg(o.name).arg(o.line).arg(drawing.warning));
    if (box.frame().sides || box.fill().isValid()) {
        PageItem frame = box;
        frame.kind = PageItem::Kind::Rect;
        items.append(std::move(frame));
    }
    const int group = ++groups_;
    const QExplicitlySharedDataPointer<PageItemLook> black = sharedLook(FrameSpec(), Qt::black);
    for (const QRectF &bar : drawing.bars) {
        PageItem item;
        item.kind = PageItem::Kind::Rect;
        item.rect = bar.translated(barsRect.topLeft());
        item.look = black;
        item.group = group;
        items.append(std::move(item));
    }
    if (o.showText && !code.isEmpty()) {
        PageItem text;
        text.kind = PageItem::Kind::Text;
        text.rect = QRectF(box.rect.left(), barsRect.bottom(), box.rect.width(), textHeight);
        text.text = drawing.text.isEmpty() ? code : drawing.text;
        text.font = font;
        text.hAlign = HAlign::Center;
        text.wordWrap = false;
        items.append(std::move(text));
    }
}

} // namespace

ReportDocument layoutReport(const ReportTemplate &report, const ReportBindings &bindings, const LayoutOptions &options)
{
    LayoutOptions fixed = options;
    if (!fixed.now.isValid())
        fixed.now = QDateTime::currentDateTime();
    const CompiledReport compiled(report, bindings);
    if (!compiled.needsPageCount())
        return Layout(compiled, fixed, std::nullopt).run();
    // TotalPages# inside arithmetic: count the pages first, then lay out again.
    ReportDocument counted = Layout(compiled, fixed, std::nullopt).run();
    if (!counted.stopped.isEmpty())
        return counted;
    const int total = static_cast<int>(counted.pages.size());
    counted = {};
    return Layout(compiled, fixed, total).run();
}
