/*
 * Finds instalment terms, reckons what is due or was paid on them, and records their payment.
 * Counter and transfer payments share saveTermPayment(): it enters the plan's money gate, marks
 * the term paid, reads the term again and builds rows from it. The counter stores one slip holding
 * principal, interest and penalty; a transfer stores up to three ledger rows. paidTermAmounts()
 * later reads those rows back, so the columns and labels written here must match what it looks
 * for.
 */
#include "letters/instalment_payment.h"

#include "common/date_triple.h"
#include "common/tax_kind.h"
#include "db/audit.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/transaction.h"
#include "letters/instalment_store.h"
#include "payments/late_penalty.h"
#include "payments/ledger_rows.h"
#include "payments/payment_number.h"
#include "shell/office_settings.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_rows.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"
#include "ui/stored_figures.h"

#include <QSqlQuery>

#include <functional>

namespace {

// A null column and a value that cannot be read as a decimal both count as zero, so callers can
// add and compare without checking.
Decimal amountOf(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? Decimal() : Decimal::fromVariant(value).value_or(Decimal());
}

// The prefix completes three column names: "BSKP" reads THBSKP, BLBSKP and HRBSKP.
QDate dateOf(const QSqlRecord &row, const char *prefix)
{
    const QString p = QLatin1String(prefix);
    return GabungTanggal(row.value(QStringLiteral("TH") + p), row.value(QStringLiteral("BL") + p),
                         row.value(QStringLiteral("HR") + p));
}

// Throws when the date cannot be split into its stored parts. Inside saveTermPayment() that
// happens before the commit, so no half-dated payment is kept.
void putDate(RowValues &row, const char *th, const char *bl, const char *hr, const QDate &date)
{
    const std::optional<DateTriple> t = PecahTanggal(date);
    if (!t)
        throw DbError(office_texts::dateCannotBeStored().arg(date.toString(QStringLiteral("dd/MM/yyyy"))));
    setRowValue(row, QLatin1String(th), t->year2);
    setRowValue(row, QLatin1String(bl), t->month);
    setRowValue(row, QLatin1String(hr), t->day);
}

QSqlRecord taxpayerOf(const QSqlDatabase &db, const QSqlRecord &term)
{
    return firstRow(db, QStringLiteral("SELECT * FROM wpr WHERE NOPOK = ? ORDER BY id"), {term.value("NOPOK")});
}

// The columns of the term's key and account that a slip or ledger row copies.
RowValues termKeyColumns(const QSqlRecord &term, const QSqlRecord &taxpayer, const TermPaymentEntry &entry)
{
    // Values are copied under the slip's column names, which differ in places: KE goes to KEP,
    // NOSET to NOSSP and THSKP to THSU. paidTermAmounts() relies on KEP to find the term again.
    const auto copy = [&term](const char *column) { return term.value(QLatin1String(column)); };
    // The fixed parts stand in when the office settings give no organisation for instalment slips.
    const office_settings::OrganisationParts org = office_settings::instalmentSlipOrganisation().value_or(
        office_settings::OrganisationParts{1, 20, 1, 20, 26});
    RowValues row{{"THP", copy("THP")},
                  {"BLP", copy("BLP")},
                  {"HRP", copy("HRP")},
                  {"KEP", copy("KE")},
                  {"PR", copy("PR")},
                  {"NOPOK", copy("NOPOK")},
                  {"GOL", copy("GOL")},
                  {"PEND", copy("PEND")},
                  {"PAD", copy("PAD")},
                  {"PJK", copy("PJK")},
                  {"AYT", copy("AYT")},
                  {"JEN", copy("JEN")},
                  {"URS", org.urs},
                  {"PEM", org.pem},
                  {"ORG", org.org},
                  {"PRG", org.prg},
                  {"KGT", org.kgt},
                  {"AYSU", "A"},
                  {"KDTAG", "A"},
                  {"KEC", taxpayer.value("BKEC")},
                  {"KEL", taxpayer.value("BKEL")},
                  {"THSU", copy("THSKP")},
                  {"BLSU", copy("BLSKP")},
                  {"HRSU", copy("HRSKP")},
                  {"THBSU", copy("THBSKP")},
                  {"BLBSU", copy("BLBSKP")},
                  {"HRBSU", copy("HRBSKP")},
                  {"NOSSP", copy("NOSET")},
                  {"PAJAK", copy("RPANG")}};
    // These columns are written as 0, so they are not left unset in the new row.
    for (const char *zero : {"DIN",  "BID",   "SUB",  "KDMED", "KDREF",  "TGCGT", "TGCAIR", "THSTP", "BLSTP", "HRSTP",
                             "BAKB", "RPRET", "BLBU", "BASTP", "RPSTP",  "RPKB",  "BUSTP",  "BUKB",  "BURET", "DDSTP",
                             "DDKB", "DDRET", "NAIK", "ADM",   "RPSSTP", "RPSKB", "RPSRET", "UK1",   "UK2",   "UK3"})
        row.append({QLatin1String(zero), 0});
    putDate(row, "THSET", "BLSET", "HRSET", entry.paidOn);
    // The slip needs an entry date, so the server's date is used when the operator gave none.
    putDate(row, "THESSP", "BLESSP", "HRESSP", entry.enteredOn.isValid() ? entry.enteredOn : entry.serverTime.date());
    return row;
}

// Marks the term paid while it is unpaid; false when it was paid meanwhile.
bool markTermPaid(const QSqlDatabase &db, const TermPaymentEntry &entry)
{
    // A blank payment number is stored as null, not as empty text.
    RowValues set{{"NOSET", entry.noset.trimmed().isEmpty() ? QVariant() : QVariant(entry.noset.trimmed())}};
    putDate(set, "THSET", "BLSET", "HRSET", entry.paidOn);
    // Without an entry date the term's own entry columns stay as they were, although the slip or
    // ledger row still gets the server's date.
    if (entry.enteredOn.isValid())
        putDate(set, "THESET", "BLESET", "HRESET", entry.enteredOn);
    QStringList assignments;
    QVariantList values;
    // The values follow the order of the assignments, and the id for the WHERE clause must come
    // after them.
    for (const auto &[column, value] : set) {
        assignments << column + QStringLiteral(" = ?"); // column names from the fixed list above
        values << value;
    }
    values << entry.termId;
    // The test for an unpaid term sits in the UPDATE itself, so of two workstations paying the
    // same term only one changes the row. The term is paid in full: RPSET takes the whole of
    // RPANG. Raising row_version lets a window that loaded the earlier row notice the change.
    QSqlQuery q = runSql(db,
                         QStringLiteral("UPDATE angsur SET %1, RPSET = RPANG, row_version = row_version + 1 "
                                        "WHERE id = ? AND COALESCE(RPSET, 0) = 0")
                             .arg(assignments.join(QStringLiteral(", "))),
                         values);
    return q.numRowsAffected() == 1;
}

// The kind letter of the advertising records under the term's decision, when
// they share one: the term's slips and ledger rows pay all of them.
QVariant planKindLetter(const QSqlDatabase &db, const QSqlRecord &term)
{
    if (term.value("TABEL").toString() != QLatin1String("sptre"))
        return {};
    // A missing letter counts as a letter of its own. Records with R and R give R, while R and S,
    // or R and an empty one, give two results and so no letter at all.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT DISTINCT COALESCE(KDRE, '') FROM sptre WHERE NOPOK = ? AND THP = ? "
                                        "AND COALESCE(BLP, 0) = ? AND COALESCE(NOANG, 0) > 0"),
                         {term.value("NOPOK"), term.value("THP"), term.value("BLP").toInt()});
    QStringList letters;
    while (q.next())
        letters << q.value(0).toString();
    // An invalid QVariant stands for no shared letter, and the caller writes it to KDRE as it is.
    return letters.size() == 1 && !letters.first().isEmpty() ? QVariant(letters.first()) : QVariant();
}

