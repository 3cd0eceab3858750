// The dot-matrix text of a report page: the page's bands and values laid
// out again on a grid of character cells of its own, 10 or 17.14 to the
// inch across and a text line for every 17 page pixels down. The rules it
// keeps:
//
// - A print goes at pica, 10 characters to the inch, 6 lines to the inch,
//   where every page of it lays out at pica with each text on the lines of
//   its band: nothing moved to an added line, no label broken onto more
//   lines than it has. Else the whole print goes condensed, 17.14 to the
//   inch, 8 lines to the inch: the small fonts of lists and books (7 to 9
//   points) set long names and districts in columns that hold them at that
//   pitch and not at pica, and their rows at a spacing near the PDF's. A
//   line holds the columns the paper's width gives at the print's pitch; a
//   sheet holds the lines its height gives at the print's spacing.
// - The printer's codes (src/report/report_output.cpp writes them, alike in
//   the ESC/P and IBM Proprinter sets): a condensed print starts with SI
//   (condensed) and ESC 0 (lines 1/8 inch apart) and ends with ESC 2 (1/6
//   inch again) and DC2 (pica again); a pica print carries none. The text
//   the preview and the tests read holds no code.
// - Each band becomes rows of the grid: as many as its height holds, at
//   least one for a band with text, more where its texts need them. Bands
//   follow one another line after line; bands side by side (page columns,
//   rows printed across) share their lines.
// - Each text object gets its columns once, from its box, less a column
//   where its box would touch the box of a neighbour on its rows, so at
//   least one blank stays between them. The blanks beside its box that no
//   other object of the band claims it may run on into, on the side its
//   alignment opens (right of a left-aligned text, left of a right-aligned
//   one, both of a centred one).
// - A value (an amount, a number, a date in digits or in words, an NPWPD,
//   an "Rp." amount) is never cut or wrapped. Where its columns are too
//   narrow for the widest value its object prints on the page, it takes
//   room from its line: where the line's texts, each at that width (a
//   label at its own) with a blank between, fit across the paper, each
//   gets columns of its width and the texts move over as little as they
//   can, both ways, keeping their order and alignment; every row of the
//   band gets the same columns, so amounts line up down the page, and the
//   texts of other bands in its box (headings, totals) take the columns of
//   the first band that made room there, its rows, where their words fit
//   them, else move as its edge moved. Where the line holds them, those
//   rows' amount columns are as wide as the widest value of another band in
//   their box (a total), and a band whose values are too wide for their
//   columns takes the rows' columns where those hold each of them, so its
//   amounts end in the column theirs end in; its label keeps a blank before
//   them, starting further left into blanks or wrapping at its blanks, else
//   the band plans its line as above. A column gives up no
//   more than the line needs: as far as the line has room, column by
//   column, the smallest widening first, it keeps the widest word of the
//   texts over it in its box (a heading then wraps at its blanks), then
//   their widest line (the heading stays whole on its line), both within
//   its box, then its own columns. Where the line's texts do
//   not fit, the value runs on into the blanks its alignment opens, else
//   (but an amount aligned right, whose column's figures line up) shifts
//   over the other way into blanks that hold it, else takes the line below
//   in its own columns. A value inside a wrapped text stays whole on one
//   of its lines.
// - A label wider than its box holds what the page shows of it
//   (report/page_text_shown.h): the page clips it to its box, the lines its
//   height holds and the words its width holds, and the small print prints
//   no more lines of it than the PDF does. A label the page shows on one
//   line takes on as many more of its words as its columns hold: the page's
//   face is wider than a cell, so a name prints as far as its columns allow.
// - A label too wide for its columns wraps at blanks only; a word wider
//   than its column is cut at the column, never carried into the next text.
// - No text touches another: a blank or the line's end on each side. A
//   text that finds its place taken goes to the first free line below.
// - A sheet holds the whole lines of its paper less its margins; bands go
//   onto sheets by lines, a band split only where it is taller than a sheet.
//   A further sheet of a page repeats the headings a new page would. The
//   page footer stands at the foot of the last sheet of its page, with at
//   least one band of the page's own above it, never alone.
// - So the paper a small print takes stays close to its pages in the PDF:
//   no more than about 1.5 times the sheets those pages would fill.
#include "report/dot_matrix_text.h"

#include "report/page_text_shown.h"
#include "report/report_memory.h"
#include "report/value_text.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr double kLineHeight = 17;
constexpr qsizetype kMaxLogEntries = 500; // as the layout's own log

// `shown`, one line of `text` the page's box cut, with as many more of the
// text's words on either side as `columns` hold.
QString widenedToColumns(const QString &shown, const QString &text, int columns)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList seen = shown.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (seen.isEmpty() || text.contains(QLatin1Char('\n')))
        return shown;
    for (qsizetype at = 0; at + seen.size() <= words.size(); ++at) {
        if (words.mid(at, seen.size()) != seen)
            continue;
        qsizetype from = at, to = at + seen.size(), size = seen.join(QLatin1Char(' ')).size();
        while (to < words.size() && size + 1 + words[to].size() <= columns)
            size += 1 + words[to++].size();
        while (from > 0 && size + 1 + words[from - 1].size() <= columns)
            size += 1 + words[--from].size();
        return words.mid(from, to - from).join(QLatin1Char(' '));
    }
    return shown;
}

int linesOf(double pixels)
{
    return std::max(0, int(std::lround(pixels / kLineHeight)));
}

// A text object of a band on the grid.
struct Cell {
    const PageItem *item;
    int row, rows;     // its first row in the band and the rows of its box
    int box, boxEnd;   // the columns of its box: [box, boxEnd)
    int from, to;      // its own columns: the box less a blank from its neighbours
    QStringList lines; // its paragraphs
};

// A band (or the texts of one line outside any band) laid out on rows of
// its own.
struct Block {
    int number = 0; // PageItem::band; 0 for texts without a listed band
    double top = 1e300, bottom = -1e300;
    bool atFoot = false;
    int left = INT_MAX, right = INT_MIN; // the columns of its texts
    std::vector<const PageItem *> texts;
};

// The text an object prints: as it was before the layout broke it to its box.
const QString &printedText(const PageItem &item)
{
    return item.unbrokenText().isEmpty() ? item.text : item.unbrokenText();
}

QRectF innerOf(const PageItem &item)
{
    return item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
}

// The columns [first, second) of an item's box: from its edges, so that
// boxes side by side on the page meet on the grid and never overlap by
// rounding.
std::pair<int, int> boxColumns(const PageItem &item, double charWidth)
{
    const QRectF inner = innerOf(item);
    const int box = std::max(0, int(std::lround(inner.left() / charWidth)));
    return {box, std::max(box + 1, int(std::lround(inner.right() / charWidth)))};
}

