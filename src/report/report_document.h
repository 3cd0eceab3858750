#pragma once
#include "report/template_model.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSharedData>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <climits>

// The laid-out pages of a report. The preview, the printer, PDF and the
// plain-text output all draw from this one page list. Coordinates are page
// pixels at 96 dpi from the paper's top-left corner.

// The parts of an item that most items lack or share with the other items of
// their template object: kept once and pointed at, since a long report holds
// hundreds of thousands of items and their memory is most of its layout time.
struct PageItemLook : QSharedData {
    FrameSpec frame;
    QColor fill; // invalid: transparent
    // Memos that allow HTML tags: the text with its tags, drawn as rich
    // text; empty otherwise.
    QString richText;
    // A text the layout broke into lines of its box, every line shown: the
    // text as it was, so the small print breaks it again at its own pitch.
    // Empty otherwise.
    QString unbroken;
};

struct PageItem {
    enum class Kind : quint8 { Text, Line, Rect, RoundRect, Ellipse, Triangle, Picture };
    Kind kind = Kind::Text;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    int font = -1;  // index into ReportDocument::fonts
    int image = -1; // index into ReportDocument::images
    float gapX = 0;
    float gapY = 0;
    // A text the layout has broken into lines (joined by '\n'): the distance
    // from one line to the next. Drawn line by line, never wrapped again,
    // so every line the layout placed in the box shows. 0: wrapped when drawn.
    float lineHeight = 0;
    // Items drawn for one object of the template that has no form of its own
    // in an export (a barcode's bars, a check box's box and mark) share a
    // number above 0, so an export can keep them together as one picture.
    int group = 0;
    // The band printed that placed the item, counted through the report
    // from 1 (0: not known), so an output can keep a band's texts together.
    int band = 0;
    // The template object it comes from: an index into
    // ReportDocument::sources, for the log (-1: none).
    int source = -1;
    QRectF rect;  // lines run from topLeft to bottomRight
    QString text; // plain, without markup
    // The value of a text that shows one expression and nothing else, so a
    // spreadsheet gets numbers as numbers; the box of a check box: whether
    // it is ticked; invalid otherwise.
    QVariant value;
    // Null: no frame, no fill, no rich text.
    QExplicitlySharedDataPointer<PageItemLook> look;

    const FrameSpec &frame() const { return shownLook().frame; }
    const QColor &fill() const { return shownLook().fill; }
    const QString &richText() const { return shownLook().richText; }
    const QString &unbrokenText() const { return shownLook().unbroken; }
    // Each setter gives the item a look of its own when it shares one.
    void setFrame(const FrameSpec &frame) { ownLook().frame = frame; }
    void setFrameSides(int sides) { ownLook().frame.sides = sides; }
    void setFill(const QColor &fill) { ownLook().fill = fill; }
    void setRichText(const QString &text) { ownLook().richText = text; }
    void setUnbrokenText(const QString &text) { ownLook().unbroken = text; }

private:
    const PageItemLook &shownLook() const
    {
        static const PageItemLook none;
        return look ? *look : none;
    }
    PageItemLook &ownLook()
    {
        if (!look)
            look = new PageItemLook;
        else
            look.detach();
        return *look;
    }
};

// Items are moved in memory as they are, when a page's list grows.
Q_DECLARE_TYPEINFO(PageItem, Q_RELOCATABLE_TYPE);

// A band of a page that a new page repeats: the page header, the column
// header, a header reprinted on each page of its data. It belongs at the
// head of any part of the page that starts with a band printed after it, up
// to `until` (the last band of its data; INT_MAX: the page's end).
struct RepeatedBand {
    int band = 0; // PageItem::band
    int until = INT_MAX;
};

// A band printed in the flow of a page or at its foot: where it stands and
// how high it is, so an output can lay the bands out again on a grid of its
// own (the dot-matrix text). Overlays and page objects are not listed.
struct PageBand {
    int band = 0; // PageItem::band
    double top = 0, height = 0;
    bool atFoot = false; // the page footer or a column footer
};

struct ReportPage {
    QSizeF sizeMm{210, 297};
    QList<PageItem> items;
    QList<PageBand> bands;
    // The paper's margins above and below the bands, in pixels.
    double topMargin = 0, bottomMargin = 0;
    // The bands a new page would repeat at its head: an output that goes on
    // to a further sheet repeats them there.
    QList<RepeatedBand> repeated;

    QSizeF sizePixels() const { return sizeMm * kPixelsPerMm; }
};

struct ReportDocument {
    QString title;
    QList<ReportPage> pages;
    QList<FontSpec> fonts;
    QList<QImage> images;
    QStringList log; // expressions left empty, skipped objects, unbound datasets
    // The template objects the items come from, named for a log entry:
    // "<name> (baris <line>)".
    QStringList sources;
    // The memory the whole report may take, its outputs included, and the
    // process's heap before it started (-1: unknown); see reportMemoryLeft().
    qint64 maxBytes = 0;
    qint64 heapBefore = -1;
    // Why the layout stopped before its end (a limit was reached); the
    // pages are dropped then. Empty for a complete report.
    QString stopped;
};