// The plan of the term passes the money gate as every station passes it
// (money_gate::enterPlan). Closed when the term is gone (its plan replaced),
// its SKPDKB no longer stands under the plan, or no record holds the plan.
struct PlanGate {
    // Closed by default, so the early returns of enterPlanGate() refuse the payment without
    // setting anything. The passage is kept for money_gate::passed(), which needs the same table
    // and passage at the end.
    bool open = false;
    std::optional<money_gate::TablePassage> passage;
};

PlanGate enterPlanGate(const QSqlDatabase &db, qint64 termId)
{
    const QString byId = QStringLiteral("SELECT * FROM angsur WHERE id = ?");
    // This first read serves to learn which plan the term belongs to; the gate cannot be entered
    // without the table and key it holds.
    const QSqlRecord shown = firstRow(db, byId, {termId});
    if (shown.isEmpty())
        return {};
    const QString table = shown.value("TABEL").toString();
    requireTaxTable(table);
    const money_gate::Passage passage = money_gate::enterPlan(db, table, shown.value("NOPOK"), shown.value("THP"),
                                                              shown.value("BLP"), shown.value("HRP"));
    // Replacing a plan removes its terms, and that can happen between the first read and the gate.
    // The second read, made after the gate is entered, catches it.
    if (firstRow(db, byId, {termId}).isEmpty()) // as the lock leaves it
        return {};
    return {passage.open(), money_gate::TablePassage{table, passage}};
}

