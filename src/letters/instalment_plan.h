#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The arithmetic of instalment decisions (SKPD-A): the extra interest added
// to an underpayment assessment, the plan of terms, and the late penalty of
// a term. Months are counted as the payments count them: monthly steps from
// the due date, a day shortened at a short month staying shortened.

inline constexpr int kMaxInstalmentTerms = 99; // the term number is printed with two digits
inline constexpr int kExtraInterestMonthCap = 24;
// Interest of a term on the principal still owed before it.
inline const Decimal kTermInterestRate = *Decimal::parse(QStringLiteral("0.02"));

// "Bunga Tambahan": 1 % of the assessment total per month since its due date
// (the due day itself already counts against the server time), at most 24
// months, half up to hundredths; and the principal total to divide into
// terms. What the decision stores is each rounded half up to whole rupiah.
struct ExtraInterest {
    int months = 0;
    Decimal extra;          // hundredths, shown
    Decimal principalTotal; // assessment total + extra, shown
    Decimal storedExtra;    // SPTANG_BNGTMBHN
    Decimal storedTotal;    // SPTANG_TOTTMBHN
};
// An invalid due date counts no month.
ExtraInterest extraInterest(const Decimal &rpkb, const QDate &assessmentDue, const QDateTime &now);

struct PlanTerm {
    int term = 0;      // KE, 1 to N
    QDate due;         // THBSKP, BLBSKP, HRBSKP
    Decimal principal; // RPANG
    Decimal interest;  // RPBUNGA
};

struct InstalmentPlan {
    QList<PlanTerm> terms;
    QString error; // for the operator; the plan is empty when set

    bool ok() const { return error.isEmpty(); }
};

struct PlanInput {
    int terms = 0;                // "Diangsur", 1 to 99
    Decimal principalTotal;       // "Total Pokok Angsur"
    QDate firstDue;               // "Tanggal Batas "
    QDate appliedOn;              // the taxpayer's application letter
    QDate assessmentDue;          // "Tgl Batas SKPDKB"
    bool withoutInterest = false; // "Tanpa Bunga"
};

// The plan: the whole-rupiah total (half up, as the decision stores it)
// divided into equal principals truncated to whole rupiah, the remainder on
// the last term, so the principals add up to that total. Interest is 2 % of
// the principal still owed before the term (from the total rounded half up
// to hundredths), truncated to whole rupiah; the first term bears interest
// only when the application is dated after the assessment's due date. Due
// dates step one month from the first.
InstalmentPlan instalmentPlan(const PlanInput &input);

// The first version's plan: the assessment total in equal principals, the
// remainder on the last term, no interest.
InstalmentPlan equalTerms(int terms, const Decimal &rpkb, const QDate &firstDue);

// Late penalty of a term: 2 % of principal and interest per month late,
// counted to the reckoning moment with no cap, rounded half to even.
struct TermPenalty {
    int months = 0;
    Decimal principal; // "Jumlah Pokok": RPANG + RPBUNGA
    Decimal penalty;   // "Denda"
    Decimal total;     // "Total Setoran"
};
// Throws penalty::InvalidDueDate for a term without a valid due date.
TermPenalty termPenalty(const Decimal &rpang, const Decimal &rpbunga, const QDate &due, const QDateTime &reckonedAt);
