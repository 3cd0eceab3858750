#pragma once
#include "report/report_document.h"

#include <QByteArray>

#include <memory>

class RtfMeasure;

// The texts of the pages of one document as RTF text boxes without fill, in
// front of the drawing. Texts of one line that stand side by side on one row
// share a box as one paragraph with a tab stop for each, and rows of the
// same stops that follow one another down the page are paragraphs of that
// box: a table of rows is a few boxes, not one per cell. The widths of the
// document's fonts are measured once for all its pages.
class RtfTexts {
public:
    explicit RtfTexts(const ReportDocument &document);
    ~RtfTexts();
    RtfTexts(const RtfTexts &) = delete;
    RtfTexts &operator=(const RtfTexts &) = delete;

    QByteArray of(const ReportPage &page);

private:
    const ReportDocument &document_;
    std::unique_ptr<RtfMeasure> measure_;
};

// Text as RTF: control characters escaped, line breaks as \line, anything
// beyond ASCII as \uN with a question mark for readers without Unicode.
QByteArray rtfEscaped(const QString &text);
