/*
 * Builds the geometry and the drawing of one template page for the editor and answers which item
 * lies at a point. designPage stacks the bands under caption strips, then copies their objects
 * into a single title band and has the layout engine draw that as a one-page report. The lookup
 * methods work on the band areas it computed, and they refer to bands by their index in the
 * template's list, not by their place on the page.
 */
#include "report/editor_design_page.h"

#include "report/report_layout.h"

#include <algorithm>

const DesignBand *DesignPage::find(int band) const
{
    for (const DesignBand &b : bands) {
        if (b.band == band)
            return &b;
    }
    return nullptr;
}

// A band at (60, 56) puts an object stored at (10, 5) at (70, 61). An unknown band gives an empty
// rectangle.
QRectF DesignPage::objectRect(int band, const QRectF &rect) const
{
    const DesignBand *b = find(band);
    return b ? rect.translated(b->area.topLeft()) : QRectF();
}

int DesignPage::bandAt(QPointF point) const
{
    for (const DesignBand &b : bands) {
        if (b.area.contains(point))
            return b.band;
    }
    return -1;
}

// templatePage must be the page this design was built from, as its bands are indexed without a
// check.
ItemRef DesignPage::hit(const TemplatePage &templatePage, QPointF point, double tolerance) const
{
    // Objects drawn last lie on top; thin lines get some room around them.
    for (auto b = bands.crbegin(); b != bands.crend(); ++b) {
        const QList<TemplateObject> &objects = templatePage.bands[b->band].objects;
        for (qsizetype i = objects.size() - 1; i >= 0; --i) {
            // Normalized before the room is added: with a negative width the adjustment would
            // shrink the rectangle instead of widening it.
            const QRectF r = objectRect(b->band, objects[i].rect).normalized();
            if (r.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(point))
                return {page, b->band, int(i)};
        }
    }
    for (const DesignBand &b : bands) {
        if (b.caption.contains(point) || b.area.contains(point))
            return {page, b.band, -1};
    }
    return {page, -1, -1};
}

DesignPage designPage(const ReportTemplate &report, int pageIndex)
{
    DesignPage design;
    design.page = pageIndex;
    if (pageIndex < 0 || pageIndex >= report.pages.size())
        return design;
    const TemplatePage &page = report.pages[pageIndex];
    const double left = page.leftMarginMm * kPixelsPerMm;
    const double top = page.topMarginMm * kPixelsPerMm;
    const double width = (page.paperMm.width() - page.leftMarginMm - page.rightMarginMm) * kPixelsPerMm;

    double y = top;
    for (int index : bandsInPrintOrder(page)) {
        const TemplateBand &band = page.bands[index];
        DesignBand b;
        b.band = index;
        b.caption = QRectF(left, y, width, kDesignCaptionHeight);
        y += kDesignCaptionHeight;
        // The band's indent is taken off its width, which stays at least 1 pixel even when the
        // indent passes the right margin.
        b.area = QRectF(left + band.left, y, std::max(width - band.left, 1.0), band.height);
        y += band.height;
        design.bands << b;
    }
    const double bottom = page.bottomMarginMm * kPixelsPerMm;
    // A pixel to spare, so rounding never pushes the bands onto a second page.
    const double height = std::max(page.paperMm.height() * kPixelsPerMm, y + bottom + 1);
    design.size = QSizeF(page.paperMm.width() * kPixelsPerMm, height);
    design.content = QRectF(left, top, width, design.size.height() - top - bottom);

    // One title band holding every object at its design place: the engine
    // then draws them exactly as it prints them.
    TemplateBand all;
    all.kind = BandKind::ReportTitle;
    // The height includes the caption strips, so an object's offset from the content corner is
    // also its place in this band.
    all.height = y - top;
    for (const DesignBand &b : design.bands) {
        const TemplateBand &band = page.bands[b.band];
        const QPointF offset = b.area.topLeft() - QPointF(left, top);
        // The bands lose their own fill and frame in the merged band, so an object stands in for
        // them. It is added before the band's objects and so lies under them.
        if (band.fill.isValid() || band.frame.sides) {
            TemplateObject background;
            background.rect = QRectF(offset, b.area.size());
            background.fill = band.fill;
            background.frame = band.frame;
            all.objects << background;
        }
        // Taken by value, so the template keeps its own positions and flags.
        for (TemplateObject o : band.objects) {
            o.rect.translate(offset);
            o.allowExpressions = false;
            o.stretches = false;
            all.objects << std::move(o);
        }
    }
    ReportTemplate drawn;
    TemplatePage drawnPage;
    // The paper takes the grown size while the margins stay, so the merged band starts at the same
    // corner as the content.
    drawnPage.paperMm = design.size / kPixelsPerMm;
    drawnPage.leftMarginMm = page.leftMarginMm;
    drawnPage.rightMarginMm = page.rightMarginMm;
    drawnPage.topMarginMm = page.topMarginMm;
    drawnPage.bottomMarginMm = page.bottomMarginMm;
    drawnPage.bands << std::move(all);
    drawn.pages << std::move(drawnPage);
    design.document = layoutReport(drawn, ReportBindings());
    return design;
}
