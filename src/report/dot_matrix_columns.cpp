/*
 * Measures how wide the texts of a report are in characters, grouped by the print columns their
 * box covers. The constructor walks the document once and records the widest line, word and value
 * per owner in each box, besides the widest printed line per source. over() then answers for one
 * item what the other owners in a box need, which is why TopTwo keeps two owners and not just the
 * maximum.
 */
#include "report/dot_matrix_columns.h"

#include "report/dot_matrix_grid.h"
#include "report/value_text.h"

#include <algorithm>

Pieces widestPieces(QStringView text)
{
    Pieces widest;
    int line = 0, word = 0; // the line and the word so far, the line from its first character not blank
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            line = word = 0;
        } else if (c.isSpace()) {
            word = 0;
            // Blanks count only inside a line: leading ones add nothing, and trailing ones never
            // reach widest. "  ab cd " has a line of 5 and a word of 2.
            line += line > 0;
        } else {
            widest.line = std::max(widest.line, ++line);
            widest.word = std::max(widest.word, ++word);
        }
    }
    return widest;
}

PrintColumns::PrintColumns(const ReportDocument &doc, double charWidth)
{
    for (const ReportPage &page : doc.pages) {
        for (const PageItem &item : page.items) {
            if (item.kind != PageItem::Kind::Text)
                continue;
            if (item.source >= 0) {
                int &widest = widest_[item.source];
                widest = std::max(widest, widestPieces(printedText(item)).line);
            }
            InBox &in = inBox_[keyOf(boxColumns(item, charWidth))];
            const Owner owner = ownerOf(item);
            const Pieces pieces = widestPieces(item.text);
            in.line.add(owner, pieces.line);
            in.word.add(owner, pieces.word);
            if (!item.text.contains(QLatin1Char('\n')) && isValueText(QStringView(item.text).trimmed()))
                in.value.add(owner, pieces.line);
        }
    }
}

PrintColumns::Over PrintColumns::over(const PageItem &item, std::pair<int, int> box) const
{
    const auto found = inBox_.find(keyOf(box));
    if (found == inBox_.end())
        return {};
    const Owner owner = ownerOf(item);
    const InBox &in = found->second;
    return {in.line.besides(owner), in.word.besides(owner), in.value.besides(owner)};
}

void PrintColumns::TopTwo::add(const Owner &owner, int width)
{
    if (owner == first_.owner) {
        first_.width = std::max(first_.width, width);
        return;
    }
    if (owner == second_.owner)
        width = std::max(second_.width, width);
    // The two entries must keep different owners. With A at 5 and B at 3, adding B at 7 puts B
    // first and moves A to second, which overwrites B's old entry.
    if (width > first_.width)
        second_ = std::exchange(first_, {owner, width});
    else if (owner == second_.owner || width > second_.width)
        second_ = {owner, width};
}