// The widest line and the widest word of a text, in one pass.
struct Pieces {
    int line = 0, word = 0;
};
Pieces widestPieces(QStringView text)
{
    Pieces widest;
    int line = 0, word = 0; // the line and the word so far, the line from its first character not blank
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            line = word = 0;
        } else if (c.isSpace()) {
            word = 0;
            line += line > 0;
        } else {
            widest.line = std::max(widest.line, ++line);
            widest.word = std::max(widest.word, ++word);
        }
    }
    return widest;
}

int widestWord(QStringView text)
{
    return widestPieces(text).word;
}

// The widest line each object prints on a page, so that every row of a
// band makes the same room for it and its amounts line up down the page.
class WidestTexts {
public:
    WidestTexts(const ReportPage &page, double charWidth)
        : page_(page)
        , charWidth_(charWidth)
    {
    }

    int of(int source)
    {
        if (widest_.empty()) {
            for (const PageItem &item : page_.items) {
                if (item.kind != PageItem::Kind::Text || item.source < 0)
                    continue;
                int &widest = widest_[item.source];
                widest = std::max(widest, widestPieces(printedText(item)).line);
            }
        }
        const auto known = widest_.find(source);
        return known == widest_.end() ? 0 : known->second;
    }

    // The widest line, the widest word and the widest value, as the page
    // shows them, of the texts of other objects in the same box as `item`,
    // whose columns are `box`: the heading over a column, its totals.
    struct Over {
        int line = 0, word = 0, value = 0;
    };
    Over over(const PageItem &item, std::pair<int, int> box)
    {
        if (inBox_.empty()) {
            for (const PageItem &other : page_.items) {
                if (other.kind != PageItem::Kind::Text)
                    continue;
                InBox &in = inBox_[keyOf(boxColumns(other, charWidth_))];
                const Owner owner = ownerOf(other);
                const Pieces pieces = widestPieces(other.text);
                in.line.add(owner, pieces.line);
                in.word.add(owner, pieces.word);
                if (!other.text.contains(QLatin1Char('\n')) && isValueText(QStringView(other.text).trimmed()))
                    in.value.add(owner, pieces.line);
            }
        }
        const auto found = inBox_.find(keyOf(box));
        if (found == inBox_.end())
            return {};
        const Owner owner = ownerOf(item);
        const InBox &in = found->second;
        return {in.line.besides(owner), in.word.besides(owner), in.value.besides(owner)};
    }

    // The columns a line's texts got, by their columns and the widths they
    // may take: the rows of a band mostly ask the same.
    struct Plan {
        std::vector<int> widths, starts; // no starts: the line keeps its columns
    };
    std::map<std::vector<int>, Plan> plans;
    // The columns of the boxes of the first line that made room, by the box:
    // the texts of other bands in the same box (headings, totals) follow them.
    struct Moved {
        int from, to;           // the columns now
        int fromShift, toShift; // how far each edge moved
    };
    std::map<std::pair<int, int>, Moved> moved;

private:
    // The object a text comes from, else the band that printed it.
    using Owner = std::pair<int, int>;
    static Owner ownerOf(const PageItem &item)
    {
        return item.source >= 0 ? Owner{item.source, 0} : Owner{-1, item.band};
    }
    // The two objects with the widest texts in a box by one measure.
    class TopTwo {
    public:
        void add(const Owner &owner, int width)
        {
            if (owner == first_.owner) {
                first_.width = std::max(first_.width, width);
                return;
            }
            if (owner == second_.owner)
                width = std::max(second_.width, width);
            if (width > first_.width)
                second_ = std::exchange(first_, {owner, width});
            else if (owner == second_.owner || width > second_.width)
                second_ = {owner, width};
        }
        // the widest of the objects other than `owner`
        int besides(const Owner &owner) const { return owner == first_.owner ? second_.width : first_.width; }

    private:
        struct Widest {
            Owner owner{INT_MIN, 0};
            int width = 0;
        };
        Widest first_, second_;
    };
    struct InBox {
        TopTwo line, word, value;
    };
    static qint64 keyOf(std::pair<int, int> box) { return qint64(box.first) << 32 | quint32(box.second); }

    const ReportPage &page_;
    double charWidth_;
    std::unordered_map<int, int> widest_;
    std::unordered_map<qint64, InBox> inBox_;
};

class BlockGrid {
public:
    BlockGrid(const Block &block, double charWidth, int columns, int pageNo, DotMatrixLog &log, TextShownOnPage &shown,
              WidestTexts &widest)
        : block_(block)
        , charWidth_(charWidth)
        , columns_(columns)
        , pageNo_(pageNo)
        , log_(log)
        , shown_(shown)
        , widest_(widest)
    {
    }

    QList<QString> run()
    {
        cells_ = cellsOf();
        if (!standUnderMovedColumns(cells_) && !makeRoomForValues(cells_))
            followMovedColumns(cells_);
        const std::vector<Cell> &cells = cells_;
        const int height = linesOf(block_.bottom - block_.top);
        int rows = block_.texts.empty() ? height : std::max(1, height);
        grid_.resize(rows);
        // Texts that fit their columns first, then values wider than
        // theirs, then labels wider than theirs.
        std::vector<const Cell *> fitting, wideValues, wideLabels;
        for (const Cell &c : cells) {
            const int width = c.to - c.from;
            const bool fits = std::all_of(c.lines.begin(), c.lines.end(),
                                          [&](const QString &l) { return l.size() <= width; });
            if (fits)
                fitting.push_back(&c);
            else if (c.lines.size() == 1 && isValueText(c.lines.first()))
                wideValues.push_back(&c);
            else
                wideLabels.push_back(&c);
        }
        placed_.assign(cells.size(), false);
        bandRight_ = 0;
        for (const Cell &c : cells)
            bandRight_ = std::max(bandRight_, c.boxEnd);
        for (const Cell *c : fitting)
            placeFitting(*c);
        for (const Cell *c : wideValues)
            placeWideValue(*c);
        // right to left, so that a label running on leaves the labels on
        // its right where they stand
        std::stable_sort(wideLabels.begin(), wideLabels.end(),
                         [](const Cell *x, const Cell *y) { return x->box > y->box; });
        for (const Cell *c : wideLabels)
            placeWideLabel(*c);
        // A band the layout stretched to the lines it broke a text into
        // takes only the lines that text takes here.
        const bool rebroken = std::any_of(block_.texts.begin(), block_.texts.end(),
                                          [](const PageItem *t) { return !t->unbrokenText().isEmpty(); });
        while (grid_.size() > (rebroken ? 1 : rows) && grid_.last().trimmed().isEmpty())
            grid_.removeLast();
        return grid_;
    }

private:
    std::vector<Cell> cellsOf() const
    {
        std::vector<Cell> cells;
        for (const PageItem *item : block_.texts) {
            const QRectF inner = innerOf(*item);
            Cell c{item, 0, 1, 0, 0, 0, 0, {}};
            c.row = std::max(0, linesOf(inner.top() - block_.top));
            c.rows = std::max(1, linesOf(inner.height()));
            std::tie(c.box, c.boxEnd) = boxColumns(*item, charWidth_);
            c.from = c.box;
            c.to = c.boxEnd;
            // a text the layout broke to its box's width breaks again here
            for (const QString &line : printedText(*item).trimmed().split(QLatin1Char('\n')))
                c.lines << line.trimmed();
            // a label wider than its box prints what the page shows of it
            if (longest(c) > c.boxEnd - c.box) {
                const QString shown = shown_(*item);
                if (shown != item->text) {
                    c.lines.clear();
                    for (const QString &line : shown.trimmed().split(QLatin1Char('\n')))
                        c.lines << line.trimmed();
                    if (c.lines.size() == 1)
                        c.lines[0] = widenedToColumns(c.lines[0], item->text, c.boxEnd - c.box);
                }
            }
            cells.push_back(std::move(c));
        }
        std::sort(cells.begin(), cells.end(),
                  [](const Cell &a, const Cell &b) { return a.row != b.row ? a.row < b.row : a.box < b.box; });
        keepApart(cells);
        return cells;
    }

