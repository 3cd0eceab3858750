#include "report/report_layout.h"

#include "report/compiled_report.h"
#include "report/display_format.h"
#include "report/report_fonts.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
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

class Layout : public ExpressionContext {
public:
    Layout(const CompiledReport &compiled, const QDateTime &now, std::optional<int> totalPages)
        : c_(compiled)
        , now_(now)
        , total_(totalPages)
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
    }

    ReportDocument run();

    QVariant field(int slot, int field) const override
    {
        return c_.dataSlots()[slot]->value(cursor_[slot], field);
    }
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
    void printBand(const TemplateBand *band, Placement placement = Placement::Flow,
                   const std::function<void()> &onPlaced = {}, int depth = 0);
    void runData(const DataRun &run);
    void closeGroups(const DataRun &run, qsizetype from);
    void accumulate(const TemplateBand *dataBand);
    void resetOwnedBy(const TemplateBand *band);
    std::vector<QString> texts(const CompiledBand &band);
    QString memoText(const CompiledObject &object);
    double stretchedHeight(const CompiledBand &band, const std::vector<QString> &texts);
    void emitBand(const CompiledBand &band, double y, double height, const std::vector<QString> &texts);
    const QFontMetricsF &metrics(int font);
    void note(const QString &text)
    {
        if (!doc_.log.contains(text) && doc_.log.size() < 500)
            doc_.log << text;
    }

    const CompiledReport &c_;
    QDateTime now_;
    std::optional<int> total_;
    ReportDocument doc_;
    std::vector<int> cursor_;
    std::vector<AggregateState> agg_;
    std::unordered_map<const TemplateBand *, std::vector<int>> aggByData_, aggByOwner_;
    std::vector<std::unique_ptr<QFontMetricsF>> metrics_;

    // The template page being laid out and the place on the current page.
    const TemplatePage *page_ = nullptr;
    const PagePlan *plan_ = nullptr;
    double pageHeight_ = 0, contentWidth_ = 0, left_ = 0, top_ = 0, bottom_ = 0;
    double y_ = 0;
    bool contentOnPage_ = false;
    int pageNo_ = 0;
    int line_ = 0, lineThrough_ = 0;
    std::vector<const TemplateBand *> reprint_; // headers repeated on every new page
};

QVariant Layout::aggregate(int index) const
{
    const AggregateState &s = agg_[index];
    switch (c_.aggregates()[index].kind) {
    case AggregateKind::Sum:
        return QVariant::fromValue(s.sum);
    case AggregateKind::Count:
        return QVariant(qlonglong(s.count));
    case AggregateKind::Avg:
        return QVariant::fromValue(s.count ? s.sum / Decimal(static_cast<long long>(s.count)) : Decimal());
    case AggregateKind::Min:
        return s.min;
    case AggregateKind::Max:
        return s.max;
    }
    return {};
}

QVariant Layout::system(SystemValue value) const
{
    switch (value) {
    case SystemValue::Page:
        return pageNo_;
    case SystemValue::TotalPages:
        return total_ ? QVariant(*total_) : QVariant(QString(kTotalPagesMark));
    case SystemValue::Date:
        return now_.date();
    case SystemValue::Time:
        return now_.time();
    case SystemValue::Line:
        return line_;
    case SystemValue::LineThrough:
        return lineThrough_;
    }
    return {};
}

ReportDocument Layout::run()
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
        const double footer = plan_->pageFooter && plan_->pageFooter->visible ? plan_->pageFooter->height : 0;
        bottom_ = bottomMargin - footer > top_ + 1 ? bottomMargin - footer : bottomMargin;

        beginPage(true);
        for (const DataRun &run : plan_->runs)
            runData(run);
        printBand(plan_->reportSummary);
        finishPage(p == pages.size() - 1);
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

