/*
 * Reads and writes the character cells of a small print. A line's string may be shorter than the
 * paper's line, so the queries count cells past its end as blank and the writers pad it only as
 * far as they need, adding lines on demand.
 */
#include "report/dot_matrix_grid.h"

bool CharGrid::blankLine(int line) const
{
    if (line < 0 || line >= size())
        return true;
    return std::all_of(lines_[line].cbegin(), lines_[line].cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool CharGrid::roomFor(int line, int from, int to) const
{
    if (line < 0 || line >= size())
        return true;
    const QString &l = lines_[line];
    // Cells 4 to 8 are checked for a text in [5, 8), so a blank stays on each side.
    for (qsizetype i = std::max(from - 1, 0); i < std::min<qsizetype>(to + 1, l.size()); ++i) {
        if (l[i] != QLatin1Char(' '))
            return false;
    }
    return true;
}

void CharGrid::write(int line, int column, QStringView text)
{
    if (line < 0)
        return;
    const int start = startInLine(column, int(text.size()));
    // On 10 columns, a text of 12 starts at 0 and loses its last 2 characters.
    text = text.left(columns_ - start);
    if (line >= size())
        resize(line + 1);
    QString &l = lines_[line];
    if (l.size() < start + text.size())
        l.resize(start + text.size(), QLatin1Char(' '));
    for (qsizetype i = 0; i < text.size(); ++i)
        l[start + i] = text[i];
}

void CharGrid::overlay(int line, QStringView row)
{
    if (line < 0)
        return;
    row = row.left(columns_);
    if (line >= size())
        resize(line + 1);
    QString &l = lines_[line];
    if (l.size() < row.size())
        l.resize(row.size(), QLatin1Char(' '));
    // Skipping blanks lets bands side by side share a line.
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (row[i] != QLatin1Char(' '))
            l[i] = row[i];
    }
}

void CharGrid::resize(int lines)
{
    lines_.resize(std::max(0, lines));
}

void CharGrid::dropBlankEnd(int keep)
{
    while (size() > keep && blankLine(size() - 1))
        lines_.removeLast();
}
