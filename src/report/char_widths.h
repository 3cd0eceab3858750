#pragma once

#include <QChar>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

// The width of each character in one font, measured once: a long report
// asks for the same few characters hundreds of thousands of times. Latin
// letters and punctuation are kept in a table, the rest in a hash.
class CharWidths {
public:
    double of(QChar c, const QFontMetricsF &metrics)
    {
        const char16_t u = c.unicode();
        if (u >= kCommon) {
            auto it = others_.find(u);
            if (it == others_.end())
                it = others_.insert(u, metrics.horizontalAdvance(c));
            return *it;
        }
        if (!(known_[u / 64] & (quint64(1) << (u % 64)))) {
            common_[u] = metrics.horizontalAdvance(c);
            known_[u / 64] |= quint64(1) << (u % 64);
        }
        return common_[u];
    }
    // The sum of the characters' widths (no kerning).
    double of(const QString &text, const QFontMetricsF &metrics)
    {
        double width = 0;
        for (QChar c : text)
            width += of(c, metrics);
        return width;
    }

private:
    static constexpr char16_t kCommon = 0x250;
    double common_[kCommon];
    quint64 known_[kCommon / 64 + 1] = {};
    QHash<char16_t, double> others_;
};
