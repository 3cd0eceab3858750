#pragma once
#include "report/report_document.h"

#include <QByteArray>

// What a page draws besides its texts, as RTF drawing objects placed from
// the paper's corner behind the texts: lines and frame sides as line shapes,
// fills and shapes as filled shapes, and what RTF has no form for (barcodes,
// check boxes, pictures) as PNG pictures. Empty for a page of texts only.
QByteArray rtfShapes(const ReportDocument &document, const ReportPage &page);

// A text box without fill or line, placed from the paper's corner in front
// of the drawing, so the fills behind it show through. `inner` is where its
// text goes (page pixels); `paragraph` is that text as RTF.
QByteArray rtfTextBox(const QRectF &inner, const QByteArray &paragraph);
