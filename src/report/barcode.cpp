/*
 * Turns a bar type name and a text into rectangles fitted to a given box, using the zint library.
 * The name selects a table entry that gives the zint symbology, the way to mend the data and
 * whether the aspect ratio is kept. The mended code is encoded, laid out as zint vectors and
 * scaled to the box. An unknown name or data that cannot be encoded comes back as an error text in
 * the result, a replaced check digit as a warning.
 */
#include "report/barcode.h"

#include <QHash>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace {

// How a code is mended before it is encoded, as designers do.
enum class Mend {
    None,
    CheckDigit, // EAN and UPC: a full-length code's check digit is recomputed
    Codabar,    // start and stop characters added when missing
    UpcE1,      // number system 1 in front of six digits
    Gs1,        // application identifiers in brackets or parentheses; plain data as Code 128
};

// The defaults describe a code that is stretched to the box and not mended, so a table entry names
// just what differs.
struct Symbology {
    int zint;
    bool matrix = false; // square modules: keeps its aspect ratio
    Mend mend = Mend::None;
    int fullLength = 0; // CheckDigit: the length with the check digit
};

// The names of the template format, without "bc" and in lower case.
const QHash<QString, Symbology> &symbologies()
{
    static const QHash<QString, Symbology> map{
        {"code128", {BARCODE_CODE128}},
        {"code128a", {BARCODE_CODE128}},
        {"code128b", {BARCODE_CODE128B}},
        {"code128c", {BARCODE_CODE128}},
        {"code39", {BARCODE_CODE39}},
        {"code39extended", {BARCODE_EXCODE39}},
        {"code93", {BARCODE_CODE93}},
        {"code93extended", {BARCODE_CODE93}},
        {"code_2_5_interleaved", {BARCODE_C25INTER}},
        {"code_2_5_industrial", {BARCODE_C25IND}},
        {"code_2_5_matrix", {BARCODE_C25STANDARD}},
        {"codecodabar", {BARCODE_CODABAR, false, Mend::Codabar}},
        {"codeean8", {BARCODE_EANX, false, Mend::CheckDigit, 8}},
        {"codeean13", {BARCODE_EANX, false, Mend::CheckDigit, 13}},
        {"codeupc_a", {BARCODE_UPCA, false, Mend::CheckDigit, 12}},
        {"codeupc_e0", {BARCODE_UPCE, false, Mend::CheckDigit, 8}},
        {"codeupc_e1", {BARCODE_UPCE, false, Mend::UpcE1, 8}},
        {"codeupc_supp2", {BARCODE_EANX}}, // two or five digits alone: the add-on
        {"codeupc_supp5", {BARCODE_EANX}},
        {"codemsi", {BARCODE_MSI_PLESSEY}},
        {"codepostnet", {BARCODE_POSTNET}},
        {"codeean128", {BARCODE_GS1_128, false, Mend::Gs1}},
        {"codeean128a", {BARCODE_GS1_128, false, Mend::Gs1}},
        {"codeean128b", {BARCODE_GS1_128, false, Mend::Gs1}},
        {"codeean128c", {BARCODE_GS1_128, false, Mend::Gs1}},
        {"codeqr", {BARCODE_QRCODE, true}},
        {"codedatamatrix", {BARCODE_DATAMATRIX, true}},
        {"codeaztec", {BARCODE_AZTEC, true}},
        {"codepdf417", {BARCODE_PDF417}},
    };
    return map;
}

// The prefix is optional: "bcCodeEAN13" and "codeean13" both lead to the key "codeean13". The
// pointer stays valid because the map is a constant static, built once on first use.
const Symbology *symbologyOf(const QString &barType)
{
    QString key = barType.trimmed().toLower();
    if (key.startsWith(QLatin1String("bc")))
        key = key.mid(2);
    const auto it = symbologies().find(key);
    return it == symbologies().end() ? nullptr : &*it;
}

// zint allocates the symbol together with its vector data, so zint has to free it.
struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Gives null when zint cannot create a symbol. A failed encoding still returns the symbol, so
// callers have to test for a negative symbology too. Warnings of zint lie below ZINT_ERROR and
// count as success.
Symbol encode(int symbology, int inputMode, const QString &data)
{
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        return symbol;
    symbol->symbology = symbology;
    symbol->show_hrt = 0; // the report writes the text itself
    symbol->input_mode = inputMode;
    const QByteArray bytes = data.toUtf8();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()))
        >= ZINT_ERROR) {
        symbol->symbology = -1; // marks the failure; errtxt says why
    }
    return symbol;
}

