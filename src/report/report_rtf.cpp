/*
 * Writes a report as RTF: font and colour tables first, then one section per page with its shapes
 * and texts. reportRtf collects the result in memory and writeReportRtf sends it to a file, both
 * through writeRtf. A non-empty message from writeRtf means it stopped partway, and both then
 * discard what was written.
 */
#include "report/report_output.h"

#include "common/quoted_text.h"
#include "report/report_memory.h"
#include "report/rtf_shapes.h"
#include "report/rtf_texts.h"
#include "report/template_messages.h"
#include "ui/office_texts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 1440.0 / 96; // page pixels are 1/96 inch

// One pixel is 15 twips, so a width of 794 pixels becomes 11910.
int twips(double pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel));
}

// Font i of the document is \f i in the font table. The colour table opens with an empty entry 0,
// the automatic colour, so the colour of font i is entry i + 1.
QByteArray header(const ReportDocument &doc)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < doc.fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + rtfEscaped(doc.fonts[i].family) + ";}";
    // \deff0 names font 0 as the default, so the table must hold at least one.
    if (doc.fonts.isEmpty())
        out += "{\\f0\\fnil Arial;}";
    out += "}\n{\\colortbl;";
    for (const FontSpec &font : doc.fonts) {
        out += "\\red" + QByteArray::number(font.color.red()) + "\\green" + QByteArray::number(font.color.green())
               + "\\blue" + QByteArray::number(font.color.blue()) + ';';
    }
    out += "}\n";
    return out;
}

// Gives each page its own paper size. The margins are zero, so the text area covers the whole
// sheet.
QByteArray section(const ReportPage &page)
{
    const QSizeF size = page.sizePixels();
    QByteArray out = "\\sectd\\sbkpage\\pgwsxn" + QByteArray::number(twips(size.width())) + "\\pghsxn"
                     + QByteArray::number(twips(size.height())) + "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0";
    if (size.width() > size.height())
        out += "\\lndscpsxn";
    return out + '\n';
}

// Writes the document page by page, so no more than a page is held at
// once. Empty when it is written; the message where the next page would
// take the report past its memory limit.
QString writeRtf(const ReportDocument &doc, QIODevice &out)
{
    out.write(header(doc));
    RtfTexts texts(doc);
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        // Asked before any of the page is written, from an estimate based on the length of its
        // text.
        const QString stop = reportMemoryCheck(doc, pageTextSize(doc.pages[p]).total * kRtfBytesPerChar);
        if (!stop.isEmpty())
            return stop;
        // \sect closes the section before it, so three pages need two.
        if (p > 0)
            out.write("\\sect\n");
        out.write(section(doc.pages[p]));
        // One paragraph anchors the page's drawing, behind, and its texts in
        // boxes without fill in front of it.
        out.write("{\\pard\\plain ");
        out.write(rtfShapes(doc, doc.pages[p]));
        out.write(texts.of(doc.pages[p]));
        out.write("\\par}\n");
    }
    out.write("}\n");
    return {};
}

} // namespace

QByteArray reportRtf(const ReportDocument &doc, QString *stopped)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString stop = writeRtf(doc, buffer);
    if (!stop.isEmpty()) {
        if (stopped)
            *stopped = stop;
        return {};
    }
    return buffer.data();
}

// QSaveFile replaces the target only on commit, so a stopped or failed save leaves an existing
// file as it was.
bool writeReportRtf(const ReportDocument &doc, const QString &path, QString *error)
{
    QSaveFile file(path);
    QString stop;
    if (file.open(QIODevice::WriteOnly)) {
        stop = writeRtf(doc, file);
        if (!stop.isEmpty()) {
            file.cancelWriting();
            if (error)
                *error = stop;
            return false;
        }
    }
    // Also reached when open failed: commit then returns false, and one branch reports every file
    // error.
    if (!file.commit()) {
        if (error)
            *error = office_texts::fileNotWritable().arg(quotedText(path), writeFailureText(path, file.error()));
        return false;
    }
    return true;
}