using RowsOfTerm = std::function<QList<RowValues>(const QSqlRecord &, const QSqlRecord &, const TermPaymentEntry &)>;

// The dates and the penalty the payment writes, named as the window names
// their boxes.
void requireStorableTermPayment(const TermPaymentEntry &entry)
{
    // The entry date may be missing but the payment date may not. The penalty is looked at once
    // the dates pass, so the operator gets one message at a time.
    QString refused = storedDatesRefusal(
        {{QStringLiteral("Tangal Setor"), entry.paidOn},
         {QStringLiteral("Tanggal Entry SSPD"), entry.enteredOn, StoredDate::Need::Optional}});
    if (refused.isEmpty())
        refused = storedFiguresRefusal({{QStringLiteral("Denda"), entry.penalty, StoredFigure::Kind::Amount}});
    if (!refused.isEmpty())
        throw DbError(refused);
}

// The callers differ in the rows they build, in whether these are slips or ledger rows, and in the
// audit kind. Bad input throws; a vanished plan or a term already paid is an ordinary result,
// returned with the transaction uncommitted.
TermSaveResult saveTermPayment(const QSqlDatabase &db, const TermPaymentEntry &entry, const RowsOfTerm &rowsOf,
                               bool slips, const QString &auditKind)
{
    requireStorableTermPayment(entry);
    Transaction tx(db);
    // The gate is entered before the term is marked, so the plan cannot be judged on a state this
    // payment has already changed.
    const PlanGate gate = enterPlanGate(db, entry.termId);
    if (!gate.open)
        return TermSaveResult::TermGone;
    if (!markTermPaid(db, entry))
        return TermSaveResult::AlreadyPaid;
    // Must follow markTermPaid(): the rows copy RPSET and NOSET from this record, and read earlier
    // these would still hold the unpaid term's values.
    const QSqlRecord term = firstRow(db, QStringLiteral("SELECT * FROM angsur WHERE id = ?"), {entry.termId});
    PaymentStore store(db);
    const QVariant kindLetter = planKindLetter(db, term);
    for (RowValues row : rowsOf(term, taxpayerOf(db, term), entry)) {
        // Set here for both kinds of payment, so neither row builder has to know about the letter.
        setRowValue(row, QStringLiteral("KDRE"), kindLetter);
        if (slips)
            store.appendSlip(row);
        else
            store.appendLedgerRow(row);
    }
    SimpanHistoriProses(db, termPaymentAuditText(term, entry.accountName), entry.operatorName, auditKind);
    // Reported to the gate after the rows are written and before the commit, so that it belongs to
    // the same transaction.
    if (gate.passage)
        money_gate::passed(db, gate.passage->table, gate.passage->passage);
    tx.commit();
    return TermSaveResult::Saved;
}

} // namespace

