/*
 * Builds the SQL conditions that tie slips and ledger rows to a tax record, and runs no statement
 * itself. The Part lists below are the one definition of which columns must agree: bound() turns a
 * list into text with placeholders and values for a loaded record, joined() turns it into a
 * comparison of two aliases. The public functions add lists together, then narrow the result by
 * letter or wrap it in EXISTS. A caller must bind the values in the order given, and a condition
 * used twice in one text carries its values twice.
 */
#include "taxrecord/record_rows.h"

#include "taxrecord/tax_table_check.h"

#include <QStringList>

namespace {

// One part of the rule: a row column equal to its record column, an empty
// part read as `empty` (0 for numbers, '' for the kind letter). NOPOK and
// THP are never empty on a record and are compared bare, so the period
// indexes serve.
struct Part {
    const char *rowColumn;
    const char *recordColumn;
    enum { Bare, Number, Text } how;
};

using Parts = QList<Part>;

// The location is KEP on a row but KE on the record. A slip compared with other rows needs
// kSlipKey, where both sides are KEP.
const Parts kKey = {{"NOPOK", "NOPOK", Part::Bare}, {"THP", "THP", Part::Bare},  {"BLP", "BLP", Part::Number},
                    {"HRP", "HRP", Part::Number},   {"KEP", "KE", Part::Number}, {"KDRE", "KDRE", Part::Text}};
const Parts kAccount = {{"PEND", "PEND", Part::Number},
                        {"PAD", "PAD", Part::Number},
                        {"PJK", "PJK", Part::Number},
                        {"AYT", "AYT", Part::Number},
                        {"JEN", "JEN", Part::Number}};
// a slip's key: the row columns of another slip or ledger row
const Parts kSlipKey = {{"NOPOK", "NOPOK", Part::Bare}, {"THP", "THP", Part::Bare},   {"BLP", "BLP", Part::Number},
                        {"HRP", "HRP", Part::Number},   {"KEP", "KEP", Part::Number}, {"KDRE", "KDRE", Part::Text}};
// an instalment plan: its period and the business type's account
const Parts kPlanPeriod = {{"NOPOK", "NOPOK", Part::Bare},
                           {"THP", "THP", Part::Bare},
                           {"BLP", "BLP", Part::Number},
                           {"HRP", "HRP", Part::Number}};
const Parts kPlanAccount = {{"PEND", "PEND", Part::Number},
                            {"PAD", "PAD", Part::Number},
                            {"PJK", "PJK", Part::Number},
                            {"AYT", "AYT", Part::Number}};
// an interest or penalty row names the tax kind in JEN
const Parts kComponentAccount = {
    {"PEND", "PEND", Part::Number}, {"PAD", "PAD", Part::Number}, {"JEN", "AYT", Part::Number}};
// The bare-column twin of componentRow(). Change the two together, or the bound form and the list
// form pick different rows.
const char kComponentRow[] = "PJK = 4 AND AYT IN (6, 7)";

QString column(const QString &alias, const char *name)
{
    return alias.isEmpty() ? QLatin1String(name) : alias + QLatin1Char('.') + QLatin1String(name);
}

// Without the COALESCE a NULL makes the whole comparison NULL, so a row with NULL in HRP would
// miss a record that holds 0 there.
QString readAs(const Part &part, const QString &expression)
{
    switch (part.how) {
    case Part::Bare: return expression;
    case Part::Number: return QStringLiteral("COALESCE(%1, 0)").arg(expression);
    case Part::Text: return QStringLiteral("COALESCE(TRIM(%1), '')").arg(expression);
    }
    return expression;
}

// Mirrors readAs() on the value's side: NULL, blanks and a column the record lacks become 0, or ''
// for a text part. A loaded record without KDRE thus binds '' and matches rows with no kind
// letter, as the literal in joined() does.
QVariant valueOf(const Part &part, const QSqlRecord &record)
{
    const QString name = QLatin1String(part.recordColumn);
    const QVariant value = record.contains(name) ? record.value(name) : QVariant();
    const bool empty = value.isNull() || value.toString().trimmed().isEmpty();
    // an empty text is bound as '' (a null QString would bind as NULL)
    if (part.how == Part::Text)
        return empty ? QStringLiteral("") : value.toString().trimmed();
    return empty ? QVariant(0) : value;
}

// The loaded record's form: each row column against its bound value.
RowCondition bound(const QSqlRecord &record, const Parts &parts)
{
    RowCondition c;
    QStringList sql;
    for (const Part &part : parts) {
        sql << readAs(part, QLatin1String(part.rowColumn)) + QStringLiteral(" = ?");
        c.values << valueOf(part, record);
    }
    c.sql = sql.join(QLatin1String(" AND "));
    return c;
}

bool hasKind(const QString &table)
{
    requireTaxTable(table);
    // advertising and asset rental records keep a kind letter
    return table == QLatin1String("sptre") || table == QLatin1String("sptaset");
}

// The list form: each row column against the record alias's column.
QString joined(const QString &row, const QString &record, const QString &table, const Parts &parts)
{
    QStringList sql;
    for (const Part &part : parts) {
        // On a table that keeps no kind the row is compared with a literal ''. With row s and
        // record r of such a table, kKey's KEP part gives "COALESCE(s.KEP, 0) = COALESCE(r.KE, 0)"
        // and its KDRE part "COALESCE(TRIM(s.KDRE), '') = ''".
        const bool noKind = part.how == Part::Text && !hasKind(table);
        sql << readAs(part, column(row, part.rowColumn)) + QStringLiteral(" = ")
                   + (noKind ? QStringLiteral("''") : readAs(part, column(record, part.recordColumn)));
    }
    return sql.join(QLatin1String(" AND "));
}

QString componentRow(const QString &row)
{
    const QString prefix = row.isEmpty() ? QString() : row + QLatin1Char('.');
    return QStringLiteral("%1PJK = 4 AND %1AYT IN (6, 7)").arg(prefix);
}

// NULL <> 'B' is NULL, not true, so without the COALESCE a row with no JENSET would drop out like
// a payment of penalty alone.
const char kNotPenaltyOnly[] = "COALESCE(TRIM(%1), '') <> 'B'";

} // namespace