    static int longest(const Cell &c)
    {
        qsizetype size = 0;
        for (const QString &line : c.lines)
            size = std::max(size, line.size());
        return int(size);
    }

    static bool rowsMeet(const Cell &a, const Cell &b) { return a.row < b.row + b.rows && b.row < a.row + a.rows; }

    // Each object's own columns: boxes side by side on the same rows give
    // up a column so that a blank stays between them.
    void keepApart(std::vector<Cell> &cells) const
    {
        for (Cell &a : cells) {
            for (Cell &b : cells) {
                if (&a == &b || !rowsMeet(a, b) || b.box < a.box)
                    continue;
                // boxes one over the other (more than half of the narrower
                // shared) are not neighbours: their texts keep apart by lines
                const int shared = std::min(a.boxEnd, b.boxEnd) - b.box;
                if (b.box == a.box || shared * 2 > std::min(a.boxEnd - a.box, b.boxEnd - b.box))
                    continue;
                // boxes that overlap keep their columns: the later text
                // moves to a free line
                if (a.to == b.from) {
                    // the blank comes from the box whose text leaves a
                    // column spare, else from the one whose text keeps away
                    // from the edge, else from the wider one
                    const bool aSpare = longest(a) < a.to - a.from, bSpare = longest(b) < b.to - b.from;
                    const bool aAway = a.item->hAlign != HAlign::Right, bAway = b.item->hAlign != HAlign::Left;
                    const bool fromA = aSpare != bSpare ? aSpare
                                       : aAway != bAway ? aAway
                                                        : a.to - a.from > b.to - b.from;
                    if (fromA && a.to - a.from > 1)
                        --a.to;
                    else if (b.to - b.from > 1)
                        ++b.from;
                }
            }
        }
    }

    static bool isValueCell(const Cell &c) { return c.lines.size() == 1 && isValueText(c.lines.first()); }

    // Boxes side by side on shared rows: `a` left of `b`, not one over the
    // other.
    static bool sideBySide(const Cell &a, const Cell &b)
    {
        if (!rowsMeet(a, b) || b.box <= a.box)
            return false;
        const int shared = std::min(a.boxEnd, b.boxEnd) - b.box;
        return shared * 2 <= std::min(a.boxEnd - a.box, b.boxEnd - b.box);
    }

