/*
 * Turns a typed amount into a value the caller can store, or into a warning and no value.
 */
#include "ui/received_amount.h"

#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/stored_figures.h"

QString receivedAmountProblem(const std::optional<Decimal> &typed, const QString &caption)
{
    if (!typed)
        return office_texts::mustBeNumber().arg(caption);
    return storedFiguresRefusal({{caption, typed, StoredFigure::Kind::Received}});
}

std::optional<Decimal> receivedAmount(NumberBox *box, const QString &caption, QWidget *window)
{
    const std::optional<Decimal> typed = box->value();
    // A box that refuses its own text words the refusal; otherwise a missing value is reported as
    // not being a number.
    const QString problem = box->isValid() ? receivedAmountProblem(typed, caption) : box->refusal(caption);
    if (problem.isEmpty())
        return typed;
    messages::warning(problem, window);
    box->setFocus();
    return std::nullopt;
}
