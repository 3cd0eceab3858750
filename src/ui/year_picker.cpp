#include "ui/year_picker.h"

#include "common/quoted_text.h"
#include "ui/office_texts.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QValidator>

namespace {

constexpr int kYearDigits = 4;

} // namespace

YearPicker::YearPicker(QWidget *parent)
    : QDateEdit(parent)
{
}

std::optional<int> YearPicker::typedYear() const
{
    const QString typed = lineEdit()->text().trimmed();
    bool ok = false;
    const int number = typed.toInt(&ok);
    if (!ok || number < 0 || (typed.size() != 2 && typed.size() != kYearDigits))
        return std::nullopt;
    const int year = typed.size() == 2 ? 2000 + number : number;
    if (year < minimumDate().year() || year > maximumDate().year())
        return std::nullopt;
    return year;
}

bool YearPicker::takeTyped()
{
    const std::optional<int> year = typedYear();
    if (!year)
        return false;
    const QDate shown = date();
    setDate(QDate(*year, shown.month(), shown.day()));
    // the same year typed in two digits shows whole again
    lineEdit()->setText(QString::number(*year));
    return true;
}

QString YearPicker::refusal(const QString &name) const
{
    const QString typed = lineEdit()->text().trimmed();
    if (typed.isEmpty())
        return office_texts::yearNotTyped().arg(name);
    return office_texts::periodNotKnown().arg(name, quotedText(typed));
}

void YearPicker::stepBy(int steps)
{
    // steps from the year typed; a text that names none is left to be mended
    if (takeTyped())
        QDateEdit::stepBy(steps);
}

// The spin box's own checks would turn "25" into nothing and "1999" into the
// year shown before: the digits go past them.
void YearPicker::showTyped(const QString &text, int cursor)
{
    QLineEdit *edit = lineEdit();
    const QSignalBlocker quiet(edit);
    const QPointer<const QValidator> check = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setCursorPosition(cursor);
    edit->setValidator(check);
}

void YearPicker::keyPressEvent(QKeyEvent *event)
{
    QLineEdit *edit = lineEdit();
    const QString key = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    if (isReadOnly() || !plain) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    QString text = edit->text();
    const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    // a fifth digit or a letter goes in too, so that the year typed is named
    // whole rather than read as another one
    if (key.size() == 1 && key[0].isPrint()) {
        text.replace(from, length, key);
        showTyped(text, from + 1);
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        const bool back = event->key() == Qt::Key_Backspace;
        if (length > 0)
            text.remove(from, length);
        else if (back && from > 0)
            text.remove(from - 1, 1);
        else if (!back)
            text.remove(from, 1);
        showTyped(text, length == 0 && back && from > 0 ? from - 1 : from);
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void YearPicker::focusInEvent(QFocusEvent *event)
{
    // the spin box shows its last year again on taking the focus; a text not
    // yet taken stays as typed, for the clerk to mend
    const QString typed = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    QDateEdit::focusInEvent(event);
    if (lineEdit()->text() == typed)
        return;
    showTyped(typed, cursor);
    if (event->reason() != Qt::MouseFocusReason)
        lineEdit()->selectAll();
}

void YearPicker::focusOutEvent(QFocusEvent *event)
{
    // a year typed is taken on leaving; one that names no year stays as typed
    // for the button pressed next to name
    if (takeTyped() || lineEdit()->text() == QString::number(date().year())) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    QWidget::focusOutEvent(event);
}
