#pragma once
#include "payments/ledger_rows.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The bank teller's validation of a payment slip: finding the slip the
// teller typed, refusing one already booked, and stamping it with its
// ledger rows. Every value is bound; failures throw DbError.

// How a station finds slips.
struct SlipSearchRules {
    SlipValidation how = SlipValidation::Bank;
    bool todayOnly = true; // the slip's deposit date must be the server's day
    // An empty day or month: the record has none (0), or the part is not asked.
    bool emptyPeriodIsZero = true;
    // The kind: the caption's word begins the slip's NMSU, or equals it.
    bool kindIsWholeWord = false;
};

// What the teller typed.
struct SlipSearch {
    qint64 nopok = 0;
    int year = 0; // THP, two digits
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> location;
    // The kind word ("SPTPD", "STPD", "SKPDKB", "SKPD-A"; the older station's
    // list item). Empty: a return or assessment without a kind letter
    // (SPTPD or SKPD, AYSU empty), or for the penalty-only station any
    // return or assessment slip.
    QString kind;
    int ayt = 0; // the account's item and sub-item; PEND is 4
    int jen = 0;
    int pad = 1; // typed only at stations whose account takes four parts
    int pjk = 1;
    QDate today; // the server's day
};

struct SlipLookup {
    // NothingToBook: the slip found carries no amount to validate.
    enum class Outcome { Found, NotFound, AlreadyBooked, Several, NothingToBook } outcome = Outcome::NotFound;
    QSqlRecord slip;
    SlipBooking booking;
    QString taxpayerName;    // BNAMA
    QString taxpayerAddress; // BAL
    QString accountName;     // NMREK, by stations whose slips name their own account
    QString accountCode;     // the dotted account code, with it
};

// The name of the account the teller typed (NMREK), empty when none.
QString slipAccountName(const QSqlDatabase &db, int ayt, int jen);

// Finds the first slip of the search (slips not yet validated first) and
// tells whether it may be validated: not when the slip is validated already
// or the ledger holds its payment (a tax row of the slip's key, account and
// kind word).
SlipLookup lookUpSlip(const QSqlDatabase &db, const SlipSearchRules &rules, const SlipSearch &search);

// Throws DbError with the office's changed-elsewhere message when the slip
// of that id is no longer there: removed with its document after the teller
// looked it up, before or while she validates it.
void requireSlipStands(const QSqlDatabase &db, qint64 slipId);

// Stamps the slip with the operator's bank stamp and the day while it is not
// yet validated, books its ledger rows and writes the audit row, in one
// transaction. Returns the booking, or nothing when another workstation
// validated the slip first or the ledger came to hold its payment meanwhile
// (nothing is written then); a slip removed meanwhile is refused
// (requireSlipStands).
std::optional<SlipBooking> validateSlip(const QSqlDatabase &db, qint64 slipId, SlipValidation how,
                                        const QString &operatorName, const QDateTime &serverTime);
