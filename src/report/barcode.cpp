#include "report/barcode.h"

#include <QHash>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace {

struct Symbology {
    int zint;
    bool matrix; // square modules: keeps its aspect ratio
};

// The names of the template format, without "bc" and in lower case.
const QHash<QString, Symbology> &symbologies()
{
    static const QHash<QString, Symbology> map{
        {"code128", {BARCODE_CODE128, false}},
        {"code128a", {BARCODE_CODE128, false}},
        {"code128b", {BARCODE_CODE128B, false}},
        {"code128c", {BARCODE_CODE128, false}},
        {"code39", {BARCODE_CODE39, false}},
        {"code39extended", {BARCODE_EXCODE39, false}},
        {"code93", {BARCODE_CODE93, false}},
        {"code93extended", {BARCODE_CODE93, false}},
        {"code_2_5_interleaved", {BARCODE_C25INTER, false}},
        {"code_2_5_industrial", {BARCODE_C25IND, false}},
        {"code_2_5_matrix", {BARCODE_C25STANDARD, false}},
        {"codecodabar", {BARCODE_CODABAR, false}},
        {"codeean8", {BARCODE_EANX, false}},
        {"codeean13", {BARCODE_EANX, false}},
        {"codeupc_a", {BARCODE_UPCA, false}},
        {"codeupc_e0", {BARCODE_UPCE, false}},
        {"codemsi", {BARCODE_MSI_PLESSEY, false}},
        {"codepostnet", {BARCODE_POSTNET, false}},
        {"codeean128", {BARCODE_GS1_128, false}},
        {"codeean128a", {BARCODE_GS1_128, false}},
        {"codeean128b", {BARCODE_GS1_128, false}},
        {"codeean128c", {BARCODE_GS1_128, false}},
        {"codeqr", {BARCODE_QRCODE, true}},
        {"codedatamatrix", {BARCODE_DATAMATRIX, true}},
        {"codeaztec", {BARCODE_AZTEC, true}},
        {"codepdf417", {BARCODE_PDF417, false}},
    };
    return map;
}

const Symbology *symbologyOf(const QString &barType)
{
    QString key = barType.trimmed().toLower();
    if (key.startsWith(QLatin1String("bc")))
        key = key.mid(2);
    const auto it = symbologies().find(key);
    return it == symbologies().end() ? nullptr : &*it;
}

struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

bool knownBarType(const QString &barType)
{
    return symbologyOf(barType) != nullptr;
}

BarcodeDrawing drawBarcode(const QString &barType, const QString &data, QSizeF box)
{
    BarcodeDrawing drawing;
    const Symbology *symbology = symbologyOf(barType);
    if (!symbology) {
        drawing.error = QStringLiteral("jenis kode batang %1 tidak dikenal").arg(barType);
        return drawing;
    }
    if (data.isEmpty() || box.isEmpty())
        return drawing;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        drawing.error = QStringLiteral("memori tidak cukup untuk kode batang");
        return drawing;
    }
    symbol->symbology = symbology->zint;
    symbol->show_hrt = 0; // the report writes the text itself
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                       int(bytes.size()));
    if (status >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        drawing.error = QStringLiteral("\"%1\" tidak dapat dijadikan kode batang %2 (%3)")
                            .arg(data, barType, QString::fromLatin1(symbol->errtxt));
        return drawing;
    }
    const zint_vector &vector = *symbol->vector;
    if (vector.width <= 0 || vector.height <= 0)
        return drawing;
    double sx = box.width() / vector.width;
    double sy = box.height() / vector.height;
    double dx = 0, dy = 0;
    if (symbology->matrix) {
        sx = sy = std::min(sx, sy);
        dx = (box.width() - vector.width * sx) / 2;
        dy = (box.height() - vector.height * sy) / 2;
    }
    for (const zint_vector_rect *r = vector.rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7) // coloured or white boxes are not modules
            continue;
        drawing.bars.append(QRectF(dx + r->x * sx, dy + r->y * sy, r->width * sx, r->height * sy));
    }
    return drawing;
}