void Layout::beginPage(bool firstOfTemplate)
{
    ReportPage page;
    page.sizeMm = page_->paperMm;
    doc_.pages.append(std::move(page));
    ++pageNo_;
    y_ = top_;
    contentOnPage_ = false;

    const bool title = firstOfTemplate && plan_->reportTitle;
    if (title && page_->titleBeforeHeader)
        printBand(plan_->reportTitle);
    const TemplateBand *header = plan_->pageHeader;
    if (header && (pageNo_ > 1 || header->printOnFirstPage))
        printBand(header, Placement::Fixed);
    if (title && !page_->titleBeforeHeader)
        printBand(plan_->reportTitle);
    printBand(plan_->columnHeader, Placement::Fixed);
    for (const TemplateBand *band : reprint_)
        printBand(band, Placement::Fixed);
}

void Layout::finishPage(bool last)
{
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
}

void Layout::newPage()
{
    finishPage(false);
    beginPage(false);
}

void Layout::printBand(const TemplateBand *band, Placement placement, const std::function<void()> &onPlaced,
                       int depth)
{
    if (!band)
        return;
    if (!band->visible) {
        if (onPlaced)
            onPlaced();
        return;
    }
    const CompiledBand &compiled = *c_.band(band);
    std::vector<QString> bandTexts;
    double height = band->height;
    if (compiled.stretches) {
        bandTexts = texts(compiled);
        height = stretchedHeight(compiled, bandTexts);
    }
    if (placement == Placement::Flow && contentOnPage_
        && (band->startNewPage || y_ + height > bottom_ + 0.01))
        newPage();
    if (onPlaced)
        onPlaced();
    if (!compiled.stretches || compiled.hasAggregates)
        bandTexts = texts(compiled);
    emitBand(compiled, y_, height, bandTexts);
    y_ += height;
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
    const int rows = slot >= 0 ? c_.dataSlots()[size_t(slot)]->rowCount() : run.data->rowCount;
    if (rows <= 0)
        return;
    const auto setRow = [&](int row) {
        if (slot >= 0)
            cursor_[size_t(slot)] = row;
    };

    setRow(0);
    int line = 0;
    line_ = line;
    printBand(run.header);
    if (run.header && run.header->reprintOnNewPage)
        reprint_.push_back(run.header);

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
            line = 0;
            line_ = line;
            printBand(run.groupHeaders[g]);
            if (run.groupHeaders[g]->reprintOnNewPage)
                reprint_.push_back(run.groupHeaders[g]);
        }
        current = values;

        line_ = ++line;
        ++lineThrough_;
        printBand(run.data, Placement::Flow, [&] { accumulate(run.data); });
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
        std::erase(reprint_, run.header);
}

