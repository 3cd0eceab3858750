/*
 * Works out what a bank transfer has to pay and books it into the ledger without writing a slip.
 * The lookup borrows the counter's lookup and replaces its amounts with the transfer's own. Saving
 * runs in a fixed order: right and entry are checked, the record's payment group is written, the
 * ledger rows are built from the record that write returns, and the audit text follows. The rows
 * are assembled from one shared base, over which each row lays its own label, amount and account.
 * Only a save that gets through every step reaches the commit.
 */
#include "payments/transfer_payment.h"

#include "common/date_triple.h"
#include "db/audit.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "payments/ledger_rows.h"
#include "payments/payment_figures.h"
#include "payments/payment_kind.h"
#include "shell/login_service.h"
#include "shell/login_state.h"
#include "ui/access_guard.h"

namespace {

// Adds the three parts under the given column names, or none of them when the date cannot be
// split, so a row never carries half a date.
void putDate(RowValues &row, const char *th, const char *bl, const char *hr, const QDate &date)
{
    const std::optional<DateTriple> t = PecahTanggal(date);
    if (!t)
        return;
    row << RowValues{{QLatin1String(th), t->year2}, {QLatin1String(bl), t->month}, {QLatin1String(hr), t->day}};
}

} // namespace

// Returns and assessments share the default labels; only the two kinds named here have their own.
TransferRowLabels transferRowLabels(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Stpd: return {QStringLiteral("BNG STP"), QStringLiteral("DND STP")};
    case PaymentKind::Skpdkb: return {QStringLiteral("BNG KB"), QStringLiteral("DND KB")};
    default: return {QStringLiteral("BNG SKP"), QStringLiteral("DND SKP")};
    }
}

PaymentAmounts transferAmounts(TransferBy by, PaymentKind kind, const QSqlRecord &record, const QDate &enteredOn,
                               const QDate &serverDay)
{
    const penalty::Cap cap = penalty::Cap::TwentyFourMonths;
    PaymentAmounts a;
    // Without a kind there is no column to read from, so the amounts go back as they were
    // constructed.
    if (kind == PaymentKind::None)
        return a;
    const bool underpayment = kind == PaymentKind::Skpdkb;
    // Each kind keeps its interest in a column of its own, while the tax differs only for an
    // underpayment.
    a.bunga = recordAmount(record, kind == PaymentKind::Stpd ? "BUSTP" : underpayment ? "BUKB" : "BUSPT");
    a.principal = recordAmount(record, underpayment ? "PAJAKP" : "PAJAK");
    // Leaves before the penalty steps, so denda, ddkb and ddret keep their initial values and the
    // total is interest plus principal.
    if (by == TransferBy::Administrator) {
        a.total = a.bunga + a.principal;
        return a;
    }
    // Of the kinds other than the underpayment, only Skpd gets a penalty here, counted from its
    // due date BSKP.
    if (kind == PaymentKind::Skpd)
        a.denda = penalty::wholeRupiah(a.principal, penalty::monthsToDate(dueDateOf(record, "BSKP"), enteredOn, cap));
    if (underpayment) {
        // Counted to the server's day, so the typed entry date does not change this penalty.
        const int months = penalty::monthsToDate(dueDateOf(record, "BKB"), serverDay, cap);
        const penalty::UnderpaymentPenalty p = penalty::underpaymentHundredthsFirst(
            {recordAmount(record, "RPKB"), recordAmount(record, "BUNGARP"), recordAmount(record, "NAKB")}, months);
        a.denda = p.denda;
        a.ddkb = p.ddkb;
        a.ddret = p.ddret;
    }
    // ddkb and ddret are details of the underpayment and are not added. With interest 10, penalty
    // 4 and principal 200 the total is 214.
    a.total = a.bunga + a.denda + a.principal;
    return a;
}

PaymentLookup lookUpTransfer(const PaymentWindowSettings &settings, TransferBy by, const PaymentKey &key,
                             PaymentKind kind, const QDateTime &serverTime, const QDate &enteredOn,
                             const LocationChooser &chooseLocation)
{
    // The counter's lookup decides the outcome. The amounts are replaced only when it is Open and
    // marked as computed; otherwise they stay as the counter's lookup gave them.
    PaymentLookup found = lookUpPayment(settings, key, kind, serverTime, chooseLocation);
    // a transfer counts its penalty between calendar dates
    if (found.outcome == LookupOutcome::Open && found.computed)
        found.amounts = amountsStillDue(found.record, kind,
                                        transferAmounts(by, kind, found.record, enteredOn, serverTime.date()));
    return found;
}

