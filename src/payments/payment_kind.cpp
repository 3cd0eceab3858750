/*
 * Translates between the drop-down's words, the payment kinds and the two document types used by
 * the record's money and by the money gate. One table of pairs serves both directions and the list
 * of items, so a word that is shown can also be read back.
 */
#include "payments/payment_kind.h"

#include <array>
#include <utility>

namespace {

// The order here is the order of the drop-down. The array size is fixed at 4 and must grow with a
// new kind.
const std::array<std::pair<PaymentKind, const char *>, 4> kKindWords = {{
    {PaymentKind::Sptpd, "SPTPD"},
    {PaymentKind::Skpd, "SKPD"},
    {PaymentKind::Stpd, "STPD"},
    {PaymentKind::Skpdkb, "SKPDKB"},
}};

} // namespace

PaymentKind paymentKindOf(const QString &text)
{
    // The comparison is exact and case-sensitive: "SKPD" gives Skpd, while "skpd" or "SKPD " gives
    // None.
    for (const auto &[kind, word] : kKindWords)
        if (text == QLatin1String(word))
            return kind;
    return PaymentKind::None;
}

QString paymentKindWord(PaymentKind kind)
{
    for (const auto &[k, word] : kKindWords)
        if (k == kind)
            return QString::fromLatin1(word);
    return {};
}

QStringList paymentKindItems()
{
    QStringList items;
    for (const auto &entry : kKindWords)
        items << QString::fromLatin1(entry.second);
    return items;
}

std::optional<DocumentKind> documentOf(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Sptpd:
    case PaymentKind::Skpd: return DocumentKind::Return;
    case PaymentKind::Stpd: return DocumentKind::Stpd;
    case PaymentKind::Skpdkb: return DocumentKind::Underpayment;
    case PaymentKind::None: break;
    }
    return std::nullopt;
}

money_gate::Document gateDocumentOf(PaymentKind kind)
{
    // Unlike documentOf, the gate keeps an SKPD apart from an SPTPD, and no kind still yields a
    // document, the return.
    switch (kind) {
    case PaymentKind::Skpd: return money_gate::Document::Assessment;
    case PaymentKind::Stpd: return money_gate::Document::Stpd;
    case PaymentKind::Skpdkb: return money_gate::Document::Underpayment;
    case PaymentKind::Sptpd:
    case PaymentKind::None: break;
    }
    return money_gate::Document::Return;
}