    // A value wider than its columns takes room from its line: where the
    // texts of the line, each as wide as the widest its object prints on
    // the page (else as its own text) and a blank between, fit across the
    // paper, each gets columns that wide and moves over as little as the
    // others' room allows. A column gives up only the room the line needs:
    // while the line has room, it keeps the width of the texts over it in
    // other bands (its heading, its total) within its box, then its own
    // columns. Every row of a band gets the same columns, so their amounts
    // still line up; where even its own texts do not fit, the line keeps
    // its columns.
    bool makeRoomForValues(std::vector<Cell> &cells)
    {
        // the widest first: telling a value from a label takes longer
        std::vector<int> widest(cells.size());
        std::vector<bool> wideValue(cells.size());
        bool any = false;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell &c = cells[i];
            widest[i] = std::max(longest(c), c.item->source >= 0 ? widest_.of(c.item->source) : 0);
            wideValue[i] = widest[i] > c.to - c.from && isValueCell(c);
            any = any || wideValue[i];
        }
        if (!any)
            return false;
        std::vector<int> page(cells.size()), own(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell &c = cells[i];
            const int columns = c.to - c.from;
            if (wideValue[i] || (c.lines.size() == 1 && widest[i] <= columns)) {
                own[i] = longest(c);
                page[i] = widest[i];
            } else {
                // a label wider than its columns wraps in them
                page[i] = columns;
                own[i] = c.lines.size() == 1 ? std::min(longest(c), columns) : columns;
            }
        }
        const WidestTexts::Plan &plan = planFor(cells, page, own);
        for (size_t i = 0; i < plan.starts.size(); ++i) {
            Cell &c = cells[i];
            const int width = plan.widths[i], shift = plan.starts[i] - c.from, wasWide = c.to - c.from;
            const std::pair<int, int> box{c.box, c.boxEnd};
            c.box += shift;
            c.boxEnd = std::max(c.boxEnd + shift, plan.starts[i] + width);
            c.from = plan.starts[i];
            c.to = plan.starts[i] + width;
            // the first band to plan a box (its rows) leads the others, in the
            // boxes it left where they were too
            widest_.moved.try_emplace(box, WidestTexts::Moved{c.from, c.to, shift, shift + width - wasWide});
        }
        return !plan.starts.empty();
    }

    // The columns of a line's texts, planned once for the like rows of a
    // page: each as wide as the widest it prints on the page (`page`), then
    // wider while the line holds it; where the line does not hold the
    // first, each as its own text (`own`).
    const WidestTexts::Plan &planFor(const std::vector<Cell> &cells, const std::vector<int> &page,
                                     const std::vector<int> &own) const
    {
        // the texts over a column come with its object and its box
        const WidestTexts::Plan &plan = cached(cells, page, true, [&] { return widened(cells, page); });
        if (!plan.starts.empty())
            return plan;
        return cached(cells, own, false, [&] { return WidestTexts::Plan{own, planStarts(cells, own)}; });
    }

    // The plan of a line's texts by their columns, their objects where
    // `byObject`, and `widths`: made by `make` where the page has none yet.
    template <typename Make>
    const WidestTexts::Plan &cached(const std::vector<Cell> &cells, const std::vector<int> &widths, bool byObject,
                                    const Make &make) const
    {
        std::vector<int> key;
        key.reserve(cells.size() * 9 + 1);
        key.push_back(byObject);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell &c = cells[i];
            key.insert(key.end(), {c.box, c.boxEnd, c.from, c.to, c.row, c.rows, int(c.item->hAlign), widths[i]});
            if (byObject)
                key.push_back(c.item->source >= 0 ? c.item->source : -1 - c.item->band);
        }
        const auto known = widest_.plans.find(key);
        if (known != widest_.plans.end())
            return known->second;
        return widest_.plans[std::move(key)] = make();
    }

    // Columns `page` wide where the line holds them, then wider, column by
    // column, the smallest step first, while it still does: to the widest
    // word of the texts over it in its box (a heading wraps at its blanks);
    // all at once, to the widest value of other bands in its box (a total
    // then stands under its amounts); to their widest line, within its box,
    // then to its own columns. No starts where the line does not hold the
    // first.
    WidestTexts::Plan widened(const std::vector<Cell> &cells, const std::vector<int> &page) const
    {
        WidestTexts::Plan plan{page, planStarts(cells, page)};
        if (plan.starts.empty())
            return plan;
        const size_t n = cells.size();
        std::vector<int> word(n), totals(n), line(n), kept(n);
        for (size_t i = 0; i < n; ++i) {
            const Cell &c = cells[i];
            const WidestTexts::Over over = widest_.over(*c.item, {c.box, c.boxEnd});
            const int box = c.boxEnd - c.box;
            word[i] = std::max(page[i], std::min(over.word, box));
            totals[i] = isValueCell(c) ? std::max(word[i], over.value) : word[i];
            line[i] = std::max(word[i], std::min(over.line, box));
            kept[i] = std::max(line[i], c.to - c.from);
        }
        widen(cells, plan, word);
        if (totals != word) {
            std::vector<int> wanted(n);
            for (size_t i = 0; i < n; ++i)
                wanted[i] = std::max(plan.widths[i], totals[i]);
            std::vector<int> starts = planStarts(cells, wanted);
            if (!starts.empty())
                plan = {std::move(wanted), std::move(starts)};
        }
        for (const std::vector<int> *wanted : {&line, &kept})
            widen(cells, plan, *wanted);
        return plan;
    }

    // Widens the plan's columns towards `wanted` one at a time, the
    // smallest step first, each where the line still holds it.
    void widen(const std::vector<Cell> &cells, WidestTexts::Plan &plan, const std::vector<int> &wanted) const
    {
        std::vector<size_t> order;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (wanted[i] > plan.widths[i])
                order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return wanted[a] - plan.widths[a] < wanted[b] - plan.widths[b]; });
        for (const size_t i : order) {
            std::vector<int> tried = plan.widths;
            tried[i] = wanted[i];
            std::vector<int> starts = planStarts(cells, tried);
            if (starts.empty())
                continue;
            plan.widths = std::move(tried);
            plan.starts = std::move(starts);
        }
    }

    // A band whose values are too wide for their columns (a total under the
    // rows' amounts) takes the columns the rows made room in where those
    // hold each of them, so its amounts line up with theirs: its other texts
    // keep a blank from them, where their widest word still fits. False,
    // leaving the columns as they were, where that does not hold.
    bool standUnderMovedColumns(std::vector<Cell> &cells) const
    {
        if (widest_.moved.empty())
            return false;
        bool any = false, ownBox = false;
        for (const Cell &c : cells) {
            const auto found = widest_.moved.find({c.box, c.boxEnd});
            ownBox = ownBox || found == widest_.moved.end();
            const int widest = std::max(longest(c), c.item->source >= 0 ? widest_.of(c.item->source) : 0);
            if (widest <= c.to - c.from || !isValueCell(c))
                continue;
            if (found == widest_.moved.end() || found->second.to - found->second.from < widest)
                return false;
            any = true;
        }
        // a band all of whose boxes moved is one of the rows: its plan leads
        if (!any || !ownBox)
            return false;
        std::vector<Cell> followed = cells;
        followMovedColumns(followed);
        std::vector<bool> moved(cells.size());
        for (size_t i = 0; i < cells.size(); ++i)
            moved[i] = widest_.moved.count({cells[i].box, cells[i].boxEnd}) > 0;
        for (size_t i = 0; i < followed.size(); ++i) {
            if (!moved[i] && !keepsClearOfMoved(followed, moved, followed[i]))
                return false;
        }
        cells = std::move(followed);
        return true;
    }

    // A text of the band's own box keeps a blank from the texts that took
    // moved columns on its rows: it gives up the columns they took, and
    // where its lines then no longer fit, starts as far to its left as the
    // blanks there allow. False where its widest word no longer fits.
    static bool keepsClearOfMoved(const std::vector<Cell> &cells, const std::vector<bool> &moved, Cell &a)
    {
        for (size_t j = 0; j < cells.size(); ++j) {
            const Cell &b = cells[j];
            if (!moved[j] || &a == &b || !rowsMeet(a, b) || b.to <= a.from - 1 || b.from >= a.to + 1)
                continue;
            if (b.from > a.from)
                a.to = std::min(a.to, b.from - 1);
            else
                a.from = std::max(a.from, b.to + 1);
        }
        if (a.item->hAlign == HAlign::Left && longest(a) > a.to - a.from) {
            int leftmost = 0; // the first column a blank from the texts on its left
            for (const Cell &b : cells) {
                if (&a != &b && rowsMeet(a, b) && b.to < a.from)
                    leftmost = std::max(leftmost, b.to + 1);
            }
            a.from = std::max(leftmost, a.to - longest(a));
        }
        int word = 0;
        for (const QString &l : a.lines)
            word = std::max(word, widestWord(l));
        return a.to - a.from >= std::max(1, word);
    }

    // A text in a box whose columns a line of the page moved takes the
    // moved columns where its words fit them (wrapping there at blanks),
    // else moves as far as the edge its alignment keeps: a heading stays
    // over its amounts, a total under them.
    void followMovedColumns(std::vector<Cell> &cells) const
    {
        if (widest_.moved.empty())
            return;
        for (Cell &c : cells) {
            const auto found = widest_.moved.find({c.box, c.boxEnd});
            if (found == widest_.moved.end())
                continue;
            const auto &moved = found->second;
            int shift = c.item->hAlign == HAlign::Right    ? moved.toShift
                        : c.item->hAlign == HAlign::Center ? (moved.fromShift + moved.toShift) / 2
                                                           : moved.fromShift;
            // a heading whose words fit the columns wraps in them
            if (c.lines.size() == 1 && widestWord(c.lines.first()) <= moved.to - moved.from) {
                shift = moved.from - c.from;
                c.to = moved.to - shift; // shifted below
            }
            c.box += shift;
            c.boxEnd += shift;
            c.from += shift;
            c.to += shift;
        }
    }

    // Where each text starts in columns `widths` wide, a blank from its
    // neighbours on its rows: half way between pushing its neighbours
    // right of where their alignment puts them and pushing them left, so
    // the moves spread both ways. Empty where the line does not hold them.
    std::vector<int> planStarts(const std::vector<Cell> &cells, const std::vector<int> &widths) const
    {
        const size_t n = cells.size();
        std::vector<size_t> order(n);
        for (size_t i = 0; i < n; ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cells[a].box < cells[b].box; });
        std::vector<int> wanted(n);
        for (size_t i = 0; i < n; ++i) {
            const Cell &c = cells[i];
            const int start = alignedIn(c, c.from, c.to, widths[i]);
            wanted[i] = std::clamp(start, 0, std::max(0, columns_ - widths[i]));
        }
        // each pushed one way, then back where that ran off the paper
        const auto pushRight = [&](std::vector<int> &at) {
            for (size_t x = 0; x < n; ++x) {
                const size_t b = order[x];
                at[b] = std::max(at[b], 0);
                for (size_t y = 0; y < x; ++y) {
                    const size_t a = order[y];
                    if (sideBySide(cells[a], cells[b]))
                        at[b] = std::max(at[b], at[a] + widths[a] + 1);
                }
            }
        };
        const auto pushLeft = [&](std::vector<int> &at) {
            for (size_t x = n; x-- > 0;) {
                const size_t a = order[x];
                at[a] = std::min(at[a], columns_ - widths[a]);
                for (size_t y = x + 1; y < n; ++y) {
                    const size_t b = order[y];
                    if (sideBySide(cells[a], cells[b]))
                        at[a] = std::min(at[a], at[b] - widths[a] - 1);
                }
            }
        };
        std::vector<int> right = wanted, left = wanted;
        pushRight(right);
        pushLeft(right);
        if (std::any_of(right.begin(), right.end(), [](int at) { return at < 0; }))
            return {};
        pushLeft(left);
        pushRight(left);
        std::vector<int> starts(n);
        for (size_t i = 0; i < n; ++i)
            starts[i] = (left[i] + right[i]) / 2;
        return starts;
    }

    // The row as the text finds it, `limit` columns long: a blank where a
    // column is free, else taken by a text written there or by the own
    // columns of an object still to be placed, on its rows.
    QString takenOn(const Cell &c, int row, int limit)
    {
        QString taken = line(row).left(limit);
        taken.resize(limit, QLatin1Char(' '));
        for (size_t i = 0; i < cells_.size(); ++i) {
            const Cell &b = cells_[i];
            if (&b == &c || placed_[i] || row < b.row || row >= b.row + b.rows)
                continue;
            for (int column = b.from; column < std::min(b.to, limit); ++column)
                taken[column] = QLatin1Char('x');
        }
        return taken;
    }

    // The columns a text may take on the row from where its alignment
    // anchors it: from its first column rightwards (its last leftwards, for
    // a right-aligned text) up to a blank before whatever is there, within
    // `limit`. Empty where the anchor itself is not free. A value may run
    // on to the paper's edge; a label within its band's columns.
    std::pair<int, int> spanAt(const Cell &c, int row, int limit)
    {
        const QString taken = takenOn(c, row, limit);
        const auto isTaken = [&](int column) { return column < limit && taken[column] != QLatin1Char(' '); };
        if (c.item->hAlign == HAlign::Right) {
            if (isTaken(c.to - 1) || isTaken(c.to))
                return {c.to, c.to};
            int from = c.to - 1;
            while (from > 0 && !isTaken(from - 1))
                --from;
            return {from > 0 ? from + 1 : 0, c.to};
        }
        if (c.item->hAlign == HAlign::Center)
            return freeAround(taken, (c.from + c.to - 1) / 2, limit);
        if (isTaken(c.from) || (c.from > 0 && isTaken(c.from - 1)))
            return {c.from, c.from};
        int to = c.from + 1;
        while (to < limit && !isTaken(to))
            ++to;
        return {c.from, to < limit ? to - 1 : limit};
    }

    // The blanks on both sides of `column` up to a blank before whatever is
    // there, within `limit`, on a row as takenOn() gives it. Empty where the
    // column itself is taken.
    static std::pair<int, int> freeAround(const QString &taken, int column, int limit)
    {
        const auto isTaken = [&](int c) { return c < limit && taken[c] != QLatin1Char(' '); };
        if (isTaken(column))
            return {column, column};
        int from = column, to = column + 1;
        while (from > 0 && !isTaken(from - 1))
            --from;
        while (to < limit && !isTaken(to))
            ++to;
        return {from > 0 ? from + 1 : 0, to < limit ? to - 1 : limit};
    }

    // Where a value of `size` characters stands on the row when the blanks
    // its alignment opens do not hold it: as near its aligned place as the
    // blanks around its anchor allow, over to the other side; -1 where
    // those do not hold it either.
    int shiftedStart(const Cell &c, int row, int limit, int size)
    {
        const int anchor = c.item->hAlign == HAlign::Center ? (c.from + c.to - 1) / 2 : c.from;
        const auto [from, to] = freeAround(takenOn(c, row, limit), anchor, limit);
        if (to - from < size)
            return -1;
        return std::clamp(alignedIn(c, c.from, c.to, size), from, to - size);
    }

    // Where a line of `size` characters stands on a row whose span for the
    // text is [from, to); -1 when it does not fit there.
    static int startIn(const Cell &c, std::pair<int, int> span, int size)
    {
        const auto [from, to] = span;
        if (to - from < size)
            return -1;
        if (c.item->hAlign == HAlign::Right)
            return std::min(to, c.to) - size;
        if (c.item->hAlign == HAlign::Center)
            return std::clamp(c.from + (c.to - c.from - size) / 2, from, to - size);
        return from;
    }

    void markPlaced(const Cell &c) { placed_[size_t(&c - cells_.data())] = true; }

    // Where a line of the text starts in [from, to), by its alignment.
    static int alignedIn(const Cell &c, int from, int to, int size)
    {
        switch (c.item->hAlign) {
        case HAlign::Right: return to - size;
        case HAlign::Center: return from + (to - from - size) / 2;
        default: return from;
        }
    }

    QString &line(int row)
    {
        if (row >= grid_.size())
            grid_.resize(row + 1);
        return grid_[row];
    }

    // Whether [from, to) and a column each side of it are blank on the row.
    bool roomFor(int row, int from, int to)
    {
        const QString &l = line(row);
        for (int i = std::max(from - 1, 0); i < std::min<qsizetype>(to + 1, l.size()); ++i) {
            if (l[i] != QLatin1Char(' '))
                return false;
        }
        return true;
    }

    void write(int row, int column, QStringView text)
    {
        QString &l = line(row);
        if (l.size() < column + text.size())
            l.resize(column + text.size(), QLatin1Char(' '));
        for (qsizetype i = 0; i < text.size(); ++i)
            l[column + i] = text[i];
    }

    // The first row of the text's lines, by its vertical alignment.
    static int firstRow(const Cell &c, qsizetype lines)
    {
        const int spare = std::max(0, c.rows - int(lines));
        switch (c.item->vAlign) {
        case VAlign::Center: return c.row + spare / 2;
        case VAlign::Bottom: return c.row + spare;
        default: return c.row;
        }
    }

    // Lines that fit their columns, one under the other, where their
    // alignment puts them; a line whose place is taken goes to the first
    // free line below.
    void placeFitting(const Cell &c)
    {
        int row = firstRow(c, c.lines.size());
        for (const QString &text : c.lines) {
            const int size = int(text.size());
            const int start = alignedIn(c, c.from, c.to, size);
            bool moved = false;
            while (size > 0 && !roomFor(row, start, start + size)) {
                ++row;
                moved = true;
            }
            if (moved)
                log_.note(*c.item, DotMatrixLog::Change::Moved, pageNo_, row, text);
            write(row, start, text);
            ++row;
        }
        markPlaced(c);
    }

    // A value wider than its columns, whole: where the blanks beside them
    // hold it, on the side its alignment opens or else over to the other,
    // else on the first line below that does.
    void placeWideValue(const Cell &c)
    {
        const QString &text = c.lines.first();
        const int size = int(text.size());
        int row = firstRow(c, 1);
        for (;; ++row) {
            const bool blankLine = row >= grid_.size() || grid_[row].trimmed().isEmpty();
            const int limit = std::max(columns_, c.to);
            int start = startIn(c, spanAt(c, row, limit), size);
            // an amount keeps its right edge, the column's figures line up
            if (start < 0 && c.item->hAlign != HAlign::Right)
                start = shiftedStart(c, row, limit, size);
            if (start >= 0 || blankLine) {
                if (row > firstRow(c, 1))
                    log_.note(*c.item, DotMatrixLog::Change::Moved, pageNo_, row, text);
                write(row, start >= 0 ? start : std::max(0, alignedIn(c, c.from, c.to, size)), text);
                break;
            }
        }
        markPlaced(c);
    }

    // A label wider than its columns: its words line after line, each line
    // as long as the blanks from its columns on hold; a value among them
    // whole on one line, a word longer than any line cut where it ends.
    void placeWideLabel(const Cell &c)
    {
        int row = firstRow(c, 1);
        const int first = row;
        for (const QString &paragraph : c.lines) {
            const std::vector<TextToken> tokens = textTokens(paragraph);
            size_t next = 0;
            qsizetype cutAt = -1; // within tokens[next], where a cut word goes on
            bool wrote = false;
            while (next < tokens.size()) {
                const bool blankLine = row >= grid_.size() || grid_[row].trimmed().isEmpty();
                const auto span = spanAt(c, row, std::max(c.to, bandRight_));
                const int room = span.second - span.first;
                qsizetype from = cutAt >= 0 ? cutAt : tokens[next].from, to = -1;
                size_t upTo = next;
                while (upTo < tokens.size() && tokens[upTo].to - from <= room)
                    to = tokens[upTo++].to;
                if (to < 0) {
                    const TextToken &t = tokens[next];
                    const QStringView word = QStringView(paragraph).mid(from, t.to - from);
                    const bool value = cutAt < 0 && isValueText(word);
                    if ((value || room < c.to - c.from) && !blankLine) {
                        ++row;
                        continue;
                    }
                    if (value) {
                        to = t.to;
                        upTo = next + 1;
                    } else {
                        // a word wider than its column: cut at the column
                        to = std::min<qsizetype>(t.to, from + (c.to - c.from));
                        cutAt = to < t.to ? to : -1;
                        upTo = cutAt >= 0 ? next : next + 1;
                    }
                } else {
                    cutAt = -1;
                }
                const QStringView piece = QStringView(paragraph).mid(from, to - from);
                const int start = startIn(c, span, int(piece.size()));
                write(row, start >= 0 ? start : std::max(0, alignedIn(c, c.from, c.to, int(piece.size()))), piece);
                next = upTo;
                ++row;
                wrote = true;
            }
            if (!wrote)
                ++row;
        }
        if (row - first > int(c.lines.size()))
            log_.note(*c.item, DotMatrixLog::Change::Broken, pageNo_, first, c.lines.join(QLatin1Char(' ')));
        markPlaced(c);
    }

    const Block &block_;
    double charWidth_;
    int columns_;
    int pageNo_;
    DotMatrixLog &log_;
    TextShownOnPage &shown_;
    WidestTexts &widest_;
    std::vector<Cell> cells_;
    std::vector<bool> placed_; // by cell
    int bandRight_ = 0;        // the right edge of its texts' boxes
    QList<QString> grid_;
};

