#pragma once
#include <QString>
#include <QtGlobal>

struct ReportDocument;
struct ReportPage;

// The bytes the C library has handed out to this process and not had back,
// or -1 where it cannot tell. The difference between two readings is what a
// report took in between: its template, its compiled objects, its pages.
qint64 heapInUse();

// Bytes an output takes, for a while, to draw one character of a text: its
// glyphs and their places in the text layout of a PDF page or a printer's
// page, the largest any output needs. The report counts them for its
// longest text, so that a report whose pages fit but whose drawing would not
// stops before it is drawn.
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

// What a file output (RTF, spreadsheet, plain text) takes for one character
// of text while it builds its file: the copy in the file's encoding and the
// text it is made from.
constexpr qint64 kFileBytesPerChar = 4;
