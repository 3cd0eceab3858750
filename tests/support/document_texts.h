#pragma once
#include "report/report_document.h"
#include "report/report_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

// The texts of a laid-out report, page after page, in drawing order.
inline QStringList documentTexts(const ReportDocument &doc)
{
    QStringList texts;
    for (const auto &page : doc.pages)
        for (const PageItem &item : page.items)
            if (item.kind == PageItem::Kind::Text)
                texts << item.text;
    return texts;
}

// The one-line texts of a laid-out report wider than the box they are drawn
// in, measured with the report's fonts at the page's 96 dots per inch: what
// the page cuts short. Only texts in a face the template's widths hold for
// (the face or one of its widths is installed) are judged: a system
// substitute's widths are no fault of the template.
inline QStringList textsCutShort(const ReportDocument &doc)
{
    QImage page(1, 1, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780); // 96 dpi
    page.setDotsPerMeterY(3780);
    QStringList cut;
    for (const auto &reportPage : doc.pages) {
        for (const PageItem &item : reportPage.items) {
            if (item.kind != PageItem::Kind::Text || item.wordWrap || item.font < 0 || item.text.contains('\n'))
                continue;
            const FontSpec &spec = doc.fonts.at(item.font);
            if (!QFontDatabase::hasFamily(printedFamily(spec.family)))
                continue;
            const QFontMetricsF metrics(makeFont(spec, spec.pointSize), &page);
            if (metrics.horizontalAdvance(item.text) > item.rect.width() + 0.5)
                cut << item.text;
        }
    }
    return cut;
}
