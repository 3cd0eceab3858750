#pragma once
#include "report/report_document.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <utility>

// The page pixels of a band's row: a band gets a row of the grid for each.
constexpr double kLineHeight = 17;

inline int linesOf(double pixels)
{
    return std::max(0, int(std::lround(pixels / kLineHeight)));
}

inline QRectF innerOf(const PageItem &item)
{
    return item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
}

// The columns [first, second) of an item's box: from its edges, so that
// boxes side by side on the page meet on the grid and never overlap by
// rounding.
inline std::pair<int, int> boxColumns(const PageItem &item, double charWidth)
{
    const QRectF inner = innerOf(item);
    const int box = std::max(0, int(std::lround(inner.left() / charWidth)));
    return {box, std::max(box + 1, int(std::lround(inner.right() / charWidth)))};
}

// The character cells of a small print's lines (a band's rows, a page's
// lines), each line as wide as its paper's line. write() is the only way a
// cell is written: it keeps every text inside its line, whatever column a
// caller asks for, so no layout fault can write before a line's start or
// past its end.
class CharGrid {
public:
    explicit CharGrid(int columns)
        : columns_(std::max(1, columns))
    {
    }

    int columns() const { return columns_; }
    int size() const { return int(lines_.size()); }
    const QList<QString> &lines() const { return lines_; }

    // Where a text of `size` characters wanted at `column` starts inside the
    // line: moved back in from either end, at the line's start where it is
    // wider than the whole line.
    int startInLine(int column, int size) const { return std::clamp(column, 0, std::max(0, columns_ - size)); }

    // Whether the cell holds a character: cells outside the grid are blank.
    bool taken(int line, int column) const
    {
        if (line < 0 || line >= size() || column < 0 || column >= lines_[line].size())
            return false;
        return lines_[line][column] != QLatin1Char(' ');
    }
    bool blankLine(int line) const;
    // Whether [from, to) and a column each side of it are blank on the line.
    bool roomFor(int line, int from, int to) const;

    // Writes `text` on the line from startInLine(column): a text wider than
    // the line is cut at its end. A line below the last is added.
    void write(int line, int column, QStringView text);
    // Lays the characters of `row` that are not blank over the line, from
    // its first column.
    void overlay(int line, QStringView row);

    void resize(int lines);
    // Drops the blank lines at the end, keeping at least `keep` lines.
    void dropBlankEnd(int keep = 0);
    QList<QString> takeLines() { return std::exchange(lines_, {}); }

private:
    int columns_;
    QList<QString> lines_; // no line longer than columns_
};