// Where a band went on the page's grid: lines [first, end).
struct Span {
    int first, end, band;
    bool heading; // a band a new page repeats
};

class PageSheets {
public:
    PageSheets(const ReportPage &page, int pageNo, DotMatrixPitch pitch, DotMatrixLog &log)
        : page_(page)
        , pageNo_(pageNo)
        , log_(log)
        , shown_(log.document())
        , widest_(page, pixelsPerCharacter(pitch))
        , charWidth_(pixelsPerCharacter(pitch))
        , sheetLine_(pixelsPerLine(pitch))
        , columns_(std::max(1, int(page.sizePixels().width() / charWidth_)))
    {
        for (const RepeatedBand &r : page.repeated)
            headings_.insert(r.band);
    }

    QString run()
    {
        std::vector<Block> blocks = blocksOf();
        int tight = 0;
        std::vector<QList<QString>> rows(blocks.size());
        size_t beforeMoves = blocks.size(); // the bands laid out before a line moved columns
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block &b = blocks[i];
            if (!b.texts.empty() && b.bottom - b.top < kLineHeight - 0.5)
                ++tight;
            rows[i] = BlockGrid(b, charWidth_, columns_, pageNo_, log_, shown_, widest_).run();
            if (beforeMoves == blocks.size() && !widest_.moved.empty())
                beforeMoves = i;
        }
        // the headings above follow the columns the rows moved
        for (size_t i = 0; i < beforeMoves && beforeMoves < blocks.size(); ++i)
            rows[i] = BlockGrid(blocks[i], charWidth_, columns_, pageNo_, log_, shown_, widest_).run();
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].atFoot)
                foot_ += rows[i];
            else
                place(blocks[i], rows[i]);
        }
        if (tight > 0) {
            log_.add(QStringLiteral("Halaman %1: %2 band yang lebih rapat dari satu baris teks dipindah ke baris "
                                    "berikutnya")
                         .arg(pageNo_)
                         .arg(tight));
        }
        while (!grid_.isEmpty() && grid_.last().trimmed().isEmpty())
            grid_.removeLast();
        return sheets();
    }

