#pragma once
#include "assessment/record_locations.h"
#include "common/decimal.h"
#include "payments/payment_kind.h"
#include "payments/payment_store.h"
#include "payments/payment_window_settings.h"
#include "taxrecord/money_gate.h"
#include "ui/office_texts.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The service behind the payment windows: finds the record to be paid with
// every refusal, works out interest, penalty and total by the kind of
// document, and saves a counter payment (payment group, slip and audit row in
// one transaction). No widgets: the windows show what it returns.

// An amount of a record (empty or missing read as 0).
Decimal recordAmount(const QSqlRecord &record, const char *column);
// A date of a record from its triple TH<prefix>, BL<prefix>, HR<prefix>;
// invalid when the triple is empty or impossible.
QDate recordDate(const QSqlRecord &record, const char *prefix);

// The three amounts shown beside the record, and the principal RPSSP.
struct PaymentAmounts {
    Decimal bunga;
    Decimal denda;
    Decimal principal; // RPSSP: PAJAK, or PAJAKP for an SKPDKB
    Decimal total;
    Decimal ddkb;  // an SKPDKB's months part with BUNGARP, kept for the slip
    Decimal ddret; // an SKPDKB's increase NAKB
    // What of the kind's interest and penalty had been taken when the amounts
    // were worked out; a save that finds another sum was overtaken.
    Decimal taken;
};

// The amounts of a record not yet paid, against `reference`: the server's
// date and time at the lookup, the midnight of the picked date at a
// recompute. Throws penalty::InvalidDueDate when the due date the kind needs
// is empty or impossible.
PaymentAmounts paymentAmounts(const PaymentPenaltyRule &rule, PaymentKind kind, const QSqlRecord &record,
                              const QDateTime &reference, bool recompute);

// The amounts of a full payment less the interest and penalty of the kind
// taken already (a penalty-only payment before the tax), as the record's
// money owner counts them, so that a payment in parts collects what one full
// payment would; `taken` holds what was taken.
PaymentAmounts amountsStillDue(const QSqlRecord &record, PaymentKind kind, const PaymentAmounts &amounts);

// What a record already paid shows: the SKPDKB from its first K slip (all 0
// without one), the other kinds from the record and its stored payment date.
PaymentAmounts paidAmounts(const PaymentWindowSettings &settings, PaymentKind kind, const QSqlRecord &record,
                           const QSqlRecord &underpaymentSlip);

// The due date of a record from its triple; throws penalty::InvalidDueDate
// when it is empty or impossible.
QDate dueDateOf(const QSqlRecord &record, const char *prefix);

// The period the operator typed.
struct PaymentKey {
    QString table; // one of the tax tables
    int nopok = 0;
    int year2 = 0;
    int month = 0;
    std::optional<int> day; // only when "Tanggal" is ticked
};

enum class LookupOutcome {
    NotFound,    // "Referensi belum terdaftar...!!!": nothing to show
    Refused,     // instalment, SKPD without assessment: nothing to show
    AlreadyPaid, // shown read-only
    Open,        // shown; savable tells whether it can be paid
    Cancelled,   // several locations and the operator chose none
};

struct PaymentLookup {
    LookupOutcome outcome = LookupOutcome::NotFound;
    QStringList messages; // to show, in order
    // The record may be paid here: found unpaid, no refusal, a kind chosen,
    // the taxpayer registered, and the window saves at all.
    bool payable = false;
    bool computed = false; // the amounts could be worked out (a due date was there)
    QSqlRecord record;
    QSqlRecord taxpayer; // empty when the taxpayer is not registered
    QString accountCode; // the thirteen account parts joined by "."
    QString accountName;
    PaymentAmounts amounts;

    bool savable() const { return payable && computed; }
};

// Asked when the period has records at several locations: the row id of the
// one meant, or none to stop.
using LocationChooser = std::function<std::optional<qint64>(const QList<RecordLocation> &)>;

// The record of the typed period (asking for the location where there are
// several): outcome Cancelled when the operator chose none, otherwise
// NotFound with the record filled when there is one.
PaymentLookup findRecordToPay(const PaymentKey &key, const LocationChooser &chooseLocation);
// The first row of a bound select on the records' connection, empty when none.
QSqlRecord firstRecordRow(const QString &sql, const QVariantList &values);
// The record carries an issued assessment (NOSKP a number above 0).
bool hasAssessmentNumber(const QSqlRecord &record);
// A restaurant record below the turnover threshold, for a kind the settings
// refuse it for: the lookup gets the message and the answer is true.
bool markRestaurantBelowThreshold(PaymentLookup &found, const PaymentWindowSettings &settings, const QString &table,
                                  PaymentKind kind);
// Reads the taxpayer and the account of the found record.
void readPayer(PaymentLookup &found);
// The first slip of the record (its key, location and account) that paid its
// underpayment assessment, empty when there is none: what a paid SKPDKB shows.
QSqlRecord firstUnderpaymentSlip(const QSqlRecord &record);

PaymentLookup lookUpPayment(const PaymentWindowSettings &settings, const PaymentKey &key, PaymentKind kind,
                            const QDateTime &serverTime, const LocationChooser &chooseLocation);

// The payment number: empty when it may be written, else why not.
QString paymentNumberError(const QString &nossp);
// True when another record of the table and period year carries the number.
bool paymentNumberUsed(const QString &table, int year2, const QString &nossp, qint64 exceptRecordId);

