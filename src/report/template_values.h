#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <optional>

// Parsing of the attribute values found in .fr3 files, which are written by
// many tools and machines: decimal commas, Delphi colour numbers and names,
// sets written as numbers or as "[ftLeft,ftTop]".
namespace templatevalues {

// "18,89765" or "18.89765"; nullopt for anything else or a non-finite value.
std::optional<double> number(QStringView text);

// "True"/"False" (any case), "1"/"0"; def for anything else.
bool boolean(QStringView text, bool def);

// A colour in BGR order ("16777215"), a Delphi name ("clRed") or "$00BBGGRR".
// Transparent ("clNone", "clDefault") gives an invalid colour; a system
// colour (negative number, "clWindowText") gives systemFallback.
QColor color(QStringView text, const QColor &systemFallback);

// Font.Style as a number (1 bold, 2 italic, 4 underline, 8 strike-out) or as
// a set of names ("[fsBold,fsItalic]").
int fontStyle(QStringView text);

// Frame.Typ as a number (1 left, 2 right, 4 top, 8 bottom) or a set of names.
int frameSides(QStringView text);

// A picture stored as hex text: an optional class-name prefix and the image
// file bytes (PNG, JPEG, BMP, GIF). A null image when nothing can be read.
QImage picture(QStringView hex);

// The dataset list that older files keep in the root's PropData, a hex
// string of a binary property stream (string pairs or a collection): pairs of (name used in expressions,
// bound component name), in file order. Empty when none can be read.
QList<QPair<QString, QString>> propDataDatasets(QStringView hex);

} // namespace templatevalues
