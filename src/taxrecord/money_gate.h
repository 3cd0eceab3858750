#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The one gate every change of a record's money passes: a payment of any
// kind (an instalment term included), a bank validation, an SKPDKB cancelled,
// an assessment or payment removed, an instalment decision and its plan saved
// or replaced, a guarantee or a rent taken at its counter. Inside the
// writer's transaction the gate takes the record's money lock
// (record_money::lockMoneyOf), reads the record again and the
// state of the document the change acts on, and asks one table of allowed
// changes. A payment names the record as its window showed it: the gate lets
// it act only on that document, still standing. The writer then writes and
// lets the gate raise the record's version, so a window opened before sees
// that something changed. A refused change writes nothing; its window tells
// the clerk in its own words from the state the gate read.

namespace money_gate {

// The document of a record a change acts on.
enum class Document {
    Return,       // the return (SPTPD): the record's own tax
    Assessment,   // its assessment (SKPD), the same tax, standing while NOSKP holds a number
    Stpd,         // its collection letter, the same tax again
    StpdLetter,   // the collection letter's own amounts, written again by its letter window: received once
                  // money of the letter itself came in, whatever paid the tax by its return
    Underpayment, // its underpayment assessment (SKPDKB), standing while its amount RPKB is above 0
};

// Where the document's money stands.
enum class State {
    Issued,         // standing, nothing received
    PartReceived,   // some of its interest or penalty received, its tax not
    Paid,           // its tax received
    PlanNoTermPaid, // under an instalment plan, no term paid
    PlanTermPaid,   // under an instalment plan, a term paid
    Gone,           // cancelled or removed, or never issued
};

enum class Change {
    Pay,           // at any station, penalty-only and without assessment included
    PayTerm,       // a term of its instalment plan, or a slip of one validated
    PutUnderPlan,  // an instalment decision over a document without a plan
    ReplacePlan,   // a decision saved again over its plan
    Cancel,        // the document cancelled or removed, the record with it
    RemovePayment, // its slips or bank rows removed again
    BookPayment,   // the bank validates a slip of it
    SetTax,        // the tax it stands on set or changed: a return's figures edited, a reduction, an SKPD issued
};

enum class Verdict {
    Allowed,
    RestOnly,        // a payment of what is still owed
    UnpaidTermsOnly, // a plan replaced keeps every paid term
    Refused,
};

// The table of allowed changes.
Verdict verdictOf(State state, Change change);

// What the gate found under the lock.
struct Passage {
    QSqlRecord record;         // the record as it stands now; empty when it is gone
    State state = State::Gone; // of the document asked about
    Verdict verdict = Verdict::Refused;
    bool documentChanged = false; // not the document the window showed

    bool recordGone() const { return record.isEmpty(); }
    bool open() const { return !recordGone() && !documentChanged && verdict != Verdict::Refused; }
};

// Locks the record's money and asks whether `change` may act on `document` of
// the record now. `shown` is the record as the window read it (SELECT * of
// its table): when its version differs from the record's now, the change
// acts only while the document's number and amounts are those shown; empty
// when the change names no shown document. Call inside the writer's
// transaction, before it reads anything it decides on.
Passage enter(const QSqlDatabase &db, const QString &table, qint64 recordId, Document document, Change change,
              const QSqlRecord &shown = {});

// The state of `document` of `record` (read on `db` under its lock).
State stateOf(const QSqlDatabase &db, const QString &table, const QSqlRecord &record, Document document);

// Locks the record's money and asks whether the record's tax may be set or
// changed (Change::SetTax): its return, its collection letter and its SKPDKB
// were each worked out from it, so the change passes only while the table
// lets it act on all three. The passage is the return's, refused when any of
// the three refuses.
Passage enterTaxChange(const QSqlDatabase &db, const QString &table, qint64 recordId);

// Locks the record's money and reads the record again, for money of the
// record's own that no document above describes (the guarantee or the rent a
// counter takes, as its window showed it). The passage is open while the
// record stands in the version the window read (`shownVersion`; not compared
// when empty).
Passage enterAsShown(const QSqlDatabase &db, const QString &table, qint64 recordId, const QVariant &shownVersion);

// Raises the record's version once the writer wrote, unless the writer's own
// update raised it already.
void passed(const QSqlDatabase &db, const QString &table, const Passage &passage);

// Locks the record's money and asks whether the record may be removed, and
// with it its return and its SKPDKB: only while the table lets both be
// cancelled (nothing of them received, no instalment plan) and no money of
// the record outside them was taken (an advertising record's guarantee or
// rent, outsideMoneyOf). True when the record is gone already: the remover
// finds it so.
bool recordMayGo(const QSqlDatabase &db, const QString &table, qint64 recordId);

// Locks the money of every record of a taxpayer's period (the records an
// instalment plan serves), in row id order so that two such writers never
// wait on each other crosswise, and returns their ids.
QList<qint64> lockPeriod(const QSqlDatabase &db, const QString &table, const QVariant &nopok, const QVariant &thp,
                         const QVariant &blp);

// The instalment plan of a period passed through the gate for one of its
// terms, paid at the counter or by transfer or validated at a bank station
// alike, under the money lock of every record of the period (lockPeriod).
// The plan's record (record_money::planRecord) decides: held by an SKPDKB number, the term
// passes while that SKPDKB stands under the plan (PayTerm); held by the
// decision alone (an advertising SKPDKB known by its amount), while its
// record stands. A plan no record holds is refused (the passage's record
// empty).
Passage enterPlan(const QSqlDatabase &db, const QString &table, const QVariant &nopok, const QVariant &thp,
                  const QVariant &blp, const QVariant &hrp);

// A slip (a setbpd row, SELECT *) and the record whose money it is, passed
// through the gate for its booking by the bank: the record of the slip's
// key and account, or for an instalment term's slip the plan of its period
// (enterPlan). Nothing when the slip belongs to no record (a payment
// without assessment of a period without one) or, but for a term's slip,
// its record is gone: money taken at the counter is booked whatever became
// of its document. A term's slip whose plan no record holds is refused (its
// passage's record empty).
struct TablePassage {
    QString table;
    Passage passage;
};
std::optional<TablePassage> enterForSlip(const QSqlDatabase &db, const QSqlRecord &slip);

} // namespace money_gate
