#include "payments/ledger_rows.h"

#include <QVariant>

namespace {

Decimal money(const QSqlRecord &slip, const char *column)
{
    return Decimal::fromVariant(slip.value(QLatin1String(column))).value_or(Decimal());
}

struct KindColumns {
    const char *word;
    const char *listItem;  // the older station's list item, which names its tax row
    const char *shortKind; // of the interest and penalty labels
    const char *interest;
    const char *penalty;
    bool underpayment; // DDRET adds to the penalty; DDKB repeats it
};

// SPTPD and SKPD slips book alike.
const KindColumns kKinds[] = {
    {"SPTPD", "SPTPD", "SKP", "BUSKP", "DDSKP", false},     {"SKPD", "SKPD", "SKP", "BUSKP", "DDSKP", false},
    {"STPD", "STPD", "STP", "BUSTP", "DDSTP", false},       {"SKPDKB", "SKPDKB", "SKB", "BUKB", "DDKB", true},
    {"SKPD-A", "SKPD-A ", "SK-A", "BUSKP", "DDSKP", false},
};

// What sets the three stations apart beyond their flags; what a slip books,
// and in which columns of its rows, is the same at every station, so every
// book reads one payment alike whichever station booked it.
struct ValidationRules {
    LedgerWriter writer;
    bool taxRowNamesListItem; // the tax row's NMSU is the list item, blanks included
    bool entryDateOfSlip;     // the rows' entry date is the slip's, not its deposit date
};

const ValidationRules &rulesOf(SlipValidation how)
{
    static const ValidationRules bank{LedgerWriter::BankValidation, false, false};
    static const ValidationRules older{LedgerWriter::OlderBankValidation, true, true};
    static const ValidationRules penaltyOnly{LedgerWriter::PenaltyOnlyValidation, false, false};
    switch (how) {
    case SlipValidation::Older: return older;
    case SlipValidation::PenaltyOnly: return penaltyOnly;
    case SlipValidation::Bank: break;
    }
    return bank;
}

// Columns every row copies from the slip (after the row's own columns).
const char *const kCopied[] = {"THP",   "BLP",    "HRP",   "KEP",    "AYSU",  "PR",    "NOPOK",  "URS",   "PEM",
                               "ORG",   "PRG",    "KGT",   "DIN",    "BID",   "SUB",   "GOL",    "KDSET", "KDBANK",
                               "TPSET", "THSET",  "BLSET", "HRSET",  "NOSSP", "TGCGT", "TGCAIR", "KDTAG", "NAIK",
                               "ADM",   "RPSSTP", "RPSKB", "RPSRET", "UK1",   "UK2",   "UK3",    "DUP",   "KDRE"};
// Columns every row writes as 0.
const char *const kZero[] = {"HRSU",  "BLSU",  "THSU",  "HRBSU", "BLBSU", "THBSU", "KDMED", "KDREF",
                             "HRSTP", "BLSTP", "THSTP", "BAKB",  "PAJAK", "RPRET", "RPSKP", "RPSTP",
                             "RPKB",  "BUSTP", "BUKB",  "BURET", "DDSTP", "DDRET"};

// The filling from the slip runs after the row's own columns and wins.
void put(RowValues &row, const QString &column, const QVariant &value)
{
    setRowValue(row, column, value);
}

void fillFromSlip(RowValues &row, const QSqlRecord &slip, const ValidationRules &rules, const QVariant &bkec,
                  const QVariant &bkel, const QString &stamp)
{
    for (const char *column : kZero)
        put(row, QLatin1String(column), 0);
    for (const char *column : kCopied)
        put(row, QLatin1String(column), slip.value(QLatin1String(column)));
    put(row, QStringLiteral("KEC"), bkec);
    put(row, QStringLiteral("KEL"), bkel);
    const char *const entry[] = {"THESSP", "BLESSP", "HRESSP"};
    const char *const deposit[] = {"THSET", "BLSET", "HRSET"};
    for (int i = 0; i < 3; ++i)
        put(row, QLatin1String(entry[i]), slip.value(QLatin1String(rules.entryDateOfSlip ? entry[i] : deposit[i])));
    const LedgerFlags &flags = ledgerFlags(rules.writer);
    if (flags.ket == LedgerFlags::Remark::BankStamp && !stamp.isEmpty())
        put(row, QStringLiteral("KET"), stamp);
}

} // namespace