struct PaymentEntry {
    QString table;
    qint64 recordId = 0;
    PaymentKind kind = PaymentKind::None;
    QString nossp;
    QString nosstp;
    QString noskb;
    QDate enteredOn; // "Tanggal Entry SSPD": the record's payment and entry dates
    QDate depositOn; // "Tanggal Setor": the slip's payment date
    PaymentAmounts amounts;
    QString accountName; // for the audit row
    QString operatorName;
    QDateTime serverTime;
    // The record as the lookup showed it: the payment acts only on that
    // document (money_gate.h); empty names none.
    QSqlRecord shown;
};

// Nothing is written unless Saved: PaidMeanwhile when another workstation
// paid the record (or its SKPDKB) first; InterestTakenMeanwhile when some of
// the interest and penalty was taken since the lookup (what is still owed
// changed); UnderInstalment when its SKPDKB was put under an instalment plan
// meanwhile; RecordGone when the record was removed; DocumentGone when the
// document shown was cancelled or removed meanwhile; DocumentChanged when it
// stands changed (its amounts, or what its interest and penalty are worked
// out from, its due date among them).
enum class SaveResult {
    Saved,
    PaidMeanwhile,
    InterestTakenMeanwhile,
    UnderInstalment,
    RecordGone,
    DocumentGone,
    DocumentChanged
};

// Marks the record paid while it is still unpaid, appends its slip and the
// audit row "Input Penyetoran", all in one transaction. Throws DbError.
SaveResult savePayment(const PaymentEntry &entry);

// The record and its taxpayer once a payment wrote the record's payment
// group (within the caller's transaction, under the lock of the record's
// money), with this payment's number, dates and principal on the record
// as its slip or rows carry them; `result` says why not when it is not Saved.
// An SKPDKB writes only its own number NOSKB: the record's own payment
// columns (NOSSP, RPSSP, the dates, TPSET) belong to its own tax.
struct PaidRecord {
    SaveResult result = SaveResult::Saved;
    QSqlRecord record;
    QSqlRecord taxpayer;
};
PaidRecord writePaymentGroupOf(const PaymentEntry &entry);
// Passes the money gate for a payment of `entry.kind` on the record the
// lookup showed (entry.shown); call inside the payment's transaction.
money_gate::Passage enterPaymentGate(const PaymentEntry &entry);
// Why the payment may not be saved on the record as the gate found it
// although the lookup let it: gone, another document, paid, under an
// instalment plan, or some of its interest and penalty taken since the
// amounts were worked out (`amounts`).
std::optional<SaveResult> refusalAtGate(const money_gate::Passage &passage, PaymentKind kind,
                                        const PaymentAmounts &amounts);
// The record as the slip or rows of this payment copy it: its number, dates,
// principal and place, also where an SKPDKB leaves the record's own as they
// are.
QSqlRecord withThisPayment(QSqlRecord record, const PaymentEntry &entry, const QString &tpset);

// The audit text of a payment of `record`.
QString paymentAuditText(const QSqlRecord &record, const QString &accountName);

// The slip row of a counter payment of `record` (read after its payment group
// was written) and its taxpayer. The interest and penalty of the kind are
// those of `amounts`, what the clerk took: none when they were taken before.
RowValues counterSlip(const QSqlRecord &record, const QSqlRecord &taxpayer, PaymentKind kind,
                      const PaymentAmounts &amounts, const QDate &depositOn, const QDate &enteredOn,
                      const QString &stamp);

// The messages of the payment windows.
namespace payment_texts {
inline QString restaurantBelowThreshold()
{
    return QStringLiteral("Omset Rumah makan dibawah 5.000.000.");
}
inline QString underInstalment()
{
    return QStringLiteral("Sudah Dalam proses Angsuran");
}
inline QString notFound()
{
    return office_texts::referenceNotRegistered();
}
// Nothing of the document is owed: an advertising record of 0, or an SKPDKB
// asked of a record that has none.
inline QString nothingToPay()
{
    return QStringLiteral("Tidak ada jumlah yang harus disetor: Bunga, Denda dan Pajak semuanya 0.");
}
inline QString underpaymentAlreadyPaid()
{
    return QStringLiteral("Data SKPD KB sudah pernah di inputkan...!!!");
}
inline QString alreadyPaid()
{
    return QStringLiteral("Data SSPD sudah pernah di inputkan...!!!");
}
inline QString interestTakenMeanwhile()
{
    return QStringLiteral("Bunga dan denda data ini baru saja disetor dari tempat lain. Tekan Enter lagi untuk "
                          "menghitung ulang yang belum disetor.");
}
inline QString noAssessment()
{
    return QStringLiteral("SKPD Belum ada Ketetapan, Belum bisa Entry Penyetoran");
}
// The document the lookup showed no longer stands as shown.
inline QString documentGone(PaymentKind kind)
{
    return kind == PaymentKind::Skpd ? noAssessment() : office_texts::changedElsewhere();
}
inline QString noPaymentNumber()
{
    return QStringLiteral("No SSPD Harap Disi Dulu...!!!");
}
inline QString noKindChosen()
{
    return QStringLiteral("Jenis Setoran belum dipilih, pilih SPTPD, SKPD, STPD atau SKPDKB.");
}
inline QString noEntryDate()
{
    return QStringLiteral("Tanggal Entry SSPD belum diisi.");
}
// %1: the number
inline QString numberUsed()
{
    return QStringLiteral("Nomor SSPD %1 sudah dipakai pada tahun pajak ini. Tetap disimpan?");
}
inline QString auditKind()
{
    return QStringLiteral("Input Penyetoran");
}
} // namespace payment_texts
