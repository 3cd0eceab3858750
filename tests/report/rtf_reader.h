#pragma once
// Reads back where an RTF file of ours sets its texts: the text boxes of
// each page, their paragraphs, tab stops and line heights, as a word
// processor would place them. Positions in twips from the paper's corner.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdlib>

struct RtfPlacedText {
    QString text;
    char align;                             // 'l', 'r' or 'c': which edge of the text `x` is
    int x, y;                               // twips; y is the top of its line
    int font = 0, halfPoints = 24;          // as set by \fN and \fsN
    int box = 0, boxLeft = 0, boxRight = 0; // the text box of the page and where its text may go
    int boxTop = 0;                         // where its box's text starts
    int lineHeight = 0;                     // of an exact line (\\sl-N); 0: the reader's own
};

struct RtfPage {
    QList<RtfPlacedText> texts;
    int textBoxes = 0;
};

namespace rtf_reader {

// A text box leaves its reader's default margins (0.1 and 0.05 inch).
constexpr int kMarginX = 144, kMarginY = 72;

struct Stop {
    char align;
    int at;
};

// The texts of one text box's content.
inline void readBox(const QString &content, int left, int top, int right, QList<RtfPlacedText> &out, int box = 0)
{
    QList<Stop> stops;
    char pendingAlign = 'l', paragraphAlign = 'l';
    int line = 0, lineHeight = 0, before = 0, after = 0, tab = -1, font = 0, halfPoints = 24;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty()) {
            RtfPlacedText t{run, paragraphAlign, paragraphAlign == 'r' ? right : left, top + line + before};
            if (paragraphAlign == 'c')
                t.x = (left + right) / 2;
            if (tab >= 0 && tab < stops.size())
                t = {run, stops[tab].align, left + stops[tab].at, top + line + before};
            t.font = font;
            t.halfPoints = halfPoints;
            t.box = box;
            t.boxLeft = left;
            t.boxRight = right;
            t.boxTop = top;
            t.lineHeight = lineHeight;
            out << t;
        }
        run.clear();
    };
    static const QRegularExpression word(QStringLiteral(R"(^\\([a-z]+)(-?\d+)? ?)"));
    for (qsizetype i = 0; i < content.size();) {
        const QChar c = content[i];
        if (c == QLatin1Char('\\') && i + 1 < content.size() && QStringLiteral("\\{}").contains(content[i + 1])) {
            run += content[i + 1];
            i += 2;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            const QRegularExpressionMatch m = word.match(content.mid(i, 40));
            if (!m.hasMatch()) {
                ++i;
                continue;
            }
            i += m.capturedLength();
            const QString w = m.captured(1);
            const int n = m.captured(2).toInt();
            if (w == QLatin1String("u")) {
                run += QChar(char16_t(short(n)));
                if (i < content.size() && content[i] == QLatin1Char('?'))
                    ++i;
            } else if (w == QLatin1String("plain")) {
                font = 0;
                halfPoints = 24;
            } else if (w == QLatin1String("f")) {
                font = n;
            } else if (w == QLatin1String("fs")) {
                halfPoints = n;
            } else if (w == QLatin1String("pard")) {
                stops.clear();
                paragraphAlign = 'l';
                before = after = 0;
            } else if (w == QLatin1String("qr") || w == QLatin1String("qc")) {
                paragraphAlign = w[1].toLatin1();
            } else if (w == QLatin1String("tqr") || w == QLatin1String("tqc")) {
                pendingAlign = w[2].toLatin1();
            } else if (w == QLatin1String("tx")) {
                stops << Stop{pendingAlign, n};
                pendingAlign = 'l';
            } else if (w == QLatin1String("sl")) {
                lineHeight = std::abs(n);
            } else if (w == QLatin1String("sb")) {
                before = n;
            } else if (w == QLatin1String("sa")) {
                after = n;
            } else if (w == QLatin1String("tab")) {
                flush();
                ++tab;
            } else if (w == QLatin1String("line")) {
                run += QLatin1Char('\n');
            } else if (w == QLatin1String("par")) {
                flush();
                tab = -1;
                line += before + lineHeight + after;
            }
            continue;
        }
        if (c != QLatin1Char('\n') && c != QLatin1Char('{') && c != QLatin1Char('}'))
            run += c;
        ++i;
    }
    flush();
}

// Every page's texts, in the order written.
inline QList<RtfPage> readPages(const QString &rtf)
{
    static const QRegularExpression box(
        QStringLiteral(
            R"(\\shpleft(-?\d+)\\shptop(-?\d+)\\shpright(-?\d+)\\shpbottom(-?\d+)[^{]*(?:\{\\sp\{[^}]*\}\{[^}]*\}\})*\{\\shptxt (.*?)\}\}\}\n)"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<RtfPage> pages;
    for (const QString &section : rtf.split(QStringLiteral("\\sect\n"))) {
        RtfPage page;
        for (auto it = box.globalMatch(section); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ++page.textBoxes;
            readBox(m.captured(5), m.captured(1).toInt() + kMarginX, m.captured(2).toInt() + kMarginY,
                    m.captured(3).toInt() - kMarginX, page.texts, page.textBoxes);
        }
        pages << page;
    }
    return pages;
}

} // namespace rtf_reader