private:
    // The page's bands with their texts, in the order they print; the
    // texts outside any listed band each line one block.
    std::vector<Block> blocksOf() const
    {
        std::vector<Block> blocks;
        std::unordered_map<qint64, size_t> index;
        for (const PageBand &b : page_.bands) {
            index.emplace(b.band, blocks.size());
            Block &block = blocks.emplace_back();
            block.number = b.band;
            block.top = b.top;
            block.bottom = b.top + b.height;
            block.atFoot = b.atFoot;
        }
        for (const PageItem &item : page_.items) {
            if (item.kind != PageItem::Kind::Text || item.text.trimmed().isEmpty())
                continue;
            const QRectF inner = innerOf(item);
            auto at = index.find(item.band);
            if (item.band <= 0 || at == index.end()) {
                const qint64 key = -1 - qint64(std::floor(inner.top() / kLineHeight + 0.5));
                at = index.try_emplace(key, blocks.size()).first;
                if (at->second == blocks.size())
                    blocks.emplace_back();
                Block &block = blocks[at->second];
                block.top = std::min(block.top, inner.top());
                block.bottom = std::max(block.bottom, inner.bottom());
            }
            Block &block = blocks[at->second];
            const int column = std::max(0, int(std::lround(inner.left() / charWidth_)));
            block.left = std::min(block.left, column);
            block.right = std::max(block.right, column + std::max(1, int(std::lround(inner.width() / charWidth_))));
            block.texts.push_back(&item);
        }
        std::stable_sort(blocks.begin(), blocks.end(), [](const Block &a, const Block &b) { return a.top < b.top; });
        return blocks;
    }

    // Puts a band's rows under those before it, or beside a band of the
    // same lines whose columns it leaves free.
    void place(const Block &b, const QList<QString> &rows)
    {
        int first = int(grid_.size());
        for (auto p = placed_.rbegin(); p != placed_.rend() && p - placed_.rbegin() < 16; ++p) {
            const bool beside = b.right < p->block->left || b.left > p->block->right;
            if (!beside || b.top < p->block->top - 0.5 || b.top > p->block->bottom - 0.5 || b.texts.empty())
                continue;
            const int at = p->first + linesOf(b.top - p->block->top);
            if (fitsAt(rows, at))
                first = at;
            break;
        }
        if (grid_.size() < first + rows.size())
            grid_.resize(first + rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QString &line = grid_[first + r];
            const QString &row = rows[r];
            if (line.size() < row.size())
                line.resize(row.size(), QLatin1Char(' '));
            for (qsizetype i = 0; i < row.size(); ++i) {
                if (row[i] != QLatin1Char(' '))
                    line[i] = row[i];
            }
        }
        const int end = first + int(rows.size());
        spans_.push_back({first, end, b.number, b.number > 0 && headings_.contains(b.number)});
        placed_.push_back({&b, first});
    }

    // Whether the rows laid over the grid from line `at` keep a blank from
    // everything there.
    bool fitsAt(const QList<QString> &rows, int at) const
    {
        for (qsizetype r = 0; r < rows.size() && at + r < grid_.size(); ++r) {
            const QString &line = grid_[at + r];
            const QString &row = rows[r];
            for (qsizetype i = 0; i < row.size(); ++i) {
                if (row[i] == QLatin1Char(' '))
                    continue;
                for (qsizetype j = std::max<qsizetype>(i - 1, 0); j <= i + 1 && j < line.size(); ++j) {
                    if (line[j] != QLatin1Char(' '))
                        return false;
                }
            }
        }
        return true;
    }

    // Lines [from, to) hold text of a band that is not a heading.
    bool ownTextIn(int from, int to) const
    {
        for (const Span &s : spans_) {
            if (s.heading || s.end <= from || s.first >= to)
                continue;
            for (int l = std::max(from, s.first); l < std::min({to, s.end, int(grid_.size())}); ++l) {
                if (!grid_[l].trimmed().isEmpty())
                    return true;
            }
        }
        return false;
    }

    // Whether a sheet may end before line `l`: no band goes on across it.
    bool breakableAt(int l) const
    {
        return std::none_of(spans_.begin(), spans_.end(), [&](const Span &s) { return s.first < l && l < s.end; });
    }

    // The headings a further sheet starting at line `l` repeats, as a new
    // page would: those placed above it whose data still prints there.
    // None where they would leave the sheet too little.
    std::vector<int> headingsAt(int l, int lines) const
    {
        int band = INT_MAX; // the first band printing there
        for (const Span &s : spans_) {
            if (s.end > l && s.band > 0)
                band = std::min(band, s.band);
        }
        std::vector<int> result;
        for (const Span &s : spans_) {
            if (!s.heading || s.first >= l)
                continue;
            const bool repeats = std::any_of(page_.repeated.begin(), page_.repeated.end(), [&](const RepeatedBand &r) {
                return r.band == s.band && r.band < band && band <= r.until;
            });
            for (int i = s.first; repeats && i < std::min(s.end, l); ++i)
                result.push_back(i);
        }
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
        if (int(result.size()) * 2 > lines)
            return {};
        return result;
    }

    QString sheets()
    {
        const int paper = std::max(1, int(page_.sizePixels().height() / sheetLine_ + 1e-6));
        int top = int(std::lround(page_.topMargin / sheetLine_)),
            bottom = int(std::lround(page_.bottomMargin / sheetLine_));
        if (paper - top - bottom < paper / 2)
            top = bottom = 0;
        const int lines = paper - top - bottom;
        // a foot taller than half the sheet is printed as the page's last band
        if (foot_.size() * 2 > lines) {
            spans_.push_back({int(grid_.size()), int(grid_.size() + foot_.size()), 0, false});
            grid_ += foot_;
            foot_.clear();
        }
        const int foot = int(foot_.size());
        const int end = int(grid_.size());

        struct Sheet {
            int from, to;
            std::vector<int> headings;
        };
        std::vector<Sheet> sheets;
        int start = 0;
        std::vector<int> headings;
        for (;;) {
            const int room = lines - int(headings.size());
            if (start >= end || end - start + foot <= room) {
                sheets.push_back({start, end, headings});
                break;
            }
            int cut = -1;
            if (end - start <= room) {
                // The rest fits without the footer: the last bands go on to
                // the last sheet with it, so it never stands there alone.
                for (int l = start + 1; l < end && cut < 0; ++l) {
                    if (breakableAt(l) && ownTextIn(start, l) && ownTextIn(l, end)
                        && end - l + int(headingsAt(l, lines).size()) + foot <= lines)
                        cut = l;
                }
                if (cut < 0)
                    cut = std::max(start + 1, end - std::max(1, lines - foot));
            } else {
                for (int l = std::min(end - 1, start + room); l > start && cut < 0; --l) {
                    if (breakableAt(l) && ownTextIn(start, l))
                        cut = l;
                }
                if (cut < 0)
                    cut = start + std::max(1, room);
            }
            sheets.push_back({start, cut, headings});
            start = cut;
            headings = headingsAt(start, lines);
        }
        if (sheets.size() > 1) {
            log_.add(QStringLiteral("Halaman %1: %2 baris tidak muat di lembarnya (%3 baris); dilanjutkan di %4 "
                                    "lembar")
                         .arg(pageNo_)
                         .arg(end + foot)
                         .arg(lines)
                         .arg(sheets.size()));
        }

        QString out;
        const auto writeLine = [&](const QString &text) {
            qsizetype size = text.size();
            while (size > 0 && text[size - 1] == QLatin1Char(' '))
                --size;
            out += QStringView(text).left(size);
            out += QLatin1String("\r\n");
        };
        for (size_t s = 0; s < sheets.size(); ++s) {
            const Sheet &sheet = sheets[s];
            if (s > 0)
                out += QLatin1Char('\f');
            const bool any = sheet.to > sheet.from || foot > 0;
            for (int i = 0; any && i < top; ++i)
                out += QLatin1String("\r\n");
            for (const int l : sheet.headings)
                writeLine(grid_[l]);
            for (int l = sheet.from; l < sheet.to; ++l)
                writeLine(grid_[l]);
            if (s + 1 == sheets.size() && foot > 0) {
                const int used = int(sheet.headings.size()) + sheet.to - sheet.from;
                for (int i = used; i < lines - foot; ++i)
                    out += QLatin1String("\r\n");
                for (const QString &l : foot_)
                    writeLine(l);
            }
        }
        return out;
    }

    struct Placed {
        const Block *block;
        int first;
    };

    const ReportPage &page_;
    int pageNo_;
    DotMatrixLog &log_;
    TextShownOnPage shown_; // what the page shows of a label too wide
    WidestTexts widest_;
    double charWidth_;
    double sheetLine_;
    int columns_;
    QSet<int> headings_;
    QList<QString> grid_, foot_;
    std::vector<Span> spans_;
    std::vector<Placed> placed_;
};

} // namespace

