/*
 * Turns one page into the text of its paper sheets. pageBlocks() groups the page's texts by band,
 * the caller lays each block out as rows, and place() puts those rows on one tall grid in the
 * blocks' order, noting in spans_ which lines each band took. sheets() comes last: it cuts that
 * grid at lines no span crosses, repeats headings on further sheets and sets the held-back footer
 * on the last one. The blocks passed to place() must stay where they are until the last of them is
 * placed, as later calls look back at them.
 */
#include "report/dot_matrix_sheets.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <unordered_map>

std::vector<Block> pageBlocks(const ReportPage &page, double charWidth)
{
    std::vector<Block> blocks;
    std::unordered_map<qint64, size_t> index;
    for (const PageBand &b : page.bands) {
        index.emplace(b.band, blocks.size());
        Block &block = blocks.emplace_back();
        block.number = b.band;
        block.top = b.top;
        block.bottom = b.top + b.height;
        block.atFoot = b.atFoot;
    }
    for (const PageItem &item : page.items) {
        if (item.kind != PageItem::Kind::Text || item.text.trimmed().isEmpty())
            continue;
        const QRectF inner = innerOf(item);
        auto at = index.find(item.band);
        if (item.band <= 0 || at == index.end()) {
            const qint64 key = -1 - qint64(std::floor(inner.top() / kLineHeight + 0.5));
            at = index.try_emplace(key, blocks.size()).first;
            // The stored index equals the block count only when the key is new; only then is a
            // block added for it.
            if (at->second == blocks.size())
                blocks.emplace_back();
            Block &block = blocks[at->second];
            block.top = std::min(block.top, inner.top());
            block.bottom = std::max(block.bottom, inner.bottom());
        }
        Block &block = blocks[at->second];
        const int column = std::max(0, int(std::lround(inner.left() / charWidth)));
        block.left = std::min(block.left, column);
        block.right = std::max(block.right, column + std::max(1, int(std::lround(inner.width() / charWidth))));
        block.texts.push_back(&item);
    }
    // Stable, so bands with the same top keep the order the page lists them in.
    std::stable_sort(blocks.begin(), blocks.end(), [](const Block &a, const Block &b) { return a.top < b.top; });
    return blocks;
}

// The grid's columns are counted as pageSheets() counts them for the band layout, so overlay()
// cuts nothing off the rows.
PageSheets::PageSheets(const ReportPage &page, int pageNo, DotMatrixPitch pitch, DotMatrixLog &log)
    : page_(page)
    , pageNo_(pageNo)
    , log_(log)
    , sheetLine_(pixelsPerLine(pitch))
    , grid_(std::max(1, int(page.sizePixels().width() / pixelsPerCharacter(pitch))))
{
    for (const RepeatedBand &r : page.repeated)
        headings_.insert(r.band);
}

void PageSheets::place(const Block &b, const QList<QString> &rows)
{
    // The footer's line is known only once the last sheet is, so its rows wait outside the grid.
    if (b.atFoot) {
        foot_ += rows;
        return;
    }
    int first = int(grid_.size());
    for (auto p = placed_.rbegin(); p != placed_.rend() && p - placed_.rbegin() < 16; ++p) {
        // `right` is one past the last column, so the strict comparison leaves at least one blank
        // column between the two blocks.
        const bool beside = b.right < p->block->left || b.left > p->block->right;
        if (!beside || b.top < p->block->top - 0.5 || b.top > p->block->bottom - 0.5 || b.texts.empty())
            continue;
        // A block starting 34 pixels below its neighbour's top goes two lines below the
        // neighbour's first. Only the nearest match is tried; where the rows do not fit there,
        // they go under everything placed so far.
        const int at = p->first + linesOf(b.top - p->block->top);
        if (fitsAt(rows, at))
            first = at;
        break;
    }
    // An empty row still adds its line, so a band's blank rows keep their height.
    for (qsizetype r = 0; r < rows.size(); ++r)
        grid_.overlay(first + int(r), rows[r]);
    const int end = first + int(rows.size());
    spans_.push_back({first, end, b.number, b.number > 0 && headings_.contains(b.number)});
    placed_.push_back({&b, first});
}

// Whether the rows laid over the grid from line `at` keep a blank from
// everything there.
bool PageSheets::fitsAt(const QList<QString> &rows, int at) const
{
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString &row = rows[r];
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (row[i] == QLatin1Char(' '))
                continue;
            for (int j = int(i) - 1; j <= int(i) + 1; ++j) {
                if (grid_.taken(at + int(r), j))
                    return false;
            }
        }
    }
    return true;
}

