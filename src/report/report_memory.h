#pragma once
#include <QString>
#include <QtGlobal>

struct ReportDocument;
struct ReportPage;

// The bytes the C library has handed out to this process and not had back,
// or -1 where it cannot tell. The difference between two readings is what a
// report took in between: its template, its compiled objects, its pages.
qint64 heapInUse();

// What drawing a page into a PDF or for a printer takes, for a while: for
// each character of its texts, its glyph and place in the page's content,
// kept until the page is written out; and for the longest text, the text
// layout it is drawn from (a text without blanks, broken anywhere, takes the
// most: about 80 bytes a character with its share of the page).
constexpr qint64 kPageBytesPerChar = 48;
constexpr qint64 kDrawBytesPerChar = 48;

// Why a report stopped at its memory limit (in bytes), on a page (0: while
// it was written out).
QString memoryStoppedText(qint64 maxBytes, int page = 0);

// Whether the whole report, its layout and what its output has taken so
// far plus `upcoming` bytes about to be taken, stays within the document's
// limit. Empty when it does (or the heap cannot be read); the message
// otherwise.
QString reportMemoryCheck(const ReportDocument &doc, qint64 upcoming = 0);

// The characters of a page's texts: all of them, and the longest.
struct PageTextSize {
    qint64 total = 0;
    qint64 longest = 0;
};
PageTextSize pageTextSize(const ReportPage &page);

// What drawing a page with texts of that size takes (see kPageBytesPerChar),
// so that a report whose pages fit but whose drawing would not stops before
// it is drawn.
inline qint64 drawingBytes(const PageTextSize &size)
{
    return size.total * kPageBytesPerChar + size.longest * kDrawBytesPerChar;
}

// What a file output takes for one character of a page's text while it
// writes that page: the spreadsheet's and the plain text's copies in their
// encoding and the text they are made from; RTF's copies of a character
// escaped for the file (up to nine bytes: "\u-1234?") as a text box, its
// paragraph and the page are put together.
constexpr qint64 kFileBytesPerChar = 8;
constexpr qint64 kRtfBytesPerChar = 36;
