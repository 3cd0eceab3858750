#pragma once
#include "report/template_model.h"

#include <QFont>

// A template font as a QFont of the given point size; the caller scales the
// size to its paint device.
inline QFont makeFont(const FontSpec &spec, double pointSize)
{
    QFont font(spec.family);
    font.setPointSizeF(pointSize > 0 ? pointSize : 1);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}
