#pragma once
#include "report/report_document.h"

#include <QPointF>

class QPainter;

// Draws one laid-out page. `scale` is device pixels per page pixel (page
// pixels are 1/96 inch); `origin` is where the paper's corner falls on the
// device. Fonts are sized for the painter's device, so the same call serves
// the screen, the printer and PDF.
void paintPage(QPainter &painter, const ReportDocument &document, const ReportPage &page, double scale,
               QPointF origin = {});
