/*
 * Checks the boxes of an entry window in the order given and stops at the first that fails, so the
 * operator sees one message and stands in the box it names.
 */
#include "ui/input_limits.h"

#include "db/db_error_texts.h"
#include "ui/field_caption.h"
#include "ui/field_link.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/stored_figures.h"

#include <QLineEdit>

bool inputsWithinLimits(const QList<LimitedBox> &boxes, QWidget *parent)
{
    for (const LimitedBox &b : boxes) {
        if (!b.box)
            continue;
        const StoredFigure::Kind kind = b.limit == LimitedBox::Limit::Percent ? StoredFigure::Kind::Percent
                                                                              : StoredFigure::Kind::Amount;
        // One figure is checked at a time, so a refusal surely belongs to this box, which then
        // gets the focus.
        const QString refused = storedFiguresRefusal({{b.name, b.box->value(), kind}});
        if (refused.isEmpty())
            continue;
        messages::warning(refused, parent);
        b.box->setFocus();
        return false;
    }
    return true;
}

bool textsFitTheirBoxes(const QList<QLineEdit *> &boxes, QWidget *parent, TextUse use)
{
    for (QLineEdit *box : boxes) {
        const int width = typingLimit(box);
        // A width of 0 or less means the box has no limit. With a limit of 20, twenty characters
        // pass and twenty-one are refused.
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