// The check digit zint computes for a code without one; empty when it
// cannot encode the rest.
QString computedCheckDigit(int symbology, const QString &withoutCheck)
{
    const Symbol symbol = encode(symbology, UNICODE_MODE, withoutCheck);
    if (!symbol || symbol->symbology < 0)
        return {};
    // The readable text ends with the check digit that zint has added, so its last character is
    // the one wanted.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(symbol->text));
    return text.isEmpty() ? QString() : text.right(1);
}

bool allDigits(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

bool knownBarType(const QString &barType)
{
    return symbologyOf(barType) != nullptr;
}

bool twoDimensionalBarType(const QString &barType)
{
    const Symbology *symbology = symbologyOf(barType);
    // PDF417 has no matrix flag, since drawBarcode() stretches it to the box, and so has to be
    // named here.
    return symbology && (symbology->matrix || symbology->zint == BARCODE_PDF417);
}

BarcodeDrawing drawBarcode(const QString &barType, const QString &data, QSizeF box)
{
    BarcodeDrawing drawing;
    const Symbology *symbology = symbologyOf(barType);
    if (!symbology) {
        drawing.error = QStringLiteral("jenis kode batang %1 tidak dikenal").arg(barType);
        return drawing;
    }
    // Nothing to draw is no error: the result stays empty without a message. The Codabar case
    // below relies on this, as front() needs at least one character.
    if (data.isEmpty() || box.isEmpty())
        return drawing;
    QString code = data;
    int symbologyId = symbology->zint;
    int inputMode = UNICODE_MODE;
    switch (symbology->mend) {
    case Mend::None: break;
    case Mend::UpcE1:
        // Six digits become seven, one short of fullLength 8, so the check below is skipped and
        // zint adds the check digit itself.
        if (code.size() == 6 && allDigits(code))
            code.prepend(QLatin1Char('1'));
        [[fallthrough]];
    case Mend::CheckDigit:
        // A shorter code has no check digit to compare and passes as it is. For EAN-13,
        // "1234567890123" is computed again from its first 12 digits, which give 8, so
        // "1234567890128" is encoded and a warning is set.
        if (code.size() == symbology->fullLength && allDigits(code)) {
            const QString right = computedCheckDigit(symbologyId, code.left(code.size() - 1));
            if (!right.isEmpty() && right != code.right(1)) {
                drawing.warning =
                    QStringLiteral("angka pemeriksa %1 pada \"%2\" salah, dipakai %3").arg(code.right(1), code, right);
                code = code.left(code.size() - 1) + right;
            }
        }
        break;
    case Mend::Codabar: {
        static const QString startStop = QStringLiteral("ABCDabcd");
        if (!startStop.contains(code.front()))
            code.prepend(QLatin1Char('A'));
        // The size test keeps a lone "A" from serving as both start and stop, so it becomes "AA";
        // "123" becomes "A123A".
        if (code.size() < 2 || !startStop.contains(code.back()))
            code.append(QLatin1Char('A'));
        break;
    }
    // zint expects identifiers in square brackets unless GS1PARENS_MODE is set, so the first
    // character decides the flags.
    case Mend::Gs1:
        if (code.startsWith(QLatin1Char('(')))
            inputMode = GS1_MODE | GS1PARENS_MODE | GS1NOCHECK_MODE;
        else if (code.startsWith(QLatin1Char('[')))
            inputMode = GS1_MODE | GS1NOCHECK_MODE;
        else
            symbologyId = BARCODE_CODE128; // no identifiers: the data as given
        break;
    }
    // Start and stop characters added for Codabar stay out of the readable text, while a corrected
    // check digit shows in it.
    drawing.text = symbology->mend == Mend::Codabar ? data : code;
    const Symbol symbol = encode(symbologyId, inputMode, code);
    if (!symbol) {
        drawing.error = QStringLiteral("memori tidak cukup untuk kode batang");
        return drawing;
    }
    // The order matters: the vector is built only after a successful encoding, and errtxt holds
    // zint's reason when either step fails.
    if (symbol->symbology < 0 || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        drawing.error = QStringLiteral("\"%1\" tidak dapat dijadikan kode batang %2 (%3)")
                            .arg(data, barType, QString::fromLatin1(symbol->errtxt));
        return drawing;
    }
    const zint_vector &vector = *symbol->vector;
    // Guards the divisions below against a zero size.
    if (vector.width <= 0 || vector.height <= 0)
        return drawing;
    double sx = box.width() / vector.width;
    double sy = box.height() / vector.height;
    double dx = 0, dy = 0;
    // The smaller scale keeps the modules square and the spare room is halved: a 50 x 50 vector in
    // a 100 x 150 box gets scale 2, dx = 0 and dy = (150 - 100) / 2 = 25.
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
