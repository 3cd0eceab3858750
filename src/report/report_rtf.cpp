#include "report/report_output.h"

#include "common/quoted_text.h"
#include "report/rtf_shapes.h"
#include "report/template_messages.h"
#include "ui/office_texts.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 1440.0 / 96; // page pixels are 1/96 inch

int twips(double pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel));
}

// Text as RTF: control characters escaped, line breaks as \line, anything
// beyond ASCII as \uN with a question mark for readers without Unicode.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

QByteArray alignment(HAlign align)
{
    switch (align) {
    case HAlign::Right: return "\\qr";
    case HAlign::Center: return "\\qc";
    case HAlign::Block: return "\\qj";
    case HAlign::Left: break;
    }
    return "\\ql";
}

QByteArray header(const ReportDocument &doc)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < doc.fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escaped(doc.fonts[i].family) + ";}";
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

QByteArray section(const ReportPage &page)
{
    const QSizeF size = page.sizePixels();
    QByteArray out = "\\sectd\\sbkpage\\pgwsxn" + QByteArray::number(twips(size.width())) + "\\pghsxn"
                     + QByteArray::number(twips(size.height())) + "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0";
    if (size.width() > size.height())
        out += "\\lndscpsxn";
    return out + '\n';
}

// One text in a transparent text box placed from the paper's corner.
QByteArray textBox(const ReportDocument &doc, const PageItem &item)
{
    QByteArray paragraph = "\\pard\\plain" + alignment(item.hAlign);
    if (item.font >= 0 && item.font < doc.fonts.size()) {
        const FontSpec &font = doc.fonts[item.font];
        paragraph += "\\f" + QByteArray::number(item.font) + "\\fs"
                     + QByteArray::number(std::lround(font.pointSize * 2)) + "\\cf" + QByteArray::number(item.font + 1);
        if (font.bold)
            paragraph += "\\b";
        if (font.italic)
            paragraph += "\\i";
        if (font.underline)
            paragraph += "\\ul";
    }
    paragraph += ' ' + escaped(item.text) + "\\par";
    return rtfTextBox(item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY), paragraph);
}

} // namespace

QByteArray reportRtf(const ReportDocument &doc)
{
    QByteArray out = header(doc);
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        if (p > 0)
            out += "\\sect\n";
        out += section(doc.pages[p]);
        // One paragraph anchors the page's drawing, behind, and its texts in
        // boxes without fill in front of it.
        out += "{\\pard\\plain " + rtfShapes(doc, doc.pages[p]);
        for (const PageItem &item : doc.pages[p].items) {
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
                out += textBox(doc, item);
        }
        out += "\\par}\n";
    }
    return out + "}\n";
}

bool writeReportRtf(const ReportDocument &doc, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reportRtf(doc)) < 0 || !file.commit()) {
        if (error) {
            *error = office_texts::fileNotWritable().arg(quotedText(path), fileErrorText(file.error()));
        }
        return false;
    }
    return true;
}
