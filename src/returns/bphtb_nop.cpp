/*
 * Converts the tax-object number between its masked box text and the six column values. Saving
 * goes through splitNop, nopValues and nopComplete in turn; joinNop is the way back. One table of
 * widths fixes both the number of parts and their padding.
 */
#include "returns/bphtb_nop.h"

#include "common/text_routines.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 6> kWidths{2, 2, 3, 3, 3, 4};

} // namespace

// The backslashes make the zeros literal; a bare 0 would be a mask character for a digit.
const QString kNopInputMask = QStringLiteral("\\0\\0.\\0\\0.999.999.999.9999");
const QString kEmptyNop = QStringLiteral("00.00.   .   .   .    ");

const QStringList &nopColumns()
{
    static const QStringList columns{QStringLiteral("NOP1"), QStringLiteral("NOP2"), QStringLiteral("NOP3"),
                                     QStringLiteral("NOP4"), QStringLiteral("NOP5"), QStringLiteral("NOP6")};
    return columns;
}

QStringList splitNop(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char('.'));
    for (QString &piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

QVariantList nopValues(const QStringList &pieces)
{
    // Nine digits at most keep toInt() within the range of int.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    QVariantList values;
    for (qsizetype i = 0; i < qsizetype(kWidths.size()); ++i) {
        const QString piece = i < pieces.size() ? pieces[i] : QString();
        if (piece.isEmpty())
            values << QVariant();
        else if (digits.match(piece).hasMatch())
            values << piece.toInt();
        else
            return {};
    }
    return values;
}

bool nopComplete(const QVariantList &values)
{
    // The size test is needed for the empty list of a refused text, on which none_of alone would
    // be true.
    return values.size() == qsizetype(kWidths.size())
           && std::none_of(values.begin(), values.end(), [](const QVariant &v) { return v.isNull(); });
}

QString joinNop(const QVariantList &parts)
{
    QStringList pieces;
    for (qsizetype i = 0; i < qsizetype(kWidths.size()); ++i) {
        // a NULL column reads as empty, whatever type the driver gives it
        const QString part = i < parts.size() && !parts[i].isNull() ? parts[i].toString().trimmed() : QString();
        // In the third part 5 becomes "005" and an empty value three blanks, so the dots stay in
        // place.
        pieces << (part.isEmpty() ? QString(kWidths[i], QLatin1Char(' ')) : ZeroPad(part, kWidths[i]));
    }
    return pieces.join(QLatin1Char('.'));
}
