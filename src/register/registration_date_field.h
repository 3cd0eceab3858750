#pragma once
#include "common/date_triple.h"

#include "ui/date_box.h"

#include <QVariant>

#include <array>
#include <optional>

// The three date triples of a register row, in the order the window shows
// them: confirmation, form received, form entered.
struct TripleColumns {
    const char *year;
    const char *month;
    const char *day;
};
inline constexpr std::array<TripleColumns, 3> kRegisterDateTriples{{
    {"THKU", "BLKU", "HRKU"},
    {"THTRI", "BLTRI", "HRTRI"},
    {"THENT", "BLENT", "HRENT"},
}};

// The date of a register triple; invalid when any part is empty or "0" or
// the parts make no date.
QDate tripleDate(const QVariant &year2, const QVariant &month, const QVariant &day);

// A date field of the register window that stands for one date triple. It
// can be empty (it then shows nothing and stores nothing), which is how a
// row without that date is shown: the field never offers a date the row
// does not hold.
class RegistrationDateField : public DateBox {
    Q_OBJECT
public:
    using DateBox::DateBox;

    // Shows the triple's date, or nothing when any part is empty or "0" or
    // the parts make no date.
    void showTriple(const QVariant &year2, const QVariant &month, const QVariant &day);
    // The triple to store; nullopt when the field is empty.
    std::optional<DateTriple> triple() const;
};
