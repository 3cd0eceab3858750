#include "ui/input_limits.h"

#include "db/db_error_texts.h"
#include "ui/field_caption.h"
#include "ui/field_link.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QLineEdit>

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
        messages::warning(b.limit == LimitedBox::Limit::Percent ? office_texts::percentRange().arg(b.name)
                                                                : office_texts::mustNotBeNegative().arg(b.name),
                          parent);
        b.box->setFocus();
        return false;
    }
    return true;
}

bool textsFitTheirBoxes(const QList<QLineEdit *> &boxes, QWidget *parent, TextUse use)
{
    for (QLineEdit *box : boxes) {
        const int width = typingLimit(box);
        if (width <= 0 || box->text().size() <= width)
            continue;
        const QString caption = fieldCaption(box);
        messages::warning(use == TextUse::Printed ? office_texts::textTooLongToPrint().arg(caption).arg(width)
                                                  : textTooLongMessage(caption, width),
                          parent);
        box->setFocus();
        return false;
    }
    return true;
}
