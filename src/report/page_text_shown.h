#pragma once
#include "report/char_widths.h"
#include "report/report_document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <memory>
#include <vector>

// The text a label shows on the page. The page draws it in its box, wrapped
// at blanks where it wraps, and clips it to the box: what shows are the lines
// the box's height holds (those its vertical alignment puts there) and, of
// each, the words its width holds whole. A value any part of which shows is
// kept whole (see value_text.h); where no word shows whole, those the box
// cuts are kept. The paragraphs keep their line breaks, the words of each
// are joined by a blank. A value, rich text and a text the layout broke into
// the lines its box shows are given as they are.
//
// Each face is measured once for all the labels asked about.
class TextShownOnPage {
public:
    explicit TextShownOnPage(const ReportDocument &doc)
        : doc_(doc)
    {
    }
    QString operator()(const PageItem &item);

private:
    struct Face {
        QFont font;
        QFontMetricsF metrics;
        CharWidths widths;
    };
    Face &faceOf(int font);

    const ReportDocument &doc_;
    std::vector<std::unique_ptr<Face>> faces_; // by font
};

inline QString textShownOnPage(const ReportDocument &doc, const PageItem &item)
{
    return TextShownOnPage(doc)(item);
}