QSqlRecord findTerm(const QSqlDatabase &db, const TermKey &key)
{
    requireTaxTable(key.table);
    QString sql = QStringLiteral("SELECT * FROM angsur WHERE TABEL = ? AND NOPOK = ? AND THP = ? AND "
                                 "COALESCE(BLP, 0) = ? AND KE = ?");
    QVariantList values{key.table, key.nopok, key.thp, key.blp, key.ke};
    // The day of the period narrows the search when it is given. Without it, terms that differ
    // just in HRP all match and the one with the lowest id is returned.
    if (key.hrp) {
        sql += QStringLiteral(" AND COALESCE(HRP, 0) = ?");
        values << *key.hrp;
    }
    return firstRow(db, sql + QStringLiteral(" ORDER BY id"), values);
}

// Fills in as much as it can find. Without a complete account key the taxpayer alone is returned;
// a missing account leaves its code and name empty but does not stop the search for the term.
TermLookup lookUpTerm(const QSqlDatabase &db, int nopok, int thp, int blp, int ke)
{
    TermLookup found;
    found.taxpayer = firstRow(db, QStringLiteral("SELECT * FROM wpr WHERE NOPOK = ? ORDER BY id"), {nopok});
    const QVariantList key = businessTypeAccountKey(db, nopok);
    if (key.size() != 5)
        return found;
    const QSqlRecord account = firstRow(
        db,
        QStringLiteral(
            "SELECT * FROM tblrek WHERE PEND = ? AND PAD = ? AND PJK = ? AND AYT = ? AND JEN = ? ORDER BY id"),
        key);
    if (!account.isEmpty()) {
        QStringList parts;
        for (const char *part :
             {"URS", "PEM", "ORG", "PRG", "KGT", "DIN", "BID", "PEND", "PAD", "PJK", "AYT", "JEN", "SUB"})
            parts << account.value(QLatin1String(part)).toString();
        found.accountCode = parts.join(QLatin1Char('.'));
        found.accountName = account.value(QStringLiteral("NMREK")).toString();
    }
    // The fourth part of the key is AYT, as in the account query above, and it decides which tax
    // table the term belongs to. No table means no term is looked up.
    const QString table = TabelPajak(key.at(3).toString());
    if (!table.isEmpty())
        found.term = findTerm(db, {table, nopok, thp, blp, {}, ke});
    return found;
}

bool termIsPaid(const QSqlRecord &term)
{
    // Agrees with the condition in markTermPaid(), where a null or zero RPSET means unpaid.
    return amountOf(term, "RPSET") > Decimal();
}

TermPenalty unpaidTermAmounts(const QSqlRecord &term, const QDateTime &reckonedAt)
{
    // The penalty is reckoned from the due date in THBSKP, BLBSKP and HRBSKP up to the given
    // moment.
    return termPenalty(amountOf(term, "RPANG"), amountOf(term, "RPBUNGA"), dateOf(term, "BSKP"), reckonedAt);
}

