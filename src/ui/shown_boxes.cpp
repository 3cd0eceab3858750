/*
 * Makes named, read-only boxes that display a value.
 */
#include "ui/shown_boxes.h"

#include "ui/date_box.h"

#include <QLineEdit>

namespace {

template <class Box>
Box *shown(Box *box, const char *name, ShownBox how)
{
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    // Read-only boxes can still take the focus; Skipped removes it for both Tab and mouse clicks.
    if (how == ShownBox::Skipped)
        box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

QLineEdit *shownText(const char *name, ShownBox how)
{
    return shown(new QLineEdit, name, how);
}

DateBox *shownDate(const char *name, ShownBox how)
{
    return shown(new DateBox, name, how);
}