// Own and Stpd overlap: an AYSU of " t " is read as 'T' and satisfies both, while NULL is read as
// '' and satisfies Own alone. Adding up the two would count a collection letter's payment twice.
QString rowLetterIs(RowLetter letter, const QString &alias)
{
    const QString read = QStringLiteral("UPPER(COALESCE(TRIM(%1), ''))").arg(column(alias, "AYSU"));
    switch (letter) {
    case RowLetter::Own: return read + QStringLiteral(" IN ('', '0', 'T')");
    case RowLetter::Underpayment: return read + QStringLiteral(" = 'K'");
    case RowLetter::Instalment: return read + QStringLiteral(" = 'A'");
    case RowLetter::Stpd: return read + QStringLiteral(" = 'T'");
    }
    return {};
}

QString withoutAssessmentRow(const QString &alias)
{
    return QStringLiteral("COALESCE(TRIM(%1), '') = '%2'").arg(column(alias, "KDRE"), kWithoutAssessmentKind);
}

// A row with PJK 4, AYT 7 and an empty JENSET fails the second bracket; JENSET 'B' lets it pass,
// and AYT 23 passes whatever JENSET holds. A row with AYT 6 needs 'B' even when its PJK is not 4.
// In LUNAS, NULL and an empty text count as 'N'.
QString tellerBookedRow(const QString &alias)
{
    const auto c = [&alias](const char *name) { return column(alias, name); };
    // an empty stamp or transfer mark is stored as NULL or as an empty text
    return QStringLiteral("COALESCE(%1, '') = '' AND (%2 <> 6 OR %3 = 'B') AND (%4 <> 4 OR %2 = 23 OR %3 = 'B')"
                          " AND COALESCE(NULLIF(%5, ''), 'N') = 'N' AND %6 <> 20")
        .arg(c("NMUK"), c("AYT"), c("JENSET"), c("PJK"), c("LUNAS"), c("KDBANK"));
}

RowCondition rowsOfSlip(const QSqlRecord &slip)
{
    return bound(slip, kSlipKey + kAccount);
}

RowCondition rowsOnRecordAccount(const QSqlRecord &record)
{
    return bound(record, kKey + kAccount);
}

RowCondition ledgerRowsOfRecord(const QSqlRecord &record)
{
    // For a record with AYT 1 this takes the tax rows on its account and also the rows with PJK 4,
    // AYT 6 or 7 and JEN 1. The outer brackets keep the OR within the key, since paymentRows()
    // appends another AND. The values follow the text: key, own account, component account.
    RowCondition c = bound(record, kKey);
    const RowCondition own = bound(record, kAccount);
    const RowCondition component = bound(record, kComponentAccount);
    c.sql += QStringLiteral(" AND ((%1) OR (%2 AND %3))").arg(own.sql, component.sql, QLatin1String(kComponentRow));
    c.values << own.values << component.values;
    return c;
}

