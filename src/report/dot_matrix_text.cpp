// The dot-matrix text of a report page: the page's bands and values laid
// out again on a grid of character cells of its own, 10 or 17.14 to the
// inch across and a text line for every 17 page pixels down. This file lays
// out a band and holds the rules; the grid of character cells and its
// bounds are in dot_matrix_grid.h, the column plan of a whole print in
// dot_matrix_columns.h, the page's lines and sheets in dot_matrix_sheets.h.
// The rules it keeps:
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
// - Every text stands inside its line: no cell is written before a line's
//   first column or past the paper's last, and a sheet holds no more lines
//   than its paper. A box past the paper's edge stands at its edge; columns
//   a plan would move past either end come back inside the line, and where
//   that leaves a text no room on its row it goes to the first free line
//   below, as any text whose place is taken.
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
// - The columns are planned once for the whole print: from the widest
//   text each object prints anywhere in it and the texts over and under
//   each box on any of its pages, and the columns the first line to make
//   room in a box gave it hold for that box on every later page. So every
//   sheet of a print carries the same heading lines, and every amount
//   stands under its heading on each.
// - A value (an amount, a number, a date in digits or in words, an NPWPD,
//   an "Rp." amount) is never cut or wrapped. Where its columns are too
//   narrow for the widest value its object prints in the print, it takes
//   room from its line: where the line's texts, each at that width (a
//   label at its own) with a blank between, fit across the paper, each
//   gets columns of its width and the texts move over as little as they
//   can, both ways, keeping their order and alignment; every row of the
//   band gets the same columns, so amounts line up down the page, and the
//   texts of other bands in its box (headings, totals) take the columns of
//   the first band that made room there, its rows, where their words fit
//   them, else move as its edge moved. Where the line holds them, those
//   rows' amount columns are as wide as the widest value of another band in
//   their box (a total) anywhere in the print, and a band whose values are too wide for their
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
//   than its column is never carried into the next text. In a box the page
//   wraps it is cut at the column and goes on below; in a box the page does
//   not wrap (one line, clipped) it is cut where its line's room ends and
//   its rest left off, as the page clips it, never put on a line of its own
//   (an SKPDKB number "00001/SKPDKB/2024" stays on its record's line).
// - No text touches another: a blank or the line's end on each side. A
//   text that finds its place taken goes to the first free line below.
// - A sheet holds the whole lines of its paper less its margins; bands go
//   onto sheets by lines, a band split only where it is taller than a sheet.
//   A further sheet of a page repeats the headings a new page would. The
//   page footer stands at the foot of the last sheet of its page, with at
//   least one band of the page's own above it, never alone.
// - So the paper a small print takes stays close to its pages in the PDF:
//   no more than about 1.5 times the sheets those pages would fill.
// - Placing a text costs what its own columns and rows cost: the cells the
//   texts still to be placed hold are counted per cell, and boxes that
//   touch are found by the column they start in, so a band of many texts
//   lays out in time near linear in them.
#include "report/dot_matrix_text.h"

#include "report/dot_matrix_columns.h"
#include "report/dot_matrix_grid.h"
#include "report/dot_matrix_sheets.h"
#include "report/page_text_shown.h"
#include "report/report_memory.h"
#include "report/value_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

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

// A text object of a band on the grid.
struct Cell {
    const PageItem *item;
    int row, rows;     // its first row in the band and the rows of its box
    int box, boxEnd;   // the columns of its box: [box, boxEnd)
    int from, to;      // its own columns: the box less a blank from its neighbours
    QStringList lines; // its paragraphs
};

// One band laid out on rows of its own, as wide as the paper's line.
class BandGrid {
public:
    BandGrid(const Block &block, double charWidth, int columns, int pageNo, DotMatrixLog &log, TextShownOnPage &shown,
             PrintColumns &widest)
        : block_(block)
        , charWidth_(charWidth)
        , columns_(columns)
        , pageNo_(pageNo)
        , log_(log)
        , shown_(shown)
        , widest_(widest)
        , grid_(columns)
    {
    }