// Lines [from, to) hold text of a band that is not a heading.
bool PageSheets::ownTextIn(int from, int to) const
{
    for (const Span &s : spans_) {
        if (s.heading || s.end <= from || s.first >= to)
            continue;
        // A span may reach past the grid, since sheets() drops blank lines at the end without
        // shortening the spans.
        for (int l = std::max(from, s.first); l < std::min({to, s.end, int(grid_.size())}); ++l) {
            if (!grid_.blankLine(l))
                return true;
        }
    }
    return false;
}

// Whether a sheet may end before line `l`: no band goes on across it.
bool PageSheets::breakableAt(int l) const
{
    // A band on lines [3, 6) forbids a break at 4 and 5 but allows one at 3 or 6.
    return std::none_of(spans_.begin(), spans_.end(), [&](const Span &s) { return s.first < l && l < s.end; });
}

// The headings a further sheet starting at line `l` repeats, as a new
// page would: those placed above it whose data still prints there.
// None where they would leave the sheet too little.
std::vector<int> PageSheets::headingsAt(int l, int lines) const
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
            // A heading of band 2 that repeats until band 5 is printed again where the lowest band
            // still printing is 4, but not where it is 6.
            return r.band == s.band && r.band < band && band <= r.until;
        });
        for (int i = s.first; repeats && i < std::min(s.end, l); ++i)
            result.push_back(i);
    }
    // Headings side by side share lines, and each line may be repeated only once.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    if (int(result.size()) * 2 > lines)
        return {};
    return result;
}

QString PageSheets::sheets()
{
    grid_.dropBlankEnd();
    // The small addition keeps a quotient such as 65.9999999 from losing a whole line.
    const int paper = std::max(1, int(page_.sizePixels().height() / sheetLine_ + 1e-6));
    int top = int(std::lround(page_.topMargin / sheetLine_)),
        bottom = int(std::lround(page_.bottomMargin / sheetLine_));
    // On 66 lines, margins of 20 and 20 would leave 26, fewer than 33, so both are dropped.
    if (paper - top - bottom < paper / 2)
        top = bottom = 0;
    const int lines = paper - top - bottom;
    // a foot taller than half the sheet is printed as the page's last band
    if (foot_.size() * 2 > lines) {
        // The span is recorded before the loop below makes the grid grow, and as no heading, so
        // the rows count as the page's own text and stay together where they can.
        spans_.push_back({int(grid_.size()), int(grid_.size() + foot_.size()), 0, false});
        for (const QString &row : std::as_const(foot_))
            grid_.overlay(grid_.size(), row);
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
                // Searching downwards moves as few bands as possible: with 60 lines to a sheet, 58
                // left and a foot of 4, at least two lines must stay here, more where headings
                // repeat.
                if (breakableAt(l) && ownTextIn(start, l) && ownTextIn(l, end)
                    && end - l + int(headingsAt(l, lines).size()) + foot <= lines)
                    cut = l;
            }
            if (cut < 0)
                cut = std::max(start + 1, end - std::max(1, lines - foot));
        } else {
            // Searching upwards fills the sheet as far as a band's edge allows; the text asked for
            // above the cut keeps a sheet from holding headings alone.
            for (int l = std::min(end - 1, start + room); l > start && cut < 0; --l) {
                if (breakableAt(l) && ownTextIn(start, l))
                    cut = l;
            }
            // A band taller than the room is split at the sheet's end. The cut lies at least one
            // line past `start`, so the loop always ends.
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
        // A page with neither lines nor footer gets no top margin either, so its text stays empty.
        const bool any = sheet.to > sheet.from || foot > 0;
        for (int i = 0; any && i < top; ++i)
            out += QLatin1String("\r\n");
        for (const int l : sheet.headings)
            writeLine(grid_.lines()[l]);
        for (int l = sheet.from; l < sheet.to; ++l)
            writeLine(grid_.lines()[l]);
        if (s + 1 == sheets.size() && foot > 0) {
            const int used = int(sheet.headings.size()) + sheet.to - sheet.from;
            // With 60 lines, 40 used and a foot of 3, 17 blank lines follow, and the foot ends on
            // the sheet's last line above the bottom margin.
            for (int i = used; i < lines - foot; ++i)
                out += QLatin1String("\r\n");
            for (const QString &l : foot_)
                writeLine(l);
        }
    }
    return out;
}