double pixelsPerCharacter(DotMatrixPitch pitch)
{
    return 96.0 / (pitch == DotMatrixPitch::Condensed ? 17.14 : 10);
}

double pixelsPerLine(DotMatrixPitch pitch)
{
    // At 8 to the inch a line is an eighth of an inch, 12 page pixels: 66
    // lines on A4 landscape. At 6 to the inch the sheet is counted in lines
    // of 17 page pixels, as the layout has always counted it, a little more
    // than the sixth of an inch the printer moves, so it keeps a few spare.
    return pitch == DotMatrixPitch::Condensed ? 96.0 / 8 : kLineHeight;
}

void DotMatrixLog::note(const PageItem &item, Change change, int pageNo, int line, const QString &text)
{
    ++changes_;
    if (!out_ || out_->size() >= kMaxLogEntries)
        return;
    if (item.source >= 0 && !seen_.insert(qint64(item.source) * 2 + int(change)).second)
        return;
    const QString where = item.source >= 0 && item.source < doc_.sources.size()
                              ? QStringLiteral("%1, ").arg(doc_.sources[item.source])
                              : QString();
    *out_ << (change == Change::Moved
                  ? QStringLiteral("Halaman %1 baris %2: \"%3\" (%4lebar %5 huruf) tidak muat di kolomnya atau "
                                   "akan menimpa atau menempel pada teks di sebelahnya; dicetak utuh di baris "
                                   "tambahan bandnya")
                  : QStringLiteral("Halaman %1 baris %2: teks \"%3\" (%4lebar %5 huruf) tidak muat di kolomnya; "
                                   "dilanjutkan di baris berikutnya"))
                 .arg(pageNo)
                 .arg(line + 1)
                 .arg(text.left(80), where)
                 .arg(item.rect.width() / pixelsPerCharacter(pitch_), 0, 'f', 0);
}

