/*
 * Lets a grid cell store a key while showing its text; the editor and the display share one cached
 * list.
 */
#include "register/choice_delegate.h"

ChoiceBox::ChoiceBox(const QList<Choice> &choices, QWidget *parent)
    : QComboBox(parent)
{
    for (const Choice &c : choices)
        addItem(c.text, c.value);
}

ChoiceDelegate::ChoiceDelegate(ChoiceSource source, QObject *parent)
    : QStyledItemDelegate(parent)
    , source_(std::move(source))
{
}

void ChoiceDelegate::reload()
{
    choices_ = source_();
}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Refreshes the list displayText searches too, so a newly added entry shows its text once
    // picked.
    choices_ = source_(); // what was added since the grid opened
    auto *box = new ChoiceBox(choices_, parent);
    box->setObjectName(QStringLiteral("choiceBox"));
    return box;
}

QString ChoiceDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Compared as text, so a stored number 3 matches the key "3".
    const QString key = value.toString();
    for (const Choice &c : choices_)
        if (c.value == key)
            return c.text;
    return QStyledItemDelegate::displayText(value, locale);
}
