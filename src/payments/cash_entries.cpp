/*
 * Books hand-entered receipts of three kinds and finds the accounts, taxpayers and earlier rows
 * they need. The entry's kind selects the table, the row condition and the audit wording, and one
 * condition builder serves both the search for earlier rows and the next free sequence. Saving
 * checks the entry first, then in one transaction moves replaced rows to history, appends the new
 * row and writes the audit line. A deposit also gets a bank row built from its ledger row, and a
 * slip must pass the money gate of the tax record it belongs to.
 */
#include "payments/cash_entries.h"

#include "db/audit.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/server_clock.h"
#include "db/transaction.h"
#include "db/triple_date_sql.h"
#include "payments/counter_payment.h"
#include "payments/deposit_day.h"
#include "payments/payment_store.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_rows.h"
#include "ui/stored_figures.h"

#include <QSqlQuery>

namespace {

// Deposits with this AYT go under PJK 4, both in the account search and in the row written; the
// two places must agree.
constexpr int kAssetRentalKind = 23;

// Copied from the entry's account into its row. The search for earlier bankbkp rows compares them
// too, so a name added here must exist there or be skipped as SUB is.
const char *const kAccountParts[] = {"URS",  "PEM", "ORG", "PRG", "KGT", "DIN", "BID",
                                     "PEND", "PAD", "PJK", "AYT", "JEN", "SUB"};

// Columns every hand-booked row writes as 0.
const char *const kZeroed[] = {"HRSU",   "BLSU",   "THSU",   "HRBSU", "BLBSU",  "THBSU", "KDMED", "KDREF",
                               "HRESSP", "BLESSP", "THESSP", "TGCGT", "TGCAIR", "BLBU",  "BASTP", "HRSTP",
                               "BLSTP",  "THSTP",  "BAKB",   "RPRET", "RPSTP",  "RPKB",  "BUSKP", "BUSTP",
                               "BUKB",   "BURET",  "DDSKP",  "DDSTP", "DDKB",   "DDRET", "NAIK",  "ADM",
                               "RPSSTP", "RPSKB",  "RPSRET", "UK1",   "UK2",    "UK3"};

// The values in ownRows must stay equal to those entryRow writes for the same kind, or earlier
// entries are no longer found and their sequence numbers are given out again.
struct KindRules {
    // Goes into the SQL text as it is, so it must remain a constant of this code.
    const char *table;
    // the entry's own rows among those of its payer and day
    const char *ownRows;
    // Ends in a space because the account name is joined straight on.
    const char *auditText;
    const char *auditAction;
};

const KindRules &rulesOf(CashEntryKind kind)
{
    static const KindRules deposit{"seto", " AND KDSET = 2 AND KDBANK = 20", "Entri data Penyetoran BKP ke BPD ",
                                   "Input Penyetoran BKP ke BPD"};
    static const KindRules other{"seto", " AND KDSU = 'R' AND NMSU = 'LAIN-2'", "Entri data Setoran Lain-lain ",
                                 "Input Setoran Lain-lain"};
    static const KindRules slip{"setbpd", "", "Entri data Penyetoran Tanpa Ketetapan ",
                                "Input Penyetoran Tanpa Ketetapan"};
    // The slip case leaves the switch by break, so a value outside the enum is also treated as a
    // slip. Without a default, a compiler can warn when a new kind is not handled.
    switch (kind) {
    case CashEntryKind::Deposit: return deposit;
    case CashEntryKind::OtherReceipt: return other;
    case CashEntryKind::WithoutAssessment: break;
    }
    return slip;
}

QVariant part(const QSqlRecord &record, const char *column)
{
    return record.value(QLatin1String(column));
}

// The first row on the record database; none when there is none.
std::optional<QSqlRecord> firstFound(const QString &sql, const QVariantList &values)
{
    // The test below looks at fields, not values: a row whose columns are all NULL still counts as
    // found.
    QSqlRecord row = firstRow(recordDb(), sql, values);
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

// The payer's rows of the entry's kind on its day; with the sequence when
// `withSequence`. A deposit is also kept apart by its account.
QString ownRowsCondition(const CashEntry &entry, bool withSequence, QVariantList &values)
{
    // Values are added in the order of their question marks, so a new condition must append its
    // value at the same point. For 5 April 2025 the day gives THP 25, BLP 4 and HRP 5.
    const DepositDay day = depositDayOf(entry.day);
    QString condition = QStringLiteral("NOPOK = ? AND THP = ? AND BLP = ? AND HRP = ?");
    values << entry.payer << day.year2 << day.month << day.day;
    if (withSequence) {
        condition += QStringLiteral(" AND KEP = ?");
        values << entry.sequence;
    }
    condition += QLatin1String(rulesOf(entry.kind).ownRows);
    // a record's own slip of the day is no payment without assessment
    if (entry.kind == CashEntryKind::WithoutAssessment)
        condition += QStringLiteral(" AND ") + withoutAssessmentRow();
    // Deposits are stored with NOPOK 0, so the payer of the entry must be 0 too for its earlier
    // rows to match. These account parts then separate deposits of the same day.
    if (entry.kind == CashEntryKind::Deposit) {
        for (const char *column : {"PEND", "PAD", "PJK", "AYT", "JEN"}) {
            condition += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
            values << part(entry.account, column);
        }
    }
    return condition;
}

QList<qint64> ids(const QString &sql, const QVariantList &values)
{
    QList<qint64> found;
    QSqlQuery q = runSql(recordDb(), sql, values);
    while (q.next())
        found << q.value(0).toLongLong();
    return found;
}

// The bankbkp rows written with an earlier deposit of the entry's key.
QList<qint64> earlierBankDeposits(const CashEntry &entry)
{
    // The key mirrors what bankDepositRow writes: the day in THSET, BLSET and HRSET, the sequence
    // in SETKE, and bank 20. Change both together.
    const DepositDay day = depositDayOf(entry.day);
    QString sql = QStringLiteral("SELECT id FROM bankbkp WHERE THSET = ? AND BLSET = ? AND HRSET = ? AND SETKE = ? "
                                 "AND KDBANK = 20");
    QVariantList values{day.year2, day.month, day.day, entry.sequence};
    for (const char *column : kAccountParts) {
        if (QLatin1String(column) == QLatin1String("SUB"))
            continue; // bankbkp does not keep it
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
        values << part(entry.account, column);
    }
    return ids(sql, values);
}

// Builds the row in layers: day, amount and texts, then the account parts, then the zeros, and
// last the values of the kind, which may replace earlier ones.
RowValues entryRow(const CashEntry &entry, const QString &operatorName)
{
    const DepositDay day = depositDayOf(entry.day);
    const QVariant amount = entry.amount.toVariant();
    RowValues row{{"THP", day.year2},    {"THSET", day.year2},       {"BLP", day.month},      {"BLSET", day.month},
                  {"HRP", day.day},      {"HRSET", day.day},         {"KEP", entry.sequence}, {"RPSET", amount},
                  {"KET", entry.remark}, {"NOSSP", entry.slipNumber}};
    for (const char *column : kAccountParts)
        row.append({QLatin1String(column), part(entry.account, column)});
    for (const char *column : kZeroed)
        row.append({QLatin1String(column), 0});
    const QString stamp = counterStamp(operatorName, WaktuServer());
    // Replaces a column already in the row instead of adding it again, so no column is named twice
    // in the row. It has to run after the account parts are in, or the PJK 4 of an asset rental
    // would be followed by a second PJK.
    const auto set = [&row](const char *column, const QVariant &value) {
        for (auto &[name, v] : row)
            if (name == QLatin1String(column)) {
                v = value;
                return;
            }
        row.append({QLatin1String(column), value});
    };
    switch (entry.kind) {
    case CashEntryKind::Deposit:
        set("NOPOK", 0);
        // asset rental is booked as other revenue
        if (part(entry.account, "AYT").toInt() == kAssetRentalKind)
            set("PJK", 4);
        // For a deposit only RPSET carries the amount; the assessment figures stay 0.
        for (const char *column : {"GOL", "KEC", "KEL", "PAJAK", "RPSKP", "RPSSKP"})
            set(column, 0);
        set("KDSET", 2);
        set("KDBANK", 20);
        set("NMUK", stamp);
        break;
    case CashEntryKind::OtherReceipt:
        set("NOPOK", entry.payer);
        for (const char *column : {"GOL", "KEC", "KEL", "PAJAK", "RPSKP", "RPSSKP"})
            set(column, 0);
        set("PR", QStringLiteral("P"));
        set("KDSU", QStringLiteral("R"));
        set("NMSU", QStringLiteral("LAIN-2"));
        set("KDSET", 1);
        set("KDBANK", 10);
        break;
    case CashEntryKind::WithoutAssessment:
        set("NOPOK", entry.payer);
        set("PR", part(entry.taxpayer, "PR"));
        set("GOL", part(entry.taxpayer, "GOL"));
        set("KEC", part(entry.taxpayer, "BKEC"));
        set("KEL", part(entry.taxpayer, "BKEL"));
        // With no assessment to refer to, the sum paid also stands as the tax and the assessed
        // amounts: a payment of 150000 puts 150000 in RPSET, PAJAK, RPSKP and RPSSKP.
        for (const char *column : {"PAJAK", "RPSKP", "RPSSKP"})
            set(column, amount);
        set("NMSU", QStringLiteral("SKPD"));
        set("KDRE", kWithoutAssessmentKind);
        set("KDSET", 1);
        set("KDBANK", 10);
        set("TPSET", QStringLiteral("B"));
        set("NMUK", stamp);
        break;
    }
    return row;
}

// Takes the account parts from the finished ledger row and not from the entry, so that the PJK 4
// of an asset rental reaches the bank row as well.
RowValues bankDepositRow(const RowValues &ledgerRow, const CashEntry &entry)
{
    RowValues row;
    for (const auto &[column, value] : ledgerRow) {
        static const QStringList copied{"THSET", "BLSET", "HRSET", "URS", "PEM", "ORG", "PRG", "KGT",
                                        "DIN",   "BID",   "PEND",  "PAD", "PJK", "AYT", "JEN"};
        if (copied.contains(column))
            row.append({column, value});
    }
    row << qMakePair(QStringLiteral("SETKE"), QVariant(entry.sequence))
        << qMakePair(QStringLiteral("KDBANK"), QVariant(20))
        << qMakePair(QStringLiteral("NOTOR"), QVariant(entry.slipNumber))
        << qMakePair(QStringLiteral("KDTOR"), QVariant(QStringLiteral("K")))
        << qMakePair(QStringLiteral("RSETOR"), entry.amount.toVariant())
        << qMakePair(QStringLiteral("TGOPR"), QVariant(0));
    return row;
}

// A column missing from the row gives an empty text, not an error, so a misspelt name would only
// show as a gap in the audit line.
QString valueText(const RowValues &row, const char *column)
{
    for (const auto &[name, value] : row)
        if (name == QLatin1String(column))
            return value.toString();
    return {};
}

// "... <account> TH:25 BL:4 HRP:5 KE:1 Berhasil, Nopok :gol.nopok.kec.kel", from the row just written.
QString auditText(const CashEntry &entry, const RowValues &row)
{
    QString text = QLatin1String(rulesOf(entry.kind).auditText) + part(entry.account, "NMREK").toString();
    text += QStringLiteral(" TH:%1 BL:%2 HRP:%3 KE:%4 Berhasil, Nopok :%5.%6.%7.%8")
                .arg(valueText(row, "THP"), valueText(row, "BLP"), valueText(row, "HRP"), valueText(row, "KEP"),
                     valueText(row, "GOL"), valueText(row, "NOPOK"), valueText(row, "KEC"), valueText(row, "KEL"));
    return text;
}

// A slip on the key and account of a tax record is that record's money: it
// passes the record's gate, which raises its version.
void passMoneyGate(qint64 slipId)
{
    // Reads the slip back by its id, so the gate judges the stored row. No gate means no tax
    // record is concerned and nothing is done; a closed one throws, and saveCashEntry then never
    // reaches its commit.
    const QSqlDatabase db = recordDb();
    const std::optional<money_gate::TablePassage> gate = money_gate::enterForSlip(
        db, firstRow(db, QStringLiteral("SELECT * FROM setbpd WHERE id = ?"), {slipId}));
    if (!gate)
        return;
    if (!gate->passage.open())
        throw DbError(office_texts::changedElsewhere());
    money_gate::passed(db, gate->table, gate->passage);
}

} // namespace

// For a deposit the PJK follows from AYT: 23 searches under PJK 4, any other value under 1, and
// the lowest id wins. Other kinds search by AYT and JEN alone, so when several accounts share them
// the one with the lowest PEND, PAD and PJK is taken.
std::optional<QSqlRecord> findCashAccount(CashEntryKind kind, const AccountText &parts)
{
    if (kind == CashEntryKind::Deposit) {
        const int pjk = parts.ayt == kAssetRentalKind ? 4 : 1;
        return firstFound(QStringLiteral("SELECT * FROM tblrek WHERE PEND = 4 AND PAD = 1 AND PJK = ? AND AYT = ? "
                                         "AND JEN = ? ORDER BY id"),
                          {pjk, parts.ayt, parts.jen});
    }
    return firstFound(QStringLiteral("SELECT * FROM tblrek WHERE AYT = ? AND JEN = ? ORDER BY PEND, PAD, PJK, id"),
                      {parts.ayt, parts.jen});
}

// When a number occurs more than once the row with the lowest id is taken, the same one slipsOfDay
// joins.
std::optional<QSqlRecord> findTaxpayer(qint64 nopok)
{
    return firstFound(QStringLiteral("SELECT * FROM wpr WHERE NOPOK = ? ORDER BY id"), {nopok});
}

QList<qint64> earlierCashEntries(const CashEntry &entry)
{
    QVariantList values;
    const QString condition = ownRowsCondition(entry, true, values);
    return ids(QStringLiteral("SELECT id FROM %1 WHERE %2 ORDER BY id")
                   .arg(QLatin1String(rulesOf(entry.kind).table), condition),
               values);
}

// MAX over no rows yields NULL, which reads as 0, so the first entry gets 1. Gaps are not filled:
// with 1 and 3 in use the next is 4.
int nextFreeSequence(const CashEntry &entry)
{
    QVariantList values;
    const QString condition = ownRowsCondition(entry, false, values);
    QSqlQuery q = runSql(
        recordDb(),
        QStringLiteral("SELECT MAX(KEP) FROM %1 WHERE %2").arg(QLatin1String(rulesOf(entry.kind).table), condition),
        values);
    const int used = q.next() ? q.value(0).toInt() : 0;
    return qMax(1, used + 1);
}

// Returns the first refusal met, or an empty text when the entry may be saved.
QString cashEntryRefusal(const CashEntry &entry)
{
    QString refused = storedDatesRefusal({{QStringLiteral("Tanggal Setor"), entry.day}});
    if (refused.isEmpty())
        refused = storedFiguresRefusal(
            {{QStringLiteral("Setoran Ke"), Decimal(entry.sequence), StoredFigure::Kind::Sequence},
             {QStringLiteral("Jumlah Setor"), entry.amount, StoredFigure::Kind::Received}});
    // a slip is found and printed by its number
    if (refused.isEmpty() && entry.kind == CashEntryKind::WithoutAssessment)
        refused = paymentNumberError(entry.slipNumber);
    return refused;
}

// Returns the id of the new ledger row or slip, and throws DbError before any write when the entry
// is refused.
qint64 saveCashEntry(const CashEntry &entry, const QString &operatorName, bool replaceEarlier)
{
    if (const QString refused = cashEntryRefusal(entry); !refused.isEmpty())
        throw DbError(refused);
    PaymentStore store(recordDb());
    Transaction tx(recordDb());
    // The move must come before the append: the new row has the same key and would otherwise be
    // found and moved to history with the old ones. Slips are left in place even when
    // replaceEarlier is set.
    if (replaceEarlier && entry.kind != CashEntryKind::WithoutAssessment) {
        store.moveLedgerRowsToHistory(earlierCashEntries(entry));
        if (entry.kind == CashEntryKind::Deposit)
            store.moveBankDepositsToHistory(earlierBankDeposits(entry));
    }
    const RowValues row = entryRow(entry, operatorName);
    qint64 id = 0;
    if (entry.kind == CashEntryKind::WithoutAssessment) {
        // The slip has to be stored first, because the gate looks it up by the id given here.
        id = store.appendSlip(row);
        passMoneyGate(id);
    } else {
        id = store.appendLedgerRow(row);
        if (entry.kind == CashEntryKind::Deposit)
            store.appendBankDeposit(bankDepositRow(row, entry));
    }
    SimpanHistoriProses(auditText(entry, row), operatorName, QLatin1String(rulesOf(entry.kind).auditAction));
    tx.commit();
    return id;
}

// The subquery picks one wpr row per number, so a payer with two such rows and three slips gets
// three lines, not six. The left join keeps slips whose payer is not in wpr, with empty name and
// address.
BoundQuery slipsOfDay(qint64 payer, const QDate &day)
{
    const DepositDay d = depositDayOf(day);
    return {QStringLiteral("SELECT s.*, w.BNAMA, w.BAL, w.PNAMA, w.PAL, w.BKEC, w.BKEL, %1 AS TGLSETOR FROM setbpd s "
                           "LEFT JOIN wpr w ON w.id = (SELECT MIN(x.id) FROM wpr x WHERE x.NOPOK = s.NOPOK) "
                           "WHERE s.NOPOK = :nopok AND s.THP = :th AND s.BLP = :bl AND s.HRP = :hr AND %2"
                           " ORDER BY s.KEP, s.id")
                .arg(triple_date_sql::text(QStringLiteral("s.THP"), QStringLiteral("s.BLP"), QStringLiteral("s.HRP")),
                     withoutAssessmentRow(QStringLiteral("s"))),
            {{QStringLiteral("nopok"), payer},
             {QStringLiteral("th"), d.year2},
             {QStringLiteral("bl"), d.month},
             {QStringLiteral("hr"), d.day}}};
}