RowCondition underpaymentPaymentsOf(const QSqlRecord &record)
{
    RowCondition c = rowsOnRecordAccount(record);
    c.sql += QStringLiteral(" AND %1 AND %2")
                 .arg(rowLetterIs(RowLetter::Underpayment),
                      QString::fromLatin1(kNotPenaltyOnly).arg(QStringLiteral("JENSET")));
    return c;
}

namespace {

// Narrows both conditions in place. The letter's text holds no placeholder, so the values stay as
// they were.
PaymentRows paymentRows(const QSqlRecord &record, RowLetter letter)
{
    PaymentRows rows{rowsOnRecordAccount(record), ledgerRowsOfRecord(record)};
    for (RowCondition *c : {&rows.onAccount, &rows.ledgerRows})
        c->sql = QStringLiteral("%1 AND %2").arg(c->sql, rowLetterIs(letter));
    return rows;
}

} // namespace

PaymentRows ownPaymentRows(const QSqlRecord &record)
{
    return paymentRows(record, RowLetter::Own);
}

PaymentRows underpaymentRows(const QSqlRecord &record)
{
    return paymentRows(record, RowLetter::Underpayment);
}

PaymentRows stpdRows(const QSqlRecord &record)
{
    return paymentRows(record, RowLetter::Stpd);
}

namespace {

// A slip or a ledger row of these rows exists.
RowCondition anyOf(const PaymentRows &rows)
{
    return {QStringLiteral("(EXISTS (SELECT 1 FROM setbpd WHERE %1) OR EXISTS (SELECT 1 FROM seto WHERE %2))")
                .arg(rows.onAccount.sql, rows.ledgerRows.sql),
            rows.onAccount.values + rows.ledgerRows.values};
}

} // namespace

RowCondition underpaymentMoneyReceived(const QSqlRecord &record)
{
    return anyOf(underpaymentRows(record));
}

RowCondition stpdMoneyReceived(const QSqlRecord &record)
{
    return anyOf(stpdRows(record));
}

// Stricter than underpaymentMoneyReceived(): a "K" slip with JENSET 'B' satisfies that one but not
// this one. The same text serves both tables, so its values are bound twice.
RowCondition underpaymentPaidBy(const QSqlRecord &record)
{
    const RowCondition paid = underpaymentPaymentsOf(record);
    return {QStringLiteral("(EXISTS (SELECT 1 FROM setbpd WHERE %1) OR EXISTS (SELECT 1 FROM seto WHERE %1))")
                .arg(paid.sql),
            paid.values + paid.values};
}

QList<OutsideMoneyHeld> outsideMoneyOf(const QString &table, const QSqlRecord &record)
{
    requireTaxTable(table);
    if (table != QLatin1String("sptre"))
        return {};
    // The record's key with its kind letter sought in KDKB: a record with KE 3 and KDRE 'A'
    // matches rows with KEP 3 and KDKB 'A'. kAccount is left out, so the rows need not stand on
    // the record's own account.
    const Parts byKind = {{"NOPOK", "NOPOK", Part::Bare}, {"THP", "THP", Part::Bare},  {"BLP", "BLP", Part::Number},
                          {"HRP", "HRP", Part::Number},   {"KEP", "KE", Part::Number}, {"KDKB", "KDRE", Part::Text}};
    const RowCondition kindKey = bound(record, byKind);
    const RowCondition key = bound(record, kKey);
    const auto any = [](const QString &from, const RowCondition &rows, const QString &more) {
        return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2%3)").arg(from, rows.sql, more);
    };
    const QString rentSlip = QStringLiteral(" AND AYT = 23 AND UPPER(COALESCE(TRIM(AYSU), '')) = 'J'");
    // the rent's tax row, or an interest or penalty row naming the rental's kind
    const QString rentRow = QStringLiteral(" AND PJK = 4 AND (AYT = 23 OR (AYT IN (6, 7) AND JEN = 23))");
    return {
        {OutsideMoney::Guarantee,
         {QStringLiteral("(%1 OR %2)")
              .arg(any(QStringLiteral("jabpd"), kindKey, {}), any(QStringLiteral("jator"), kindKey, {})),
          kindKey.values + kindKey.values}},
        {OutsideMoney::Rent,
         {QStringLiteral("(%1 OR %2)")
              .arg(any(QStringLiteral("setbpd"), kindKey, rentSlip), any(QStringLiteral("seto"), key, rentRow)),
          kindKey.values + key.values}},
    };
}

