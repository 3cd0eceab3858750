#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QDateTime>

#include <stdexcept>

// Late-payment penalty: 2 % of the principal for every month or part of a
// month since the due date. The windows differ in the moment they count to
// (a calendar date, or the server's date and time, so that the due day itself
// already counts), in the month cap, in the rounding and in whether an
// underpayment assessment's increase NAKB is part of it. Each variant has a
// named function here, so every window's choice shows in its code.
//
// Amounts are exact decimals. What a payment stores and books is whole
// rupiah; an unrounded variant only feeds a display.
//
// The windows' choices:
//   counter payment          server time at lookup, picked date at recompute; cap;
//                            wholeRupiah, underpaymentWholeRupiah; a paid record's
//                            display halfEven
//   penalty simulation       no cap; unrounded, underpaymentWithoutIncreaseUnrounded
//   transfer payment         dates; cap; wholeRupiah; underpaymentHundredthsFirst at
//                            lookup, underpaymentWholeRupiah at recompute
//   penalty-only payments    cap; wholeRupiah, underpaymentWithoutIncrease
//   advertising payments     HitungBulanDendaReklame against the server time, no cap;
//                            the counter shows unrounded and stores wholeRupiah, the
//                            transfer wholeRupiah

namespace penalty {

inline constexpr int kMonthCap = 24;

enum class Cap { None, TwentyFourMonths };

// Thrown when a due date cannot be built (an empty or impossible triple).
class InvalidDueDate : public std::invalid_argument {
public:
    InvalidDueDate();
};

// The moment a calendar date stands for: its midnight. A due date is always
// a date; the reference is either a date or the server's date and time.
QDateTime atMidnight(const QDate &date);

} // namespace penalty

// Months late: the number of monthly steps from the due date (each one
// calendar month after the previous step, the day lowered to the month's
// last day where the month is shorter, and staying lowered) that lie
// strictly before the reference. A reference on or before the due date gives
// 0. Throws penalty::InvalidDueDate for an invalid due date.
int HitungBulanDenda(const QDate &dueDate, const QDateTime &reference, penalty::Cap cap);

// The advertising windows' count: a month is counted only once a whole month
// has run, that is once the reference is later than the day before the
// current step plus one month. No cap.
int HitungBulanDendaReklame(const QDate &dueDate, const QDateTime &reference);

// Rounds half up at the power of ten `digits`: 0 gives whole rupiah, -2
// hundredths. Penalty amounts are never negative.
Decimal BulatkanRupiah(const Decimal &amount, int digits);

namespace penalty {

// Months late to a picked calendar date: the due day itself counts none.
// Against the server time call HitungBulanDenda with WaktuServer().
int monthsToDate(const QDate &dueDate, const QDate &reference, Cap cap);

// The unrounded 2 %-per-month part: principal x (months x 0.02).
Decimal monthlyPart(const Decimal &principal, int months);

// Penalty of an assessment (SKPD), of a return where a window charges one.
Decimal wholeRupiah(const Decimal &principal, int months); // half up: what is stored and booked
Decimal halfEven(const Decimal &principal, int months);    // a display the original left unrounded
Decimal unrounded(const Decimal &principal, int months);   // the simulation's display

// An underpayment assessment (SKPDKB): the total RPKB is the base, the
// penalty already stated (BUNGARP) and the increase (NAKB) are added.
struct Underpayment {
    Decimal rpkb;
    Decimal bungarp;
    Decimal nakb;
};

// What a payment of an SKPDKB keeps apart on its slip.
struct UnderpaymentPenalty {
    Decimal denda; // the penalty shown and charged: months part + increase
    Decimal ddkb;  // months part with BUNGARP, whole rupiah
    Decimal ddret; // the increase NAKB, to the whole rupiah of denda
};

// Whole rupiah half up, with the increase: the counter and the transfer
// recompute. denda = ddkb + ddret, so the slip's parts add up to what is paid.
UnderpaymentPenalty underpaymentWholeRupiah(const Underpayment &kb, int months);
// As above, but the months part is first rounded half up to hundredths: the
// transfer payment's lookup.
UnderpaymentPenalty underpaymentHundredthsFirst(const Underpayment &kb, int months);
// Without the increase, whole rupiah half up: the penalty-only payments.
Decimal underpaymentWithoutIncrease(const Underpayment &kb, int months);
// Without the increase and unrounded: the simulation's display.
Decimal underpaymentWithoutIncreaseUnrounded(const Underpayment &kb, int months);

} // namespace penalty