RowValues transferRowBase(LedgerWriter writer, const QSqlRecord &record, const QSqlRecord &taxpayer, PaymentKind kind,
                          const QDate &depositOn, const QDate &enteredOn)
{
    // QSqlRecord::value gives an invalid QVariant for a name the record does not hold, so a
    // misspelt column shows up as an empty value and not as an error.
    const auto copy = [&record](const char *column) { return record.value(QLatin1String(column)); };
    const LedgerFlags &flags = ledgerFlags(writer);
    // Taken from the writer's flags and not from the payment kind: the same kind can be booked by
    // either sort of writer.
    const bool penaltyOnly = flags.jenset == LedgerFlags::PenaltyOnlyMark::EveryRow;
    const bool underpayment = kind == PaymentKind::Skpdkb;
    // Goes into both AYSU and KDTAG: K for an underpayment, T for an STPD, and a null value for
    // everything else.
    const QVariant letter = underpayment                ? QVariant(QStringLiteral("K"))
                            : kind == PaymentKind::Stpd ? QVariant(QStringLiteral("T"))
                                                        : QVariant();
    const QVariant zero(0);

    // Several columns change their name on the way: KE becomes KEP, and the assessment's dates
    // THSKP to HRBSKP become the SU columns. PAJAK receives the record's RPSSP, the money
    // received, not the record's own PAJAK.
    RowValues common{{"KEP", copy("KE")},
                     {"THSU", copy("THSKP")},
                     {"BLSU", copy("BLSKP")},
                     {"HRSU", copy("HRSKP")},
                     {"THBSU", copy("THBSKP")},
                     {"BLBSU", copy("BLBSKP")},
                     {"HRBSU", copy("HRBSKP")},
                     {"PAJAK", penaltyOnly ? QVariant(0) : copy("RPSSP")},
                     {"KEC", taxpayer.value(QStringLiteral("BKEC"))},
                     {"KEL", taxpayer.value(QStringLiteral("BKEL"))},
                     {"LUNAS", flags.lunas},
                     {"KDSET", flags.kdset},
                     {"KDBANK", flags.kdbank},
                     {"AYSU", letter},
                     {"KDTAG", letter}};
    // These columns have the same name in the record and in the ledger.
    for (const char *column : {"THP", "BLP", "HRP", "PR", "NOPOK", "URS", "PEM", "ORG", "PRG", "KGT", "DIN", "BID",
                               "SUB", "GOL", "TPSET", "NOSSP", "PEND", "PAD", "KDRE"})
        common.append({QLatin1String(column), copy(column)});
    // Without a valid deposit date the record's own deposit columns are kept. The THSET group
    // below has no such fallback.
    if (depositOn.isValid())
        putDate(common, "THSTP", "BLSTP", "HRSTP", depositOn);
    else
        common << RowValues{{"THSTP", copy("THSTP")}, {"BLSTP", copy("BLSTP")}, {"HRSTP", copy("HRSTP")}};
    putDate(common, "THSET", "BLSET", "HRSET", depositOn);
    putDate(common, "THESSP", "BLESSP", "HRESSP", enteredOn);
    // Starting values for columns a transfer mostly leaves at zero. A row may lay its own amount
    // over them, as the underpayment's penalty row does with DDKB.
    for (const char *column :
         {"NAIK", "ADM",   "RPSSTP", "RPSKB", "RPSRET", "UK1",  "UK2",   "UK3",   "KDMED", "KDREF", "BAKB",  "BASTP",
          "BLBU", "RPRET", "RPSTP",  "RPKB",  "BUSTP",  "BUKB", "BURET", "DDSTP", "DDKB",  "DDRET", "TGCGT", "TGCAIR"})
        common.append({QLatin1String(column), zero});
    if (penaltyOnly)
        common.append({QStringLiteral("JENSET"), QStringLiteral("B")});
    return common;
}