void DotMatrixLog::add(const QString &entry)
{
    if (out_ && out_->size() < kMaxLogEntries)
        *out_ << entry;
}

QString dotMatrixPage(const ReportPage &page, int pageNo, DotMatrixPitch pitch, DotMatrixLog &log)
{
    return PageSheets(page, pageNo, pitch, log).run();
}

QString dotMatrixPages(const ReportDocument &doc, DotMatrixPitch pitch, DotMatrixLog &log,
                       const std::function<void(const QString &)> &take, bool *moved)
{
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        const QString stop = reportMemoryCheck(doc, pageTextSize(doc.pages[i]).total * kFileBytesPerChar);
        if (!stop.isEmpty())
            return stop;
        const QString text = PageSheets(doc.pages[i], int(i + 1), pitch, log).run();
        if (moved && log.changes() > 0) {
            *moved = true;
            return {};
        }
        take(text);
    }
    return {};
}

DotMatrixPitch dotMatrixPitch(const ReportDocument &doc)
{
    DotMatrixLog probe(doc, nullptr, DotMatrixPitch::Pica);
    bool moved = false;
    dotMatrixPages(
        doc, DotMatrixPitch::Pica, probe, [](const QString &) {}, &moved);
    return moved ? DotMatrixPitch::Condensed : DotMatrixPitch::Pica;
}
