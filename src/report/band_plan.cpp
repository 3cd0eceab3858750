/*
 * Sorts a template page's bands from top to bottom and builds a tree of data runs from them in one
 * pass. Headers and group headers wait for the next data band, while footers search back through
 * the chain of open runs and leave a warning when they find no free place. linkRun() then walks
 * the finished tree to fill the lookup maps. The plan points into the page's band list, so that
 * list has to outlive the plan unchanged.
 */
#include "report/band_plan.h"

#include <algorithm>

namespace {

// The single bands of a page, by kind.
const TemplateBand **singleSlot(PagePlan &plan, BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle: return &plan.reportTitle;
    case BandKind::PageHeader: return &plan.pageHeader;
    case BandKind::ColumnHeader: return &plan.columnHeader;
    case BandKind::ColumnFooter: return &plan.columnFooter;
    case BandKind::PageFooter: return &plan.pageFooter;
    case BandKind::ReportSummary: return &plan.reportSummary;
    case BandKind::Overlay: return &plan.overlay;
    // Null tells planPage() that the band is not a single one and goes on to the run logic.
    default: return nullptr;
    }
}

// The data band maps to itself as well, so a lookup works from every band of the run. Top-level
// runs get no masterOf entry.
void linkRun(PagePlan &plan, const DataRun &run)
{
    plan.dataBandOf.insert(run.data, run.data);
    for (const TemplateBand *b : {run.header, run.footer}) {
        if (b)
            plan.dataBandOf.insert(b, run.data);
    }
    for (const auto *list : {&run.groupHeaders, &run.groupFooters}) {
        for (const TemplateBand *b : *list) {
            if (b)
                plan.dataBandOf.insert(b, run.data);
        }
    }
    for (const DataRun &detail : run.details) {
        plan.masterOf.insert(detail.data, run.data);
        linkRun(plan, detail);
    }
}

} // namespace

PagePlan planPage(const TemplatePage &page)
{
    PagePlan plan;
    QList<const TemplateBand *> sorted;
    for (const TemplateBand &b : page.bands)
        sorted << &b;
    // Being stable, the sort keeps bands with an equal top in their template order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TemplateBand *a, const TemplateBand *b) { return a->top < b->top; });

    const TemplateBand *pendingHeader = nullptr;
    QList<const TemplateBand *> pendingGroups;
    // The open master, detail and sub-detail, outermost first.
    std::vector<DataRun *> chain;

    // Opens a run that takes over the waiting headers, with one null footer per group header so
    // that both lists share an index. The returned pointer leads into `siblings`, where a later
    // push_back may move the runs; the chain therefore has to let go of older siblings.
    const auto startRun = [&](std::vector<DataRun> &siblings, const TemplateBand *band) {
        DataRun run;
        run.data = band;
        run.header = pendingHeader;
        run.groupHeaders = pendingGroups;
        run.groupFooters = QList<const TemplateBand *>(pendingGroups.size(), nullptr);
        pendingHeader = nullptr;
        pendingGroups.clear();
        siblings.push_back(std::move(run));
        return &siblings.back();
    };

    for (const TemplateBand *b : sorted) {
        if (!b->name.isEmpty())
            plan.bandsByName.insert(b->name.toLower(), b);
        if (const TemplateBand **slot = singleSlot(plan, b->kind)) {
            if (*slot)
                plan.warnings << QStringLiteral("Band %1 ganda diabaikan").arg(b->name);
            else
                *slot = b;
            continue;
        }
        switch (b->kind) {
        case BandKind::Header:
            if (pendingHeader)
                plan.warnings << QStringLiteral("Band %1 tanpa band data diabaikan").arg(pendingHeader->name);
            pendingHeader = b;
            break;
        case BandKind::GroupHeader: pendingGroups << b; break;
        case BandKind::MasterData: chain = {startRun(plan.runs, b)}; break;
        case BandKind::DetailData:
        case BandKind::SubdetailData: {
            const size_t level = b->kind == BandKind::DetailData ? 1 : 2;
            if (chain.empty()) {
                chain = {startRun(plan.runs, b)};
                break;
            }
            // Cuts the chain to the levels above the new band: with master, detail and sub-detail
            // open, a detail gives min(3, 1) = 1, so the master becomes the parent.
            chain.resize(std::min(chain.size(), level));
            DataRun *parent = chain.back();
            chain.push_back(startRun(parent->details, b));
            break;
        }
        case BandKind::GroupFooter: {
            bool placed = false;
            for (size_t i = chain.size(); i-- > 0 && !placed;) {
                QList<const TemplateBand *> &footers = chain[i]->groupFooters;
                // Fills the innermost free group first: after group headers A and B, the first
                // footer closes B and the second A.
                for (qsizetype g = footers.size(); g-- > 0;) {
                    if (!footers[g]) {
                        footers[g] = b;
                        chain.resize(i + 1);
                        placed = true;
                        break;
                    }
                }
            }
            if (!placed)
                plan.warnings << QStringLiteral("Band %1 tanpa kelompok diabaikan").arg(b->name);
            break;
        }
        case BandKind::Footer: {
            bool placed = false;
            for (size_t i = chain.size(); i-- > 0;) {
                if (!chain[i]->footer) {
                    chain[i]->footer = b;
                    // Closes the runs inside this one, so later footers and details cannot attach
                    // to them.
                    chain.resize(i + 1);
                    placed = true;
                    break;
                }
            }
            if (!placed)
                plan.warnings << QStringLiteral("Band %1 tanpa band data diabaikan").arg(b->name);
            break;
        }
        default: // child bands print by name
            break;
        }
    }
    if (pendingHeader)
        plan.warnings << QStringLiteral("Band %1 tanpa band data diabaikan").arg(pendingHeader->name);
    // Linking waits until here because footers join their runs after the data band was read.
    for (const DataRun &run : plan.runs)
        linkRun(plan, run);
    return plan;
}
