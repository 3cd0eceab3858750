/*
 * Finds the caption an operator sees beside an input box, so that a dataset field can be named by
 * it. The search climbs from the box through its parents, looking in each one's layout for a form
 * row that holds the box. Failing that, it tries a buddy label, then the accessible name, then the
 * object name.
 */
#include "ui/field_caption.h"

#include "db/dataset.h"

#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace {

// A box counts as held even when nested deeper, inside a container widget or a sub-layout. Spacers
// and empty cells hold nothing.
bool holds(QLayoutItem *item, const QWidget *box)
{
    if (!item)
        return false;
    if (item->widget())
        return item->widget() == box || item->widget()->isAncestorOf(box);
    if (const QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            if (holds(layout->itemAt(i), box))
                return true;
    }
    return false;
}

// The label of the form row that holds the box, searched through the
// layouts of its parents.
QString formLabel(const QLayout *layout, const QWidget *box)
{
    if (!layout)
        return QString();
    if (auto *form = qobject_cast<const QFormLayout *>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (!holds(form->itemAt(row, QFormLayout::FieldRole), box))
                continue;
            // A row without a text label does not end the search; the nested layouts below are
            // still tried.
            QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            if (auto *l = label ? qobject_cast<QLabel *>(label->widget()) : nullptr)
                return l->text();
        }
    }
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->layout() && holds(item, box)) {
            const QString found = formLabel(item->layout(), box);
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

// Trims before and after dropping one colon: "&Nama : " becomes "Nama :", then "Nama".
QString plain(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

QString fieldCaption(const QWidget *box)
{
    for (const QWidget *parent = box->parentWidget(); parent; parent = parent->parentWidget()) {
        const QString label = plain(formLabel(parent->layout(), box));
        if (!label.isEmpty())
            return label;
        // Checked after the window's own layout was searched, so the climb never reaches a parent
        // window.
        if (parent->isWindow())
            break;
    }
    for (const QLabel *label : box->window()->findChildren<QLabel *>())
        if (label->buddy() == box && !plain(label->text()).isEmpty())
            return plain(label->text());
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    return box->objectName();
}

void captionField(Dataset *dataset, const QString &field, const QWidget *box)
{
    // The caption is read when the function runs, so later label changes count. QPointer turns
    // null if the box is destroyed first.
    dataset->setFieldCaption(field, [box = QPointer<const QWidget>(box)] {
        if (!box)
            return QString();
        const QString caption = fieldCaption(box);
        // An object name is no caption for an operator, so that last fallback is returned as
        // empty.
        return caption == box->objectName() ? QString() : caption;
    });
}