    QList<QString> run()
    {
        cells_ = cellsOf();
        if (!standUnderMovedColumns(cells_) && !makeRoomForValues(cells_))
            followMovedColumns(cells_);
        for (Cell &c : cells_)
            keepOnLine(c);
        const std::vector<Cell> &cells = cells_;
        const int height = linesOf(block_.bottom - block_.top);
        int rows = block_.texts.empty() ? height : std::max(1, height);
        grid_.resize(rows);
        placed_.assign(cells.size(), false);
        reservedRows_ = rows;
        for (const Cell &c : cells)
            reservedRows_ = std::max(reservedRows_, c.row + c.rows);
        reserved_.assign(size_t(reservedRows_) * size_t(columns_), 0);
        for (const Cell &c : cells)
            reserve(c, 1);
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
        grid_.dropBlankEnd(rebroken ? 1 : rows);
        return grid_.takeLines();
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
            // a box past the paper's edge stands at its edge
            c.box = std::min(c.box, columns_ - 1);
            c.boxEnd = std::clamp(c.boxEnd, c.box + 1, columns_);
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
    // up a column so that a blank stays between them. Only a box starting
    // where another's columns end touches it: each text looks up those by
    // the column they start in rather than walking the band.
    void keepApart(std::vector<Cell> &cells) const
    {
        std::unordered_map<int, std::set<size_t>> startingAt; // the cells by their first column
        for (size_t i = 0; i < cells.size(); ++i)
            startingAt[cells[i].from].insert(i);
        for (size_t ai = 0; ai < cells.size(); ++ai) {
            Cell &a = cells[ai];
            // the cells that start where `a` ends, in their order, as often
            // as its end moves
            for (size_t next = 0;;) {
                const auto found = startingAt.find(a.to);
                if (found == startingAt.end())
                    break;
                const auto at = found->second.lower_bound(next);
                if (at == found->second.end())
                    break;
                const size_t bi = *at;
                next = bi + 1;
                Cell &b = cells[bi];
                if (bi == ai || !rowsMeet(a, b) || b.box < a.box)
                    continue;
                // boxes one over the other (more than half of the narrower
                // shared) are not neighbours: their texts keep apart by lines
                const int shared = std::min(a.boxEnd, b.boxEnd) - b.box;
                if (b.box == a.box || shared * 2 > std::min(a.boxEnd - a.box, b.boxEnd - b.box))
                    continue;
                // the blank comes from the box whose text leaves a column
                // spare, else from the one whose text keeps away from the
                // edge, else from the wider one
                const bool aSpare = longest(a) < a.to - a.from, bSpare = longest(b) < b.to - b.from;
                const bool aAway = a.item->hAlign != HAlign::Right, bAway = b.item->hAlign != HAlign::Left;
                const bool fromA = aSpare != bSpare ? aSpare : aAway != bAway ? aAway : a.to - a.from > b.to - b.from;
                if (fromA && a.to - a.from > 1) {
                    --a.to;
                } else if (b.to - b.from > 1) {
                    startingAt[b.from].erase(bi);
                    startingAt[++b.from].insert(bi);
                }
            }
        }
    }

    // A text's columns inside the line: a box past its end, or columns a
    // plan moved past either end, come back in as far as they went out.
    void keepOnLine(Cell &c) const
    {
        const int width = std::clamp(c.to - c.from, 1, columns_);
        c.from = std::clamp(c.from, 0, columns_ - width);
        c.to = c.from + width;
        c.box = std::clamp(c.box, 0, columns_ - 1);
        c.boxEnd = std::clamp(c.boxEnd, c.box + 1, columns_);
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
            widest[i] = std::max(longest(c), c.item->source >= 0 ? widest_.widestOf(c.item->source) : 0);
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
        const PrintColumns::Plan &plan = planFor(cells, page, own);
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
            widest_.moved.try_emplace(box, PrintColumns::Moved{c.from, c.to, shift, shift + width - wasWide});
        }
        return !plan.starts.empty();
    }

    // The columns of a line's texts, planned once for the like rows of a
    // page: each as wide as the widest it prints on the page (`page`), then
    // wider while the line holds it; where the line does not hold the
    // first, each as its own text (`own`).
    const PrintColumns::Plan &planFor(const std::vector<Cell> &cells, const std::vector<int> &page,
                                      const std::vector<int> &own) const
    {
        // the texts over a column come with its object and its box
        const PrintColumns::Plan &plan = cached(cells, page, true, [&] { return widened(cells, page); });
        if (!plan.starts.empty())
            return plan;
        return cached(cells, own, false, [&] { return PrintColumns::Plan{own, planStarts(cells, own)}; });
    }

