#pragma once
#include "report/report_document.h"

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
