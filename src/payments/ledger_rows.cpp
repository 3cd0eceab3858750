#include "payments/ledger_rows.h"

#include <QVariant>

namespace {

Decimal money(const QSqlRecord &slip, const char *column)
{
    return Decimal::fromVariant(slip.value(QLatin1String(column))).value_or(Decimal());
}

struct KindColumns {
    const char *word;
    const char *shortKind; // of the interest and penalty labels
    const char *interest;
    const char *penalty;
    const char *penaltyIncrease; // added to the penalty, or nullptr
};

// SPTPD and SKPD slips book alike.
const KindColumns kKinds[] = {
    {"SPTPD", "SKP", "BUSKP", "DDSKP", nullptr},   {"SKPD", "SKP", "BUSKP", "DDSKP", nullptr},
    {"STPD", "STP", "BUSTP", "DDSTP", nullptr},    {"SKPDKB", "SKB", "BUKB", "DDKB", "DDRET"},
    {"SKPD-A", "SK-A", "BUSKP", "DDSKP", nullptr},
};

// Columns every row copies from the slip (after the row's own columns).
const char *const kCopied[] = {"THP",   "BLP",    "HRP",   "KEP",    "AYSU",  "PR",    "NOPOK",  "URS",   "PEM",
                               "ORG",   "PRG",    "KGT",   "DIN",    "BID",   "SUB",   "GOL",    "KDSET", "KDBANK",
                               "TPSET", "THSET",  "BLSET", "HRSET",  "NOSSP", "TGCGT", "TGCAIR", "KDTAG", "NAIK",
                               "ADM",   "RPSSTP", "RPSKB", "RPSRET", "UK1",   "UK2",   "UK3",    "DUP"};
// Columns every row writes as 0.
const char *const kZero[] = {"HRSU",  "BLSU",  "THSU",  "HRBSU", "BLBSU", "THBSU", "KDMED", "KDREF",
                             "HRSTP", "BLSTP", "THSTP", "BAKB",  "PAJAK", "RPRET", "RPSKP", "RPSTP",
                             "RPKB",  "BUSTP", "BUKB",  "BURET", "DDSTP", "DDRET"};

void fillFromSlip(RowValues &row, const QSqlRecord &slip, const QVariant &bkec, const QVariant &bkel,
                  const QString &stamp)
{
    for (const char *column : kZero)
        row.append({QLatin1String(column), 0});
    for (const char *column : kCopied) {
        const QVariant value = slip.value(QLatin1String(column));
        row.append({QLatin1String(column), value});
    }
    row.append({QStringLiteral("KEC"), bkec});
    row.append({QStringLiteral("KEL"), bkel});
    // the entry date of the rows is the slip's deposit date
    row.append({QStringLiteral("THESSP"), slip.value(QStringLiteral("THSET"))});
    row.append({QStringLiteral("BLESSP"), slip.value(QStringLiteral("BLSET"))});
    row.append({QStringLiteral("HRESSP"), slip.value(QStringLiteral("HRSET"))});
    row.append({QStringLiteral("KET"), stamp.isEmpty() ? QVariant() : QVariant(stamp)});
}

} // namespace

std::optional<SlipBooking> bookingOfSlip(const QSqlRecord &slip)
{
    const QString word = slip.value(QStringLiteral("NMSU")).toString().trimmed();
    for (const KindColumns &kind : kKinds) {
        if (word != QLatin1String(kind.word))
            continue;
        SlipBooking booking;
        booking.kindWord = word;
        booking.interestLabel = QStringLiteral("BNG ") + QLatin1String(kind.shortKind);
        booking.penaltyLabel = QStringLiteral("DND ") + QLatin1String(kind.shortKind);
        booking.tax = money(slip, "RPSET");
        booking.interest = money(slip, kind.interest);
        booking.penalty = money(slip, kind.penalty);
        if (kind.penaltyIncrease)
            booking.penalty += money(slip, kind.penaltyIncrease);
        booking.underpayment = kind.penaltyIncrease != nullptr;
        return booking;
    }
    return std::nullopt;
}

QList<RowValues> ledgerRowsOfSlip(const QSqlRecord &slip, const SlipBooking &booking, const QVariant &bkec,
                                  const QVariant &bkel, const QString &stamp)
{
    const Decimal zero;
    // interest and penalty without a tax part: a payment of those alone
    const QVariant jenset = booking.tax > zero ? QVariant() : QVariant(QStringLiteral("B"));
    const QVariant taxKind = slip.value(QStringLiteral("AYT"));
    const auto account = [&](RowValues &row, const QVariant &pjk, const QVariant &ayt, const QVariant &jen) {
        row << qMakePair(QStringLiteral("PEND"), slip.value(QStringLiteral("PEND")))
            << qMakePair(QStringLiteral("PAD"), slip.value(QStringLiteral("PAD")))
            << qMakePair(QStringLiteral("PJK"), pjk) << qMakePair(QStringLiteral("AYT"), ayt)
            << qMakePair(QStringLiteral("JEN"), jen);
    };

    // the interest and penalty rows, on the accounts 4.6 and 4.7 of the tax kind
    const auto componentRow = [&](const QString &label, const Decimal &amount, const char *amountColumn, int ayt) {
        RowValues row{{QStringLiteral("NMSU"), label},
                      {QStringLiteral("RPSET"), amount.toVariant()},
                      {QLatin1String(amountColumn), amount.toVariant()},
                      {QStringLiteral("RPSSKP"), booking.tax.toVariant()},
                      {QStringLiteral("JENSET"), jenset}};
        account(row, 4, ayt, taxKind);
        return row;
    };

    QList<RowValues> rows;
    if (booking.interest > zero)
        rows << componentRow(booking.interestLabel, booking.interest, "BUSKP", 6);
    if (booking.penalty > zero) {
        rows << componentRow(booking.penaltyLabel, booking.penalty, "DDSKP", 7);
        if (booking.underpayment)
            rows.last().append({QStringLiteral("DDKB"), booking.penalty.toVariant()});
    }
    if (booking.tax > zero) {
        RowValues row{{QStringLiteral("NMSU"), booking.kindWord},
                      {QStringLiteral("RPSET"), booking.tax.toVariant()},
                      {QStringLiteral("DDSKP"), booking.penalty.toVariant()},
                      {QStringLiteral("BUSKP"), booking.interest.toVariant()},
                      {QStringLiteral("RPSSKP"), booking.tax.toVariant()}};
        account(row, slip.value(QStringLiteral("PJK")), taxKind, slip.value(QStringLiteral("JEN")));
        rows << row;
    }
    for (RowValues &row : rows)
        fillFromSlip(row, slip, bkec, bkel, stamp);
    return rows;
}
