#pragma once
#include "common/decimal.h"

#include <QString>

#include <optional>

class NumberBox;
class QWidget;

// Money a clerk types into a payment, deposit or receipt window is money
// received (StoredFigure::Kind::Received): the one rule every such box
// follows, and the services that write it.

// Why the typed value cannot be taken, naming the box by its caption; empty
// when it can.
QString receivedAmountProblem(const std::optional<Decimal> &typed, const QString &caption);

// The amount typed into `box`, or none after a message naming the box (the
// focus goes back to it).
std::optional<Decimal> receivedAmount(NumberBox *box, const QString &caption, QWidget *window);
