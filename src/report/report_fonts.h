#pragma once
#include "report/template_model.h"

#include <QFont>
#include <QImage>

// The face a template's font name is printed in: the named face where it is
// installed, else the installed face of the same character widths (Arial,
// Times New Roman and Courier New have theirs in the Liberation fonts), so a
// page is laid out alike on every workstation. A name with neither is left to
// the system's substitute and logged once.
QString printedFamily(const QString &family);

// A template font as a QFont of the given point size; the caller scales the
// size to its paint device.
inline QFont makeFont(const FontSpec &spec, double pointSize)
{
    QFont font(printedFamily(spec.family));
    font.setPointSizeF(pointSize > 0 ? pointSize : 1);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

// A one-pixel image of the given resolution: a device to measure texts on.
inline QImage imageAtDpi(int dotsPerInch)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    return image;
}

// Texts are measured at 96 dpi, the unit of page coordinates.
inline QPaintDevice *measuringDevice()
{
    static QImage device = imageAtDpi(96);
    return &device;
}
