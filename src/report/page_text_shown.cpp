#include "report/page_text_shown.h"

#include "report/report_fonts.h"
#include "report/value_text.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// More characters than a whole page holds even in the smallest print: a
// label longer than this is given as it is, since laying it all out would
// take far more memory than the print; the small print cuts it at its
// columns all the same.
constexpr qsizetype kLongestMeasured = 16384;

// A line the page draws: the characters [from, to) of its paragraph, and
// of them [shownFrom, shownTo) inside the box's width.
struct DrawnLine {
    size_t paragraph;
    qsizetype from, to, shownFrom, shownTo;
};

// The lines of a paragraph as the page draws them in a box `width` wide.
void drawnLines(const QString &paragraph, size_t index, const QFont &font, double width, const PageItem &item,
                std::vector<DrawnLine> &lines)
{
    QTextLayout layout(paragraph, font, measuringDevice());
    QTextOption option;
    option.setWrapMode(item.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setUseDesignMetrics(true); // the widths a PDF has, as the layout measures
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width); // without wrapping, the whole paragraph all the same
        const qsizetype from = line.textStart(), to = from + line.textLength();
        const double spare = width - line.naturalTextWidth();
        const double offset = item.hAlign == HAlign::Right ? spare : item.hAlign == HAlign::Center ? spare / 2 : 0;
        const auto x = [&](qsizetype at) { return offset + line.cursorToX(int(at)) - line.cursorToX(int(from)); };
        constexpr double kSlack = 0.5; // a pixel's part over the edge still shows the character
        qsizetype shownFrom = from, shownTo = to;
        while (shownFrom < to && x(shownFrom) < -kSlack)
            ++shownFrom;
        while (shownTo > shownFrom && x(shownTo) > width + kSlack)
            --shownTo;
        lines.push_back({index, from, to, shownFrom, shownTo});
    }
    layout.endLayout();
}

} // namespace

TextShownOnPage::Face &TextShownOnPage::faceOf(int font)
{
    if (faces_.size() <= size_t(font))
        faces_.resize(size_t(font) + 1);
    if (!faces_[size_t(font)]) {
        const FontSpec &spec = doc_.fonts[font];
        const QFont f = makeFont(spec, spec.pointSize);
        faces_[size_t(font)] = std::make_unique<Face>(Face{f, QFontMetricsF(f, measuringDevice()), {}});
    }
    return *faces_[size_t(font)];
}

QString TextShownOnPage::operator()(const PageItem &item)
{
    const QString &text = item.text;
    if (item.kind != PageItem::Kind::Text || item.lineHeight > 0 || !item.richText().isEmpty() || item.font < 0
        || item.font >= doc_.fonts.size() || isValueText(text))
        return text;
    Face &face = faceOf(item.font);
    const QFont &font = face.font;
    const QRectF inner = item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
    // most labels fit their box on one line
    if (!text.contains(QLatin1Char('\n')) && face.widths.of(text, face.metrics) <= inner.width())
        return text;
    if (text.size() > kLongestMeasured)
        return text;

    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    std::vector<DrawnLine> lines;
    for (size_t p = 0; p < size_t(paragraphs.size()); ++p)
        drawnLines(paragraphs[qsizetype(p)], p, font, inner.width(), item, lines);

    // the lines the box holds, where its vertical alignment puts them
    const double pitch = face.metrics.lineSpacing();
    const qsizetype room = std::max<qsizetype>(1, qsizetype(std::floor((inner.height() + 0.01) / pitch)));
    qsizetype first = 0;
    if (qsizetype(lines.size()) > room && item.vAlign != VAlign::Top)
        first = (qsizetype(lines.size()) - room) / (item.vAlign == VAlign::Center ? 2 : 1);
    const qsizetype last = std::min<qsizetype>(qsizetype(lines.size()), first + room);

    // Which characters of each paragraph show.
    std::vector<std::vector<bool>> visible(size_t(paragraphs.size()));
    for (size_t p = 0; p < visible.size(); ++p)
        visible[p].assign(size_t(paragraphs[qsizetype(p)].size()), false);
    for (qsizetype l = first; l < last; ++l) {
        const DrawnLine &line = lines[size_t(l)];
        for (qsizetype i = line.shownFrom; i < line.shownTo; ++i)
            visible[line.paragraph][size_t(i)] = true;
    }

    // Each paragraph's tokens: shown whole, in part, or not at all.
    enum Shown { None, Part, Whole };
    std::vector<std::vector<TextToken>> tokens(size_t(paragraphs.size()));
    std::vector<std::vector<Shown>> shown(size_t(paragraphs.size()));
    bool anyWhole = false, allWhole = true;
    for (size_t p = 0; p < tokens.size(); ++p) {
        const QString &paragraph = paragraphs[qsizetype(p)];
        tokens[p] = textTokens(paragraph);
        for (const TextToken &t : tokens[p]) {
            qsizetype shownChars = 0, blanks = 0;
            for (qsizetype i = t.from; i < t.to; ++i) {
                if (paragraph[i].isSpace())
                    ++blanks;
                else if (visible[p][size_t(i)])
                    ++shownChars;
            }
            const Shown s = shownChars == 0 ? None : shownChars + blanks == t.to - t.from ? Whole : Part;
            shown[p].push_back(s);
            anyWhole = anyWhole || s == Whole;
            allWhole = allWhole && s == Whole;
        }
    }
    if (allWhole)
        return text;

    QStringList kept;
    for (size_t p = 0; p < tokens.size(); ++p) {
        const QString &paragraph = paragraphs[qsizetype(p)];
        QStringList words;
        for (size_t t = 0; t < tokens[p].size(); ++t) {
            const QString word = paragraph.mid(tokens[p][t].from, tokens[p][t].to - tokens[p][t].from);
            const Shown s = shown[p][t];
            if (s == Whole || (s == Part && (!anyWhole || isValueText(word))))
                words << word;
        }
        if (!words.isEmpty())
            kept << words.join(QLatin1Char(' '));
    }
    return kept.join(QLatin1Char('\n'));
}
