#pragma once
#include <QString>
#include <QStringList>

// The kind of document being paid, as the drop-down "Jenis Setoran" names it.
enum class PaymentKind { None, Sptpd, Skpd, Stpd, Skpdkb };

// "SPTPD", "SKPD", "STPD", "SKPDKB"; anything else (the empty item
// "====Pilih Item====" included) is None.
PaymentKind paymentKindOf(const QString &text);
// The kind's word, which slips and ledger tax rows carry in NMSU.
QString paymentKindWord(PaymentKind kind);
// The items of the drop-down, in order.
QStringList paymentKindItems();
inline const QString kNoKindChosen = QStringLiteral("====Pilih Item====");
