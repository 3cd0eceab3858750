#pragma once
#include "taxrecord/money_gate.h"
#include "taxrecord/record_money.h"

#include <QString>
#include <QStringList>

#include <optional>

// The kind of document being paid, as the drop-down "Jenis Setoran" names it.
enum class PaymentKind { None, Sptpd, Skpd, Stpd, Skpdkb };

// "SPTPD", "SKPD", "STPD", "SKPDKB"; anything else (the empty item
// "====Pilih Item====" included) is None.
PaymentKind paymentKindOf(const QString &text);
// The kind's word, which slips and ledger tax rows carry in NMSU.
QString paymentKindWord(PaymentKind kind);
// The items of the drop-down, in order.
QStringList paymentKindItems();
// The document a kind pays, whose interest and penalty the record's money
// counts (taxrecord/record_money.h): none when no kind is chosen.
std::optional<DocumentKind> documentOf(PaymentKind kind);
// The document a payment of the kind acts on, as the money gate names it (no
// kind: the return).
money_gate::Document gateDocumentOf(PaymentKind kind);
inline const QString kNoKindChosen = QStringLiteral("====Pilih Item====");
