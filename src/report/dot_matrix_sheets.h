#pragma once
#include "report/dot_matrix_grid.h"
#include "report/dot_matrix_text.h"
#include "report/report_document.h"

#include <QList>
#include <QSet>
#include <QString>

#include <climits>
#include <vector>

// A band (or the texts of one line outside any band) of a page, laid out
// on rows of its own.
struct Block {
    int number = 0; // PageItem::band; 0 for texts without a listed band
    double top = 1e300, bottom = -1e300;
    bool atFoot = false;
    int left = INT_MAX, right = INT_MIN; // the columns of its texts
    std::vector<const PageItem *> texts;
};

// The page's bands with their texts, in the order they print; the texts
// outside any listed band each line one block.
std::vector<Block> pageBlocks(const ReportPage &page, double charWidth);

// The bands of one page, laid out, put onto the lines of the page and those
// onto sheets of its paper.
class PageSheets {
public:
    PageSheets(const ReportPage &page, int pageNo, DotMatrixPitch pitch, DotMatrixLog &log);

    // Puts a band's rows under those before it, or beside a band of the
    // same lines whose columns it leaves free; the page footer's at the
    // foot of the page's last sheet.
    void place(const Block &b, const QList<QString> &rows);
    // The page's sheets, lines ended by CR LF, a form feed before each but
    // the first.
    QString sheets();

private:
    // Where a band went on the page's grid: lines [first, end).
    struct Span {
        int first, end, band;
        bool heading; // a band a new page repeats
    };
    struct Placed {
        const Block *block;
        int first;
    };

    bool fitsAt(const QList<QString> &rows, int at) const;
    bool ownTextIn(int from, int to) const;
    bool breakableAt(int l) const;
    std::vector<int> headingsAt(int l, int lines) const;

    const ReportPage &page_;
    int pageNo_;
    DotMatrixLog &log_;
    double sheetLine_;
    QSet<int> headings_;
    CharGrid grid_;
    QList<QString> foot_;
    std::vector<Span> spans_;
    std::vector<Placed> placed_;
};
