#pragma once
#include "report/report_document.h"

#include <QString>

// The text a label shows on the page. The page draws it in its box, wrapped
// at blanks where it wraps, and clips it to the box: what shows are the lines
// the box's height holds (those its vertical alignment puts there) and, of
// each, the words its width holds whole. A value any part of which shows is
// kept whole (see value_text.h); where no word shows whole, those the box
// cuts are kept. The paragraphs keep their line breaks, the words of each
// are joined by a blank. A value, rich text and a text the layout broke into
// the lines its box shows are given as they are.
QString textShownOnPage(const ReportDocument &doc, const PageItem &item);
