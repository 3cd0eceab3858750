#include "ui/shared_letters.h"

#include "ui/typed_input_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>

namespace {

// The first shown, enabled button of the window in Tab order whose caption
// underlines the letter.
QAbstractButton *firstCarrying(QWidget *window, const QKeySequence &letter)
{
    for (QWidget *w = window->nextInFocusChain(); w != window && window->isAncestorOf(w); w = w->nextInFocusChain()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (button && button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == letter)
            return button;
    }
    return nullptr;
}

class SharedLetters : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!shortcut->isAmbiguous() || !button || QKeySequence::mnemonic(button->text()) != shortcut->key())
            return false;
        auto *window = const_cast<QWidget *>(typed_input::workingWindow(button));
        QAbstractButton *first = window ? firstCarrying(window, shortcut->key()) : nullptr;
        if (!first)
            return false;
        // handed on as the only one: it is pressed, through every filter a press passes
        QShortcutEvent own(shortcut->key(), shortcut->shortcutId(), false);
        QCoreApplication::sendEvent(first, &own);
        return true;
    }
};

} // namespace

void installSharedLetters(QApplication &app)
{
    app.installEventFilter(new SharedLetters(&app));
}
