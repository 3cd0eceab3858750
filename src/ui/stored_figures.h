#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The one rule of each kind of figure and date the office writes, checked by
// the service that writes it and, first, by the window that shows it: the
// window and the service refuse with the same message.

// The largest deposit number within a day a clerk can type.
inline constexpr int kLargestSequence = 999;

// A figure, after every computation it comes from. An absent figure passes.
struct StoredFigure {
    enum class Kind {
        // not below 0, within what a money box takes (NumberBox::largest()),
        // at most two decimals
        Money,
        // as money, with the decimals its computation leaves it (a value per
        // unit of area times an area, an unrounded interest)
        Amount,
        // 0 to 100, at most two decimals
        Percent,
        // money a clerk types into a payment, deposit or receipt window:
        // whole rupiah above 0, refused as the money box refuses it
        Received,
        // a deposit's number within its day ("Setoran Ke"): a whole number
        // from 0 to kLargestSequence, as its spin box takes it
        Sequence,
    };
    QString name; // as the refusal names it
    std::optional<Decimal> value;
    Kind kind = Kind::Money;
};

// The refusal of the first figure that cannot be stored, naming it; empty
// when every one can.
QString storedFiguresRefusal(const QList<StoredFigure> &figures);

// Throws DbError with that refusal: nothing is written.
void requireStorable(const QList<StoredFigure> &figures);

// A date a row keeps as a triple: a day of the years a triple holds
// (firstStorableDate() to lastStorableDate()), refused as a date box refuses
// it. An optional date may be left out.
struct StoredDate {
    enum class Need { Required, Optional };
    StoredDate(const QString &name, const QDate &value, Need need = Need::Required, const QString &missing = {})
        : name(name)
        , value(value)
        , need(need)
        , missing(missing)
    {
    }
    QString name; // the caption of its box
    QDate value;
    Need need;
    QString missing; // the refusal of a required date left out; by default the date box's own
};

// The refusal of the first date that cannot be stored; empty when every one can.
QString storedDatesRefusal(const QList<StoredDate> &dates);

// The date box's refusals: a date outside the years a triple holds, and none
// where one is needed.
QString dateOutsideStorableYears(const QString &name);
QString dateMissing(const QString &name);
