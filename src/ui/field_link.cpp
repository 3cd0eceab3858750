/*
 * Keeps one editor widget and one dataset column in step, and separately limits typing in line
 * boxes. Row and state changes in the dataset run refresh(), which fills the editor through
 * show(); an edit in the widget runs editorChanged(), which reads it through editorValue() and
 * writes it to the edit buffer. Both directions share showing_, so that a value being shown is not
 * taken for typing, nor typing overwritten by a refresh. The typing limit works without a link: an
 * event filter on the box holds the width, and a property on the box lets others read it.
 */
#include "ui/field_link.h"

#include "db/column_widths.h"
#include "db/dataset.h"
#include "ui/field_caption.h"
#include "ui/guarded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

FieldLink::FieldLink(QWidget *editor, Dataset *dataset, const QString &field)
    : QObject(editor)
    , editor_(editor)
    , dataset_(dataset)
    , field_(field)
{
    connect(dataset, &Dataset::currentChanged, this, &FieldLink::refresh);
    connect(dataset, &Dataset::stateChanged, this, &FieldLink::refresh);
    captionField(dataset, field, editor);
    // textEdited fires for the operator's typing only, but the signals of the other editors also
    // fire when show() sets a value; for those editorChanged() relies on showing_.
    if (auto *e = qobject_cast<QLineEdit *>(editor))
        connect(e, &QLineEdit::textEdited, this, guarded::slot(this, &FieldLink::editorChanged));
    else if (auto *e = qobject_cast<QPlainTextEdit *>(editor))
        connect(e, &QPlainTextEdit::textChanged, this, guarded::slot(this, &FieldLink::editorChanged));
    else if (auto *e = qobject_cast<QComboBox *>(editor))
        connect(e, &QComboBox::currentTextChanged, this, guarded::slot(this, &FieldLink::editorChanged));
    else if (auto *e = qobject_cast<QDateEdit *>(editor))
        connect(e, &QDateEdit::dateChanged, this, guarded::slot(this, &FieldLink::editorChanged));
    else if (auto *e = qobject_cast<QCheckBox *>(editor))
        connect(e, &QCheckBox::toggled, this, guarded::slot(this, &FieldLink::editorChanged));
    else if (auto *e = qobject_cast<QSpinBox *>(editor))
        connect(e, &QSpinBox::valueChanged, this, guarded::slot(this, &FieldLink::editorChanged));
    // The dataset may already stand on a row, so the editor is filled now and not at the next
    // signal.
    refresh();
}

void FieldLink::refresh()
{
    // The guarded pointers turn null once the dataset or the editor is destroyed.
    if (!dataset_ || !editor_ || showing_)
        return;
    // A closed dataset, or one without this column, gives a null value, which clears a text box.
    const bool hasValue = dataset_->isOpen() && dataset_->hasField(field_);
    show(hasValue ? dataset_->field(field_) : QVariant());
}

void FieldLink::show(const QVariant &value)
{
    // Must be set before any setter below: their change signals run editorChanged() at once, which
    // would put a merely browsed row into edit.
    showing_ = true;
    // an empty column shows as an empty box, never as the "0" of its type
    const QString text = value.isNull() ? QString() : value.toString();
    // A date box has no empty state, so a null or unreadable date shows as its minimum date. A
    // check box is ticked only by the exact text of checked_; null and any other text leave it
    // clear.
    if (auto *e = qobject_cast<QLineEdit *>(editor_.data()))
        e->setText(text);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(editor_.data()))
        e->setPlainText(text);
    else if (auto *e = qobject_cast<QComboBox *>(editor_.data()))
        e->setCurrentText(text);
    else if (auto *e = qobject_cast<QDateEdit *>(editor_.data()))
        e->setDate(value.toDate().isValid() ? value.toDate() : e->minimumDate());
    else if (auto *e = qobject_cast<QCheckBox *>(editor_.data()))
        e->setChecked(value.toString() == checked_.toString());
    else if (auto *e = qobject_cast<QSpinBox *>(editor_.data()))
        e->setValue(value.toInt());
    showing_ = false;
}

QVariant FieldLink::editorValue() const
{
    if (auto *e = qobject_cast<QLineEdit *>(editor_.data()))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(editor_.data()))
        return e->toPlainText();
    if (auto *e = qobject_cast<QComboBox *>(editor_.data()))
        return e->currentText();
    if (auto *e = qobject_cast<QDateEdit *>(editor_.data()))
        return e->date();
    // The column gets the stored text, not a boolean, so that show() can compare it again.
    if (auto *e = qobject_cast<QCheckBox *>(editor_.data()))
        return e->isChecked() ? checked_ : unchecked_;
    if (auto *e = qobject_cast<QSpinBox *>(editor_.data()))
        return e->value();
    return QVariant();
}

void FieldLink::editorChanged()
{
    if (showing_ || !dataset_ || !dataset_->isOpen() || !dataset_->hasField(field_))
        return;
    const QVariant value = editorValue();
    // The first change in a browsed row starts the edit; later ones find the dataset out of Browse
    // and go straight to setField().
    if (dataset_->state() == Dataset::State::Browse) {
        if (dataset_->recNo() < 0)
            return;      // nothing to edit
        showing_ = true; // the state change must not overwrite what is being typed
        dataset_->edit();
        showing_ = false;
    }
    dataset_->setField(field_, value);
}

namespace {

// Written by limitTyping() and read by typingLimit(); both must use the same name.
const char *const kTypingLimit = "typingLimit";

// Drops a character typed into a full box, as maxLength would, without
// maxLength's silent cut of a pasted text.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit *box, int width)
        : QObject(box)
        , box_(box)
        , width_(width)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress || box_->isReadOnly())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.front().isPrint() || key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false; // no character: a shortcut (a paste among them), a move or a deletion
        // Typing replaces the selection, so selected characters do not count. With width 5 and
        // "12345" in the box, one more key makes 6 and is swallowed; with two characters selected
        // it makes 4 and goes through.
        return box_->text().size() - box_->selectedText().size() + typed.size() > width_;
    }

private:
    QLineEdit *box_;
    int width_;
};

} // namespace

void limitTyping(QLineEdit *box, int width)
{
    box->setProperty(kTypingLimit, width);
    new TypingLimit(box, width);
}

int typingLimit(const QLineEdit *box)
{
    // A box that was never limited has no such property, and the invalid value converts to 0.
    return box->property(kTypingLimit).toInt();
}

void limitToColumnWidth(QWidget *editor, const QString &table, const QString &column)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // A width of zero or less sets no limit.
    if (const int width = columnWidth(table, column); line && width > 0)
        limitTyping(line, width);
}
