#pragma once
#include "report/report_document.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <set>

// The pitch a dot-matrix print is laid out and printed at: pica, 10
// characters to the inch at 6 lines to the inch, or condensed, 17.14
// characters to the inch at 8 lines to the inch (src/report/report_output.cpp
// writes the printer's codes for it).
enum class DotMatrixPitch { Pica, Condensed };
double pixelsPerCharacter(DotMatrixPitch pitch);
// The page pixels a line of the sheet takes: the sheet holds its paper's
// height over this many lines.
double pixelsPerLine(DotMatrixPitch pitch);

// What the dot-matrix text changed from the page, each template object
// named once for each kind of change, and no more entries than the
// layout's own log holds.
class DotMatrixLog {
public:
    enum class Change { Moved, Broken };

    DotMatrixLog(const ReportDocument &doc, QStringList *out, DotMatrixPitch pitch)
        : doc_(doc)
        , out_(out)
        , pitch_(pitch)
    {
    }
    void note(const PageItem &item, Change change, int pageNo, int line, const QString &text);
    void add(const QString &entry);
    const ReportDocument &document() const { return doc_; }
    // How many texts it moved or broke, each counted.
    int changes() const { return changes_; }

private:
    const ReportDocument &doc_;
    QStringList *out_;
    DotMatrixPitch pitch_;
    int changes_ = 0;
    std::set<qint64> seen_;
};

// The report's pages at `pitch`, one by one, each page's text (its
// sheets, lines ended by CR LF, sheets after the first each begun by a form
// feed) handed to `take` as it is laid out, so no more than a page is held
// at once; the columns of the whole print are planned once, so every page
// makes the same room for each object. Stops
// where the next page would take the report past its memory limit, and
// gives the message; with `moved`, stops before the first page on which a
// text would move or break, and sets it.
QString dotMatrixPages(const ReportDocument &doc, DotMatrixPitch pitch, DotMatrixLog &log,
                       const std::function<void(const QString &)> &take, bool *moved = nullptr);

// The pitch of a report's small print: pica where every page lays out
// with each text on the lines of its band, condensed where pica would
// move or break one.
DotMatrixPitch dotMatrixPitch(const ReportDocument &doc);