// Prints the group footers from the innermost group out to level `from`.
void Layout::closeGroups(const DataRun &run, qsizetype from)
{
    for (qsizetype g = run.groupHeaders.size() - 1; g >= from; --g) {
        std::erase(reprint_, run.groupHeaders[g]);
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
            note(QStringLiteral("Nilai agregat di band %1 gagal dihitung").arg(slot.owner ? slot.owner->name : QString()));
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

std::vector<QString> Layout::texts(const CompiledBand &band)
{
    std::vector<QString> result;
    result.reserve(band.objects.size());
    for (const CompiledObject &object : band.objects)
        result.push_back(object.dynamic ? memoText(object) : object.fixedText);
    return result;
}

QString Layout::memoText(const CompiledObject &object)
{
    QString text;
    for (const MemoSegment &segment : object.segments) {
        if (!segment.expression) {
            text += segment.literal;
            continue;
        }
        try {
            text += formatValue(evaluate(*segment.expression, *this), object.object->format,
                                object.object->hideZeros);
        } catch (const std::exception &) {
            note(QStringLiteral("Ekspresi di %1 gagal dihitung dan dicetak kosong").arg(object.object->name));
        }
    }
    return text;
}

const QFontMetricsF &Layout::metrics(int font)
{
    // Measured at 96 dpi, the unit of page coordinates.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(96 / 0.0254));
        image.setDotsPerMeterY(qRound(96 / 0.0254));
        return image;
    }();
    if (metrics_.size() < size_t(doc_.fonts.size()))
        metrics_.resize(size_t(doc_.fonts.size()));
    auto &slot = metrics_[size_t(font)];
    if (!slot) {
        const FontSpec &spec = doc_.fonts[font];
        slot = std::make_unique<QFontMetricsF>(makeFont(spec, spec.pointSize), &device);
    }
    return *slot;
}

double Layout::stretchedHeight(const CompiledBand &band, const std::vector<QString> &texts)
{
    double height = band.band->height;
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const TemplateObject &o = *band.objects[i].object;
        if (!o.stretches || o.kind != TemplateObject::Kind::Memo || texts[i].isEmpty())
            continue;
        const double width = std::max(1.0, o.rect.width() - 2 * o.gapX);
        const int flags = o.wordWrap ? Qt::TextWordWrap : 0;
        const QRectF needed = metrics(band.objects[i].font).boundingRect(QRectF(0, 0, width, 1e6), flags, texts[i]);
        height = std::max(height, o.rect.top() + needed.height() + 2 * o.gapY);
    }
    // A band never grows past one page.
    return std::min(height, std::max(band.band->height, bottom_ - top_));
}

void Layout::emitBand(const CompiledBand &band, double y, double height, const std::vector<QString> &texts)
{
    ReportPage &page = doc_.pages.last();
    const double x0 = left_ + band.band->left;
    if (band.band->fill.isValid() || band.band->frame.sides) {
        PageItem item;
        item.kind = PageItem::Kind::Rect;
        item.rect = QRectF(x0, y, contentWidth_ - band.band->left, height);
        item.fill = band.band->fill;
        item.frame = band.band->frame;
        page.items.append(std::move(item));
    }
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const CompiledObject &compiled = band.objects[i];
        const TemplateObject &o = *compiled.object;
        PageItem item;
        item.rect = o.rect.translated(x0, y);
        if (band.stretches && o.stretches)
            item.rect.setHeight(std::max(o.rect.height(), height - o.rect.top()));
        item.frame = o.frame;
        item.fill = o.fill;
        switch (o.kind) {
        case TemplateObject::Kind::Memo:
            if (texts[i].isEmpty() && !o.fill.isValid() && !o.frame.sides)
                continue;
            item.kind = PageItem::Kind::Text;
            item.text = texts[i];
            item.font = compiled.font;
            item.hAlign = o.hAlign;
            item.vAlign = o.vAlign;
            item.wordWrap = o.wordWrap;
            item.gapX = float(o.gapX);
            item.gapY = float(o.gapY);
            break;
        case TemplateObject::Kind::Line:
            item.kind = PageItem::Kind::Line;
            break;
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
            case TemplateObject::Shape::Diagonal2:
                item.kind = PageItem::Kind::Line;
                break;
            }
            item.frame.sides = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
            break;
        case TemplateObject::Kind::Picture:
            item.kind = PageItem::Kind::Picture;
            item.image = compiled.image;
            break;
        case TemplateObject::Kind::Frame:
            item.kind = PageItem::Kind::Rect;
            item.frame.sides = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
            break;
        }
        page.items.append(std::move(item));
    }
}

} // namespace

ReportDocument layoutReport(const ReportTemplate &report, const ReportBindings &bindings, const LayoutOptions &options)
{
    const QDateTime now = options.now.isValid() ? options.now : QDateTime::currentDateTime();
    const CompiledReport compiled(report, bindings);
    if (!compiled.needsPageCount())
        return Layout(compiled, now, std::nullopt).run();
    // TotalPages# inside arithmetic: count the pages first, then lay out again.
    const int total = static_cast<int>(Layout(compiled, now, std::nullopt).run().pages.size());
    return Layout(compiled, now, total).run();
}
