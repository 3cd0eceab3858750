#pragma once
#include "report/report_document.h"

#include <QString>
#include <QStringView>

#include <climits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// The text an object prints: as it was before the layout broke it to its box.
inline const QString &printedText(const PageItem &item)
{
    return item.unbrokenText().isEmpty() ? item.text : item.unbrokenText();
}

// The widest line and the widest word of a text.
struct Pieces {
    int line = 0, word = 0;
};
Pieces widestPieces(QStringView text);
inline int widestWord(QStringView text)
{
    return widestPieces(text).word;
}

// The column plan of one small print: what its texts print anywhere in it,
// read once from all its pages before the first is laid out, and the
// columns its lines took, kept from page to page. So every row of a band
// makes the same room for an object on every page, its amounts line up down
// the whole print, and every page's headings take the same columns.
class PrintColumns {
public:
    PrintColumns(const ReportDocument &doc, double charWidth);

    // The widest line an object prints in the whole print.
    int widestOf(int source) const
    {
        const auto known = widest_.find(source);
        return known == widest_.end() ? 0 : known->second;
    }

    // The widest line, the widest word and the widest value, as the pages
    // show them, of the texts of other objects in the same box as `item`,
    // whose columns are `box`: the heading over a column, its totals.
    struct Over {
        int line = 0, word = 0, value = 0;
    };
    Over over(const PageItem &item, std::pair<int, int> box) const;

    // The columns a line's texts got, by their columns and the widths they
    // may take: the rows of a band mostly ask the same.
    struct Plan {
        std::vector<int> widths, starts; // no starts: the line keeps its columns
    };
    std::map<std::vector<int>, Plan> plans;
    // The columns of the boxes of the page's first line that made room, by
    // the box: the texts of other bands in the same box (headings, totals)
    // follow them. As the rows of every page ask the same widths, they make
    // the same room on every page.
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
        void add(const Owner &owner, int width);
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

    std::unordered_map<int, int> widest_;
    std::unordered_map<qint64, InBox> inBox_;
};
