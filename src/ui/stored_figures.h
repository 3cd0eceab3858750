#pragma once
#include "common/decimal.h"

#include <QList>
#include <QString>

#include <optional>

// The last check of a figure before it is written, after every computation
// it comes from: an amount within what a record holds (NumberBox::largest())
// and not below 0, money also in rupiah of at most two decimals (a value
// per unit of area times an area keeps its decimals); a percent within 0 to
// 100. An absent figure passes.
struct StoredFigure {
    enum class Kind { Money, Amount, Percent };
    QString name; // as the refusal names it
    std::optional<Decimal> value;
    Kind kind = Kind::Money;
};

// The refusal of the first figure that cannot be stored, naming it; empty
// when every one can.
QString storedFiguresRefusal(const QList<StoredFigure> &figures);

// Throws DbError with that refusal: nothing is written.
void requireStorable(const QList<StoredFigure> &figures);
