#include "ui/input_limits.h"

#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

namespace {

bool fits(const Decimal &value, LimitedBox::Limit limit)
{
    if (value.isNegative())
        return false;
    return limit != LimitedBox::Limit::Percent || value <= Decimal(100);
}

} // namespace

bool inputsWithinLimits(const QList<LimitedBox> &boxes, QWidget *parent)
{
    for (const LimitedBox &b : boxes) {
        if (!b.box)
            continue;
        const std::optional<Decimal> value = b.box->value();
        if (!value || fits(*value, b.limit))
            continue;
        messages::warning(b.limit == LimitedBox::Limit::Percent ? office_texts::reductionPercentRange()
                                                                : office_texts::mustNotBeNegative().arg(b.name),
                          parent);
        b.box->setFocus();
        return false;
    }
    return true;
}