// Builds the rows in the order interest, penalty, tax. For interest 10, penalty 4 and RPSSP 200
// the RPSET values are 10, 4 and 200, and the tax row also shows 10 in BUSKP and 4 in DDSKP.
// Summing RPSET gives 214; adding BUSKP and DDSKP to it would count interest and penalty twice.
QList<RowValues> transferLedgerRows(const QSqlRecord &record, const QSqlRecord &taxpayer, PaymentKind kind,
                                    const PaymentAmounts &amounts, const Decimal &assessedTax, const QDate &depositOn,
                                    const QDate &enteredOn, const QString &stamp)
{
    const auto copy = [&record](const char *column) { return record.value(QLatin1String(column)); };
    const bool underpayment = kind == PaymentKind::Skpdkb;
    const QVariant zero(0);
    const RowValues common = transferRowBase(LedgerWriter::Transfer, record, taxpayer, kind, depositOn, enteredOn);

    // The rows of the bank's booking of the same counter slip: the interest
    // row holds the interest, the penalty row the whole penalty (an SKPDKB's
    // increase NAKB included, repeated in DDKB), and the tax row both beside
    // the tax, so every book reads the same money whichever station took it.
    const TransferRowLabels labels = transferRowLabels(kind);
    const QVariant interest = amounts.bunga.toVariant();
    const QVariant penalty = amounts.denda.toVariant();
    // Holds only what differs from row to row; the shared columns are merged in by the loop at the
    // end.
    const auto own = [&](const QString &label, const QVariant &amount, const QVariant &buskp, const QVariant &ddskp,
                         const QVariant &pjk, const QVariant &ayt, const QVariant &jen) {
        return RowValues{{"NMSU", label},
                         {"RPSET", amount},
                         {"BUSKP", buskp},
                         {"DDSKP", ddskp},
                         {"RPSSKP", assessedTax.toVariant()},
                         {"RPSKP", assessedTax.toVariant()},
                         {"PJK", pjk},
                         {"AYT", ayt},
                         {"JEN", jen}};
    };

    QList<RowValues> rows;
    if (amounts.bunga > Decimal()) {
        // Booked under PJK 4, AYT 6, with the record's AYT moved into JEN, so a record of AYT 3
        // gives the account 4, 6, 3. The penalty row does the same under AYT 7.
        rows << own(labels.interest, interest, interest, zero, 4, 6, copy("AYT"));
        rows.last().append({QStringLiteral("NMUK"), stamp});
    }
    if (amounts.denda > Decimal()) {
        rows << own(labels.penalty, penalty, zero, penalty, 4, 7, copy("AYT"));
        if (underpayment)
            rows.last().append({QStringLiteral("DDKB"), penalty});
    }
    // Added without a condition, so the list is never empty, and it stays on the record's own
    // account.
    rows << own(paymentKindWord(kind), copy("RPSSP"), interest, penalty, copy("PJK"), copy("AYT"), copy("JEN"));
    for (RowValues &row : rows) {
        // Starts from the shared columns and lays the row's own over them. The other way round,
        // the shared zeros would take the place of the penalty in DDKB.
        RowValues whole = common;
        for (const auto &[column, value] : row)
            setRowValue(whole, column, value);
        row = whole;
    }
    return rows;
}

bool operatorMayEditPayments()
{
    return access_guard::holds(access_guard::right(QStringLiteral("admin"), 8));
}

TransferResult saveTransfer(TransferBy by, const PaymentEntry &entry, const Decimal &assessedTax)
{
    // Checked before the transaction opens, so a refused administrator writes nothing.
    if (by == TransferBy::Administrator && !operatorMayEditPayments())
        return TransferResult::NotAllowed;
    // Tells the check where the principal came from: typed by the administrator, or taken from the
    // record for the office.
    requireStorablePayment(entry, by == TransferBy::Administrator ? PrincipalSource::Typed : PrincipalSource::Record);
    const QSqlDatabase db = recordDb();
    Transaction tx(db);
    // Has to come before the ledger rows, because they take RPSSP and the deposit columns from the
    // record returned here.
    const PaidRecord paid = writePaymentGroupOf(entry);
    // Each refusal returns before the commit. There is no default branch: a result added to
    // SaveResult and not listed here would go on to the booking.
    switch (paid.result) {
    case SaveResult::Saved: break;
    case SaveResult::PaidMeanwhile: return TransferResult::PaidMeanwhile;
    case SaveResult::InterestTakenMeanwhile: return TransferResult::InterestTakenMeanwhile;
    case SaveResult::UnderInstalment: return TransferResult::UnderInstalment;
    case SaveResult::RecordGone: return TransferResult::RecordGone;
    case SaveResult::DocumentGone: return TransferResult::DocumentGone;
    case SaveResult::DocumentChanged: return TransferResult::DocumentChanged;
    }
    PaymentStore store(db);
    const QString stamp = counterStamp(entry.operatorName, entry.serverTime);
    for (const RowValues &row : transferLedgerRows(paid.record, paid.taxpayer, entry.kind, entry.amounts, assessedTax,
                                                   entry.depositOn, entry.enteredOn, stamp))
        store.appendLedgerRow(row);

    const QString description = paymentAuditText(paid.record, entry.accountName);
    SimpanHistoriProses(description, entry.operatorName, payment_texts::transferAuditKind());
    // The administrator's transfer gets this second audit row, with assessed and received amounts
    // side by side. All four texts go into one arg call, so a percent sign followed by a digit
    // inside the description is not taken for a place marker.
    if (by == TransferBy::Administrator)
        SimpanHistoriProses(
            QStringLiteral("%1 Ketetapan:%2 Diterima:%3 Operator:%4")
                .arg(description, assessedTax.toString(), entry.amounts.principal.toString(), entry.operatorName),
            entry.operatorName, payment_texts::adminTransferAuditKind());
    // Stays last, so an exception from a ledger or audit row leaves before the payment is
    // committed.
    tx.commit();
    return TransferResult::Saved;
}