QString rowOfRecordKey(const QString &row, const QString &record, const QString &table)
{
    return joined(row, record, table, kKey);
}

QString rowOnRecordAccount(const QString &row, const QString &record, const QString &table)
{
    return joined(row, record, table, kKey + kAccount);
}

QString ledgerRowOfRecord(const QString &row, const QString &record, const QString &table)
{
    return QStringLiteral("%1 AND ((%2) OR (%3 AND %4))")
        .arg(joined(row, record, table, kKey), joined(row, record, table, kAccount),
             joined(row, record, table, kComponentAccount), componentRow(row));
}

QString underpaymentPaymentRow(const QString &row, const QString &record, const QString &table)
{
    return QStringLiteral("%1 AND %2 AND %3")
        .arg(rowOnRecordAccount(row, record, table), rowLetterIs(RowLetter::Underpayment, row),
             QString::fromLatin1(kNotPenaltyOnly).arg(column(row, "JENSET")));
}

QString underpaymentMoneyRow(const QString &row, const QString &record, const QString &table)
{
    return QStringLiteral("%1 AND %2")
        .arg(ledgerRowOfRecord(row, record, table), rowLetterIs(RowLetter::Underpayment, row));
}

// Both halves of the union must give the same columns in the same order, hence the one list. UNION
// ALL keeps equal rows, which a plain UNION would merge, losing an amount from a sum. The id alone
// does not identify a row here, as it comes from two tables.
QString moneyReceivedRows()
{
    static const QString columns = QStringLiteral(
        "id, NOPOK, THP, BLP, HRP, KEP, KDRE, PEND, PAD, PJK, AYT, JEN, AYSU, JENSET, NMSU, RPSET, BUSKP, DDSKP, NAIK");
    return QStringLiteral("(SELECT %1 FROM seto UNION ALL SELECT %1 FROM setbpd"
                          " WHERE COALESCE(TRIM(BPD), '') <> 'Y')")
        .arg(columns);
}

QString instalmentPaymentRow(const QString &row, const QString &record, const QString &table)
{
    return QStringLiteral("%1 AND %2")
        .arg(joined(row, record, table, kPlanPeriod + kPlanAccount), rowLetterIs(RowLetter::Instalment, row));
}

namespace {

// The plan's record among the rows "pk" of `table` that `period` picks: the
// first with an SKPDKB number, failing that the first carrying the
// instalment decision (an advertising SKPDKB known by its amount alone).
QString planHolder(const QString &table, const QString &period)
{
    // MIN over no rows is NULL, which sends COALESCE on to the second subquery; the result is NULL
    // when neither finds a record. The number goes before the lower id: if record 12 has NOANG 5
    // and no NOKB, and record 15 has NOKB 3, the answer is 15.
    const QString first = QStringLiteral("(SELECT MIN(pk.id) FROM %1 pk WHERE %2 AND COALESCE(pk.%3, 0) > 0)");
    return QStringLiteral("COALESCE(%1, %2)")
        .arg(first.arg(table, period, QStringLiteral("NOKB")), first.arg(table, period, QStringLiteral("NOANG")));
}

} // namespace

// `record` must not be the alias pk: inside the subquery that name means the candidate row, and
// the period would be compared with itself.
QString planRecordOf(const QString &record, const QString &table)
{
    // joined() looks at the table for text parts only, and kPlanPeriod has none, so the call is
    // made here before the name goes into the SQL.
    requireTaxTable(table);
    return planHolder(table, joined(QStringLiteral("pk"), record, table, kPlanPeriod));
}

RowCondition planRecordOfPeriod(const QString &table, const QVariant &nopok, const QVariant &thp, const QVariant &blp,
                                const QVariant &hrp)
{
    requireTaxTable(table);
    QStringList period;
    for (const Part &part : kPlanPeriod)
        period << readAs(part, column(QStringLiteral("pk"), part.rowColumn)) + QStringLiteral(" = ?");
    // The columns read a NULL month or day as 0 and "= NULL" never holds, so a NULL value has to
    // be bound as 0 too.
    const auto orZero = [](const QVariant &v) { return v.isNull() ? QVariant(0) : v; };
    // planHolder() writes the period into both subqueries, so the four values are bound twice,
    // eight in all.
    const QVariantList values{nopok, thp, orZero(blp), orZero(hrp)};
    return {planHolder(table, period.join(QLatin1String(" AND "))), values + values};
}