// Reads what was booked instead of reckoning it again, so a penalty stays as it was on the day of
// payment. Interest is counted into principal. When nothing was booked, the amounts keep their
// initial values.
TermPenalty paidTermAmounts(const QSqlDatabase &db, const QSqlRecord &term, TermBooking booking)
{
    TermPenalty shown;
    // The order follows the placeholders in the condition below, which both queries share.
    const QVariantList key{term.value("NOPOK"), term.value("THP"),  term.value("BLP"),
                           term.value("KE"),    term.value("PEND"), term.value("PAD")};
    // an instalment row's KEP holds its term
    const QString where = QStringLiteral("NOPOK = ? AND THP = ? AND COALESCE(BLP, 0) = COALESCE(?, 0) AND KEP = ? "
                                         "AND PEND = ? AND PAD = ? AND ")
                          + rowLetterIs(RowLetter::Instalment);
    if (booking == TermBooking::CounterSlip) {
        const QSqlRecord slip = firstRow(
            db, QStringLiteral("SELECT RPSET, BUSKP, DDSKP FROM setbpd WHERE %1 ORDER BY id").arg(where), key);
        if (slip.isEmpty())
            return shown;
        // A slip keeps the interest apart in BUSKP. With RPSET 1,000,000, BUSKP 20,000 and DDSKP
        // 5,000 the principal shown is 1,020,000, the penalty 5,000 and the total 1,025,000.
        shown.principal = amountOf(slip, "RPSET") + amountOf(slip, "BUSKP");
        shown.penalty = amountOf(slip, "DDSKP");
    } else {
        QSqlQuery rows = runSql(db, QStringLiteral("SELECT NMSU, RPSET FROM seto WHERE %1 ORDER BY id").arg(where),
                                key);
        while (rows.next()) {
            const QString label = rows.value(0).toString();
            const Decimal amount = rows.value(1).isNull() ? Decimal()
                                                          : Decimal::fromVariant(rows.value(1)).value_or(Decimal());
            // The label must stay the same as the one transferTermRows() writes; otherwise the
            // penalty would be added to the principal.
            if (label == QLatin1String("DND SK-A"))
                shown.penalty += amount;
            else
                shown.principal += amount; // the principal and the interest
        }
    }
    shown.total = shown.principal + shown.penalty;
    return shown;
}

QString termPaymentNumberError(const QString &noset)
{
    // The number is optional, so a blank one is no error; any other is checked without its
    // surrounding spaces, as it will be stored.
    return noset.trimmed().isEmpty() ? QString() : paymentNumberFormatError(noset.trimmed());
}

bool termPaymentNumberUsed(const QSqlDatabase &db, const QSqlRecord &term, const QString &noset)
{
    if (noset.trimmed().isEmpty())
        return false;
    // Looks among terms of the same tax table and year, leaving out the term itself so that its
    // own number does not count as taken.
    return !firstRow(db, QStringLiteral("SELECT id FROM angsur WHERE TABEL = ? AND THP = ? AND NOSET = ? AND id <> ?"),
                     {term.value("TABEL"), term.value("THP"), noset.trimmed(), term.value("id")})
                .isEmpty();
}

// Expects the term as read after it was marked paid, since RPSET and RPSSKP are copied from it.
// One slip carries the whole payment: principal in RPSET, interest in BUSKP and penalty in DDSKP.
RowValues counterTermSlip(const QSqlRecord &term, const QSqlRecord &taxpayer, const TermPaymentEntry &entry)
{
    RowValues slip = termKeyColumns(term, taxpayer, entry);
    slip << RowValues{{"NMSU", "SKPD-A"},
                      {"KDSET", "1"},
                      {"KDBANK", "10"},
                      {"RPSKP", term.value("RPANG")},
                      {"RPSET", term.value("RPSET")},
                      {"RPSSKP", term.value("RPSET")},
                      {"BUSKP", amountOf(term, "RPBUNGA").toVariant()},
                      {"DDSKP", entry.penalty.roundedToRupiah().toVariant()},
                      {"NMUK", counterStamp(entry.operatorName, entry.serverTime)},
                      {"DUP", 0}};
    return slip;
}

