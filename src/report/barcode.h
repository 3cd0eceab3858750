#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Barcodes of templates, encoded by libzint.
struct BarcodeDrawing {
    QList<QRectF> bars; // dark modules, in the given box (origin at its corner)
    QString error;      // why nothing could be drawn, in Indonesian
    QString warning;    // what was mended in the code before drawing (a wrong check digit)
    QString text;       // the code as drawn, for the line under the bars
};

// Encodes `data` in the symbology a template names ("bcCode128",
// "bcCodeEAN13", "bcCodeQR", ...) and scales the modules into `box`: linear
// codes fill it, matrix codes keep their squares and sit centred in it.
BarcodeDrawing drawBarcode(const QString &barType, const QString &data, QSizeF box);

// Whether the symbology is one the engine can draw.
bool knownBarType(const QString &barType);

// Whether the symbology is a 2D code (QR, Data Matrix, Aztec, PDF417).
bool twoDimensionalBarType(const QString &barType);
