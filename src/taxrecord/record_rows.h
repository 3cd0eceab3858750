#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

// The slips (setbpd) and ledger rows (seto) that belong to one tax record.
// A taxpayer holds records of several taxes for one period and location, so
// the key alone is not enough: a row belongs to the record when it carries
// the record's key, location and advertising kind (KDRE, empty on the other
// taxes) and the record's account. A slip copies the whole account; a
// ledger tax row stands on it too, while an interest or penalty row stands
// on the account 4.6 or 4.7 with the tax kind (AYT) in JEN.
//
// Each rule comes in two forms from one definition: a bound condition for a
// loaded record (`record` holds its columns as stored, SELECT * of its
// table), and a predicate between two aliases for list statements.

// A condition on the rows of one table and its values, in order.
struct RowCondition {
    QString sql;
    QVariantList values;
};

// The letter (AYSU) of a slip or ledger row says whose money it is, read
// one way on both engines (blanks and letter case ignored):
enum class RowLetter {
    Own,          // the record's own tax: its return or assessment (empty, or "0" on older rows)
                  // and its collection letter (STPD, "T"), which pays the same tax
    Underpayment, // its underpayment assessment (SKPDKB, "K")
    Instalment,   // a term of its instalment plan ("A"); KEP holds the term, not the location
    Stpd,         // its collection letter alone ("T"), one of its own
};
// The predicate that the row `alias` carries `letter` (alias may be empty).
QString rowLetterIs(RowLetter letter, const QString &alias = {});

// A payment without an assessment belongs to no record: its slip and the
// bank's rows of it carry this kind letter (KDRE). Advertising kinds are one
// letter and the other taxes keep none, so no record's rows take them in.
inline const QString kWithoutAssessmentKind = QStringLiteral("TK");
// The predicate that the row `alias` is of a payment without an assessment.
QString withoutAssessmentRow(const QString &alias = {});

// A ledger row the bank's teller booked when validating a slip: no counter
// stamp (NMUK), not from a transfer (LUNAS "L"), no treasurer's deposit
// (KDBANK 20); of the interest rows (AYT 6) and the other-revenue rows (PJK
// 4) only the asset rental's (AYT 23) and those of a payment of interest and
// penalty alone (JENSET "B"). The daily deposit slip and the bank's daily
// receipts read these rows.
QString tellerBookedRow(const QString &alias = {});

// The slips, or ledger tax rows, of the payment that `slip` (SELECT * of
// setbpd) stands for: its key, location, kind letter and account.
RowCondition rowsOfSlip(const QSqlRecord &slip);

// The record's slips, or its ledger tax rows: its key, location, kind and account.
RowCondition rowsOnRecordAccount(const QSqlRecord &record);
// The record's ledger rows: its tax rows and its interest and penalty rows.
RowCondition ledgerRowsOfRecord(const QSqlRecord &record);
// The slips, or ledger tax rows, that pay the record's underpayment
// assessment (SKPDKB): letter "K" and not a payment of its interest and
// penalty alone (JENSET "B").
RowCondition underpaymentPaymentsOf(const QSqlRecord &record);

// The rows of one of the record's payments.
struct PaymentRows {
    RowCondition onAccount;  // its slips, or its ledger tax rows
    RowCondition ledgerRows; // its ledger rows, the interest and penalty rows included
};
// ... of its own tax (RowLetter::Own).
PaymentRows ownPaymentRows(const QSqlRecord &record);
// ... of its SKPDKB, interest and penalty alone included.
PaymentRows underpaymentRows(const QSqlRecord &record);
// ... of its collection letter (STPD), interest and penalty alone included.
PaymentRows stpdRows(const QSqlRecord &record);

// Holds while any money of the record's SKPDKB was received: a slip or a
// ledger row, its interest and penalty alone included. Such an SKPDKB can no
// longer be cancelled. A condition for the WHERE of any statement.
RowCondition underpaymentMoneyReceived(const QSqlRecord &record);
// ... of its collection letter (STPD) itself, its interest and penalty alone
// included; the record's own tax paid by its return leaves it unreceived.
RowCondition stpdMoneyReceived(const QSqlRecord &record);
// Holds while a slip or ledger tax row pays the record's SKPDKB
// (`underpaymentPaymentsOf` on both tables).
RowCondition underpaymentPaidBy(const QSqlRecord &record);

// Money of an advertising record that none of its tax documents describes:
// its dismantling guarantee (the counter's slips in jabpd, the bank's rows in
// jator) and the rent of its site (the rental's slips and the bank's rows on
// the rental account, AYT 23). Its rows carry the record's key, location and
// kind letter (named in KDKB by the guarantee's rows and the rental's slips).
enum class OutsideMoney { Guarantee, Rent };
struct OutsideMoneyHeld {
    OutsideMoney kind;
    RowCondition held; // for the WHERE of any statement: holds while such money is there
};
// None for a record of another tax.
QList<OutsideMoneyHeld> outsideMoneyOf(const QString &table, const QSqlRecord &record);

// ---- the same rules between aliases, for list statements -----------------
// `row` names a setbpd or seto row, `record` a row of the tax table `table`
// (one of the tax tables: it decides whether the record has a kind).

// The row carries the record's key, location and kind.
QString rowOfRecordKey(const QString &row, const QString &record, const QString &table);
// ... and the record's account: a slip, or a ledger tax row.
QString rowOnRecordAccount(const QString &row, const QString &record, const QString &table);
// ... or, for a ledger row, an interest or penalty row of the record.
QString ledgerRowOfRecord(const QString &row, const QString &record, const QString &table);
// An SKPDKB's payment row as `underpaymentPaymentsOf`.
QString underpaymentPaymentRow(const QString &row, const QString &record, const QString &table);
// Any money of the record's SKPDKB: its ledger rows of letter "K", the tax
// rows and its own interest and penalty rows, those of interest and penalty
// alone included.
QString underpaymentMoneyRow(const QString &row, const QString &record, const QString &table);

// The money received, as a subquery to join as a ledger: the ledger's rows
// and the slips the bank has not validated yet (a slip counts as paid once
// written; a validated one stands in the ledger). Each row carries the key,
// account and letter columns and RPSET, BUSKP, DDSKP and NAIK.
QString moneyReceivedRows();

// A slip or ledger tax row that pays a term of the instalment plan of the
// record's period (letter "A"). A plan belongs to the period and stands on
// the account of the taxpayer's business type: the row carries the record's
// taxpayer, year, month and day and its PEND, PAD, PJK and AYT; its KEP holds
// the term, and its kind letter and JEN are not compared.
QString instalmentPaymentRow(const QString &row, const QString &record, const QString &table);
// The id of the record that holds the plan of the period of `record`, as a
// subquery on `table`: the first of the period with an underpayment
// assessment (NOKB above 0), failing that the first carrying the instalment
// decision (NOANG above 0; an advertising SKPDKB may be known by its amount
// alone). A plan's payments count on that record alone. `record` may as well
// name a plan's term (angsur), which carries the period's columns.
QString planRecordOf(const QString &record, const QString &table);
// The same of a period given by its values (empty month and day as 0), as an
// expression to select.
RowCondition planRecordOfPeriod(const QString &table, const QVariant &nopok, const QVariant &thp, const QVariant &blp,
                                const QVariant &hrp);