    // The plan of a line's texts by their columns, their objects where
    // `byObject`, and `widths`: made by `make` where the page has none yet.
    template <typename Make>
    const PrintColumns::Plan &cached(const std::vector<Cell> &cells, const std::vector<int> &widths, bool byObject,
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
    PrintColumns::Plan widened(const std::vector<Cell> &cells, const std::vector<int> &page) const
    {
        PrintColumns::Plan plan{page, planStarts(cells, page)};
        if (plan.starts.empty())
            return plan;
        const size_t n = cells.size();
        std::vector<int> word(n), totals(n), line(n), kept(n);
        for (size_t i = 0; i < n; ++i) {
            const Cell &c = cells[i];
            const PrintColumns::Over over = widest_.over(*c.item, {c.box, c.boxEnd});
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
    void widen(const std::vector<Cell> &cells, PrintColumns::Plan &plan, const std::vector<int> &wanted) const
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
            const int widest = std::max(longest(c), c.item->source >= 0 ? widest_.widestOf(c.item->source) : 0);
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

    // Whether a column of the row is taken as the text finds it: by a text
    // written there or by the own columns of another object still to be
    // placed, on its rows. Columns outside the line are taken.
    bool takenFor(const Cell &c, int row, int column) const
    {
        if (column < 0 || column >= columns_)
            return true;
        if (grid_.taken(row, column))
            return true;
        if (row < 0 || row >= reservedRows_)
            return false;
        const bool own = !placed_[size_t(&c - cells_.data())] && row >= c.row && row < c.row + c.rows
                         && column >= c.from && column < c.to;
        return reserved_[size_t(row) * size_t(columns_) + size_t(column)] - int(own) > 0;
    }

    // The own columns of a text not yet placed hold their cells (`delta`
    // 1) until it is placed (-1).
    void reserve(const Cell &c, int delta)
    {
        for (int row = c.row; row < std::min(c.row + c.rows, reservedRows_); ++row) {
            for (int column = std::max(c.from, 0); column < std::min(c.to, columns_); ++column)
                reserved_[size_t(row) * size_t(columns_) + size_t(column)] += delta;
        }
    }

    // The columns a text may take on the row from where its alignment
    // anchors it: from its first column rightwards (its last leftwards, for
    // a right-aligned text) up to a blank before whatever is there, within
    // `limit`. Empty where the anchor itself is not free. A value may run
    // on to the paper's edge; a label within its band's columns.
    std::pair<int, int> spanAt(const Cell &c, int row, int limit) const
    {
        const auto isTaken = [&](int column) { return column < limit && takenFor(c, row, column); };
        if (c.item->hAlign == HAlign::Right) {
            if (isTaken(c.to - 1) || isTaken(c.to))
                return {c.to, c.to};
            int from = c.to - 1;
            while (from > 0 && !isTaken(from - 1))
                --from;
            return {from > 0 ? from + 1 : 0, c.to};
        }
        if (c.item->hAlign == HAlign::Center)
            return freeAround(c, row, (c.from + c.to - 1) / 2, limit);
        if (isTaken(c.from) || (c.from > 0 && isTaken(c.from - 1)))
            return {c.from, c.from};
        int to = c.from + 1;
        while (to < limit && !isTaken(to))
            ++to;
        return {c.from, to < limit ? to - 1 : limit};
    }

    // The blanks on both sides of `column` up to a blank before whatever is
    // there, within `limit`, on a row as takenFor() finds it. Empty where
    // the column itself is taken.
    std::pair<int, int> freeAround(const Cell &c, int row, int column, int limit) const
    {
        const auto isTaken = [&](int at) { return at < limit && takenFor(c, row, at); };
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
    int shiftedStart(const Cell &c, int row, int limit, int size) const
    {
        const int anchor = c.item->hAlign == HAlign::Center ? (c.from + c.to - 1) / 2 : c.from;
        const auto [from, to] = freeAround(c, row, anchor, limit);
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

    void markPlaced(const Cell &c)
    {
        placed_[size_t(&c - cells_.data())] = true;
        reserve(c, -1);
    }

    // Where a line of the text starts in [from, to), by its alignment.
    static int alignedIn(const Cell &c, int from, int to, int size)
    {
        switch (c.item->hAlign) {
        case HAlign::Right: return to - size;
        case HAlign::Center: return from + (to - from - size) / 2;
        default: return from;
        }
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
            while (size > 0 && !grid_.roomFor(row, start, start + size)) {
                ++row;
                moved = true;
            }
            if (moved)
                log_.note(*c.item, DotMatrixLog::Change::Moved, pageNo_, row, text);
            grid_.write(row, start, text);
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
            const bool blankLine = grid_.blankLine(row);
            const int limit = columns_;
            int start = startIn(c, spanAt(c, row, limit), size);
            // an amount keeps its right edge, the column's figures line up
            if (start < 0 && c.item->hAlign != HAlign::Right)
                start = shiftedStart(c, row, limit, size);
            if (start >= 0 || blankLine) {
                if (row > firstRow(c, 1))
                    log_.note(*c.item, DotMatrixLog::Change::Moved, pageNo_, row, text);
                grid_.write(row, start >= 0 ? start : alignedIn(c, c.from, c.to, size), text);
                break;
            }
        }
        markPlaced(c);
    }

    // A label wider than its columns: its words line after line, each line
    // as long as the blanks from its columns on hold; a value among them
    // whole on one line, a word longer than any line cut at its column and
    // going on below where the page wraps the box, else cut where the line's
    // room ends, its rest left off as the page clips it.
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
                const bool blankLine = grid_.blankLine(row);
                const auto span = spanAt(c, row, std::min(std::max(c.to, bandRight_), columns_));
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
                    } else if (c.item->wordWrap) {
                        // a word wider than its column, in a box the page
                        // wraps: cut at the column, going on below
                        to = std::min<qsizetype>(t.to, from + (c.to - c.from));
                        cutAt = to < t.to ? to : -1;
                        upTo = cutAt >= 0 ? next : next + 1;
                    } else {
                        // in a box the page does not wrap: cut where the
                        // room ends, its rest clipped as on the page
                        to = std::min<qsizetype>(t.to, from + std::max(room, c.to - c.from));
                        upTo = next + 1;
                    }
                } else {
                    cutAt = -1;
                }
                const QStringView piece = QStringView(paragraph).mid(from, to - from);
                const int start = startIn(c, span, int(piece.size()));
                grid_.write(row, start >= 0 ? start : alignedIn(c, c.from, c.to, int(piece.size())), piece);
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
    PrintColumns &widest_;
    std::vector<Cell> cells_;
    std::vector<bool> placed_; // by cell
    // How many texts not yet placed hold each cell of the band's rows as
    // their own columns, row after row; their rows are the first
    // reservedRows_.
    std::vector<int> reserved_;
    int reservedRows_ = 0;
    int bandRight_ = 0; // the right edge of its texts' boxes
    CharGrid grid_;
};

// One page's sheets: its bands laid out in the print's columns, then put
// onto the page's lines and those onto sheets.
QString pageSheets(const ReportPage &page, int pageNo, DotMatrixPitch pitch, DotMatrixLog &log, PrintColumns &columns,
                   TextShownOnPage &shown)
{
    const double charWidth = pixelsPerCharacter(pitch);
    const int lineColumns = std::max(1, int(page.sizePixels().width() / charWidth));
    const std::vector<Block> blocks = pageBlocks(page, charWidth);
    // Each page's rows lead the columns of its boxes anew: a total that made
    // room for itself on one page does not move the next page's rows.
    columns.moved.clear();
    const auto layOut = [&](const Block &b) {
        return BandGrid(b, charWidth, lineColumns, pageNo, log, shown, columns).run();
    };
    std::vector<QList<QString>> rows(blocks.size());
    int tight = 0;
    size_t beforeMoves = blocks.size(); // the bands laid out before a line moved columns
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks[i];
        if (!b.texts.empty() && b.bottom - b.top < kLineHeight - 0.5)
            ++tight;
        rows[i] = layOut(b);
        if (beforeMoves == blocks.size() && !columns.moved.empty())
            beforeMoves = i;
    }
    // the headings above follow the columns the rows moved
    for (size_t i = 0; i < beforeMoves && beforeMoves < blocks.size(); ++i)
        rows[i] = layOut(blocks[i]);
    PageSheets sheets(page, pageNo, pitch, log);
    for (size_t i = 0; i < blocks.size(); ++i)
        sheets.place(blocks[i], rows[i]);
    if (tight > 0) {
        log.add(QStringLiteral("Halaman %1: %2 band yang lebih rapat dari satu baris teks dipindah ke baris berikutnya")
                    .arg(pageNo)
                    .arg(tight));
    }
    return sheets.sheets();
}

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

QString dotMatrixPages(const ReportDocument &doc, DotMatrixPitch pitch, DotMatrixLog &log,
                       const std::function<void(const QString &)> &take, bool *moved)
{
    PrintColumns columns(doc, pixelsPerCharacter(pitch));
    TextShownOnPage shown(doc);
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        const QString stop = reportMemoryCheck(doc, pageTextSize(doc.pages[i]).total * kFileBytesPerChar);
        if (!stop.isEmpty())
            return stop;
        const QString text = pageSheets(doc.pages[i], int(i + 1), pitch, log, columns, shown);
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
