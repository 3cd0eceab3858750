#pragma once
#include "report/editor_document.h"
#include "report/report_document.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

// The layout editor's view of one template page: the bands one below the
// other in print order, each under a caption strip, with their objects drawn
// by the report engine and their texts shown as written (expressions are
// not evaluated). Coordinates are page pixels at 96 dpi.

struct DesignBand {
    int band = -1;  // index in the page's band list
    QRectF caption; // the strip above the band with its name
    QRectF area;    // where the band's objects sit
};

struct DesignPage {
    int page = -1;
    QSizeF size;             // grows beyond the paper when the bands need it
    QRectF content;          // inside the margins
    QList<DesignBand> bands; // in print order
    ReportDocument document; // one page

    const DesignBand *find(int band) const;
    // An object's rectangle on the page; lines keep their direction.
    QRectF objectRect(int band, const QRectF &rect) const;
    // The topmost object under a point, else the band (caption or area),
    // else the page itself.
    ItemRef hit(const TemplatePage &page, QPointF point, double tolerance) const;
    // The band whose area holds a point, or -1.
    int bandAt(QPointF point) const;
};

constexpr double kDesignCaptionHeight = 16;

DesignPage designPage(const ReportTemplate &report, int page);
