#pragma once
#include "report/template_model.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <vector>

// How the bands of one template page work together. The designer's Top
// orders them: a header and group headers belong to the data band below
// them, group footers and a footer to the data band above them, and detail
// bands to the master above them.

struct DataRun {
    const TemplateBand *data = nullptr;
    const TemplateBand *header = nullptr;
    const TemplateBand *footer = nullptr;
    QList<const TemplateBand *> groupHeaders; // outermost first
    QList<const TemplateBand *> groupFooters; // same index as groupHeaders; null when absent
    std::vector<DataRun> details;
};

struct PagePlan {
    const TemplateBand *reportTitle = nullptr;
    const TemplateBand *pageHeader = nullptr;
    const TemplateBand *columnHeader = nullptr;
    const TemplateBand *columnFooter = nullptr;
    const TemplateBand *pageFooter = nullptr;
    const TemplateBand *reportSummary = nullptr;
    const TemplateBand *overlay = nullptr;
    std::vector<DataRun> runs;
    QHash<QString, const TemplateBand *> bandsByName;             // lower-case name
    QHash<const TemplateBand *, const TemplateBand *> dataBandOf; // a band's data band
    QHash<const TemplateBand *, const TemplateBand *> masterOf;   // a detail band's master
    QStringList warnings;
};

PagePlan planPage(const TemplatePage &page);