// Splits one payment into ledger rows for interest, penalty and principal, in that order, leaving
// out those with no amount. Like the counter slip, it needs the term as it stands after being
// marked paid.
QList<RowValues> transferTermRows(const QSqlRecord &term, const QSqlRecord &taxpayer, const TermPaymentEntry &entry)
{
    const LedgerFlags &flags = ledgerFlags(LedgerWriter::Transfer);
    RowValues common = termKeyColumns(term, taxpayer, entry);
    const int ke = term.value("KE").toInt();
    // The term number is padded to two digits, so term 3 is written as 03.
    common << RowValues{{"KDSU", QStringLiteral("%1").arg(ke, 2, 10, QLatin1Char('0'))},
                        {"TPSET", "B"},
                        {"LUNAS", flags.lunas},
                        {"KDSET", flags.kdset},
                        {"KDBANK", flags.kdbank}};
    const Decimal principal = amountOf(term, "RPSET");
    const Decimal interest = amountOf(term, "RPBUNGA");
    // Rounded before the rows are chosen: a penalty of 0.40 becomes 0 and gets no row.
    const Decimal penalty = entry.penalty.roundedToRupiah();
    const QVariant rpang = term.value("RPANG");
    const QVariant kindAyt = term.value("AYT");

    QList<RowValues> rows;
    // Each row starts from a copy of the common columns, and its own values are set last so that
    // they replace the copied ones, as PJK, AYT and JEN do for interest and penalty.
    const auto add = [&](const char *label, const Decimal &amount, RowValues own) {
        if (amount <= Decimal())
            return; // a row of 0 is left out
        RowValues row = common;
        setRowValue(row, QStringLiteral("NMSU"), QLatin1String(label));
        setRowValue(row, QStringLiteral("RPSET"), amount.toVariant());
        for (const auto &[column, value] : own)
            setRowValue(row, column, value);
        rows << row;
    };
    // Interest is booked under PJK 4 and AYT 6, and the tax kind's own AYT moves to JEN, so the
    // row still tells which tax it came from.
    add("BNG SK-A", interest,
        {{"BUSKP", interest.toVariant()},
         {"DDSKP", 0},
         {"RPSSKP", rpang},
         {"RPSKP", rpang},
         {"PJK", 4},
         {"AYT", 6},
         {"JEN", kindAyt}});
    // Booked like the interest, but under AYT 7.
    add("DND SK-A", penalty,
        {{"BUSKP", 0},
         {"DDSKP", penalty.toVariant()},
         {"RPSSKP", rpang},
         {"RPSKP", rpang},
         {"PJK", 4},
         {"AYT", 7},
         {"JEN", kindAyt}});
    // The principal row keeps the tax's own account. Its BUSKP and DDSKP repeat amounts that have
    // rows of their own, so a total over the rows has to add RPSET alone. This row also carries
    // the operator's stamp.
    add("SKPD-A", principal,
        {{"BUSKP", interest.toVariant()},
         {"DDSKP", penalty.toVariant()},
         {"RPSSKP", 0},
         {"RPSKP", principal.toVariant()},
         {"NMUK", counterStamp(entry.operatorName, entry.serverTime)}});
    return rows;
}

TermSaveResult saveCounterTermPayment(const QSqlDatabase &db, const TermPaymentEntry &entry)
{
    return saveTermPayment(
        db, entry,
        [](const QSqlRecord &term, const QSqlRecord &taxpayer, const TermPaymentEntry &e) {
            // The single slip is wrapped in a list because saveTermPayment() expects one from
            // either builder.
            return QList<RowValues>{counterTermSlip(term, taxpayer, e)};
        },
        true, instalment_texts::counterAuditKind());
}

TermSaveResult saveTransferTermPayment(const QSqlDatabase &db, const TermPaymentEntry &entry)
{
    return saveTermPayment(db, entry, transferTermRows, false, instalment_texts::transferAuditKind());
}

// Columns that are null come out as empty text, so the wording and the dots of the taxpayer number
// stay in place.
QString termPaymentAuditText(const QSqlRecord &term, const QString &accountName)
{
    const auto text = [&term](const char *column) { return term.value(QLatin1String(column)).toString(); };
    return QStringLiteral("Entri data Penyetoran ") + accountName + QStringLiteral(" TH:") + text("THP")
           + QStringLiteral(" BL:") + text("BLP") + QStringLiteral(" HRP:") + text("HRP") + QStringLiteral(" KE:")
           + text("KE") + QStringLiteral(" Berhasil, Nopok :")
           + QStringList{text("GOL"), text("NOPOK"), text("KEC"), text("KEL")}.join(QLatin1Char('.'));
}