bool slipCarriesTax(const QSqlRecord &slip)
{
    return slip.value(QStringLiteral("JENSET")).toString().trimmed() != QLatin1String("B");
}

std::optional<SlipBooking> bookingOfSlip(const QSqlRecord &slip, SlipValidation how)
{
    const QString word = slip.value(QStringLiteral("NMSU")).toString().trimmed();
    for (const KindColumns &kind : kKinds) {
        if (word != QLatin1String(kind.word))
            continue;
        SlipBooking booking;
        booking.kindWord = rulesOf(how).taxRowNamesListItem ? QLatin1String(kind.listItem) : word;
        booking.interestLabel = QStringLiteral("BNG ") + QLatin1String(kind.shortKind);
        booking.penaltyLabel = QStringLiteral("DND ") + QLatin1String(kind.shortKind);
        if (slipCarriesTax(slip))
            booking.tax = money(slip, "RPSET");
        booking.interest = money(slip, kind.interest);
        booking.penalty = money(slip, kind.penalty);
        if (kind.underpayment)
            booking.penalty += money(slip, "DDRET");
        booking.underpayment = kind.underpayment;
        return booking;
    }
    return std::nullopt;
}

QList<RowValues> ledgerRowsOfSlip(const QSqlRecord &slip, const SlipBooking &booking, const QVariant &bkec,
                                  const QVariant &bkel, const QString &stamp, SlipValidation how)
{
    const ValidationRules &rules = rulesOf(how);
    const Decimal zero;
    // interest and penalty without a tax part: a payment of those alone
    const bool markWithoutTax = ledgerFlags(rules.writer).jenset == LedgerFlags::PenaltyOnlyMark::WithoutTax;
    const QVariant jenset = markWithoutTax && booking.tax <= zero ? QVariant(QStringLiteral("B")) : QVariant();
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
        fillFromSlip(row, slip, rules, bkec, bkel, stamp);
    return rows;
}

const LedgerFlags &ledgerFlags(LedgerWriter writer)
{
    using Stamp = LedgerFlags::CounterStamp;
    using Mark = LedgerFlags::PenaltyOnlyMark;
    using Remark = LedgerFlags::Remark;
    const QVariant slips; // the validations keep the slip's codes
    const QVariant receipt1(1), receipt10(10), paid(QStringLiteral("L"));
    // clang-format off
    static const LedgerFlags flags[] = {
        /* BankValidation        */ {slips, slips, {}, Stamp::None, Mark::WithoutTax, Remark::BankStamp},
        /* OlderBankValidation   */ {slips, slips, {}, Stamp::None, Mark::WithoutTax, Remark::None},
        /* PenaltyOnlyValidation */ {slips, slips, {}, Stamp::None, Mark::WithoutTax, Remark::None},
        /* Transfer              */ {receipt1, receipt10, paid, Stamp::InterestRow, Mark::Never, Remark::None},
        /* PenaltyOnlyTransfer   */ {receipt1, receipt10, paid, Stamp::InterestRow, Mark::EveryRow, Remark::None},
        /* OtherReceipt          */ {receipt1, receipt10, {}, Stamp::None, Mark::Never, Remark::Typed},
        /* TreasurerDeposit      */ {QVariant(2), QVariant(20), {}, Stamp::EveryRow, Mark::Never, Remark::Typed},
    };
    // clang-format on
    return flags[static_cast<int>(writer)];
}
