#include "ui/mask_typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The places of a mask that take a character (the others are fixed).
QList<int> typedPlaces(const QString &inputMask)
{
    static const QString takes = QStringLiteral("AaNnXx90Dd#HhBb");
    static const QString modifiers = QStringLiteral("<>!");
    const QString mask = inputMask.section(QLatin1Char(';'), 0, 0);
    QList<int> places;
    int place = 0;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('\\')) {
            ++i; // an escaped fixed character
            ++place;
        } else if (modifiers.contains(c)) {
            continue;
        } else {
            if (takes.contains(c))
                places << place;
            ++place;
        }
    }
    return places;
}

QChar blankOf(const QString &inputMask)
{
    const int semicolon = inputMask.lastIndexOf(QLatin1Char(';'));
    return semicolon >= 0 && semicolon + 1 < inputMask.size() ? inputMask[semicolon + 1] : QLatin1Char(' ');
}

// The first place of the mask still blank; -1 when every place holds a character.
int firstBlankPlace(const QLineEdit *box, const QList<int> &places)
{
    const QString text = box->displayText(); // with the blanks in their places
    const QChar blank = blankOf(box->inputMask());
    for (int p : places)
        if (p >= text.size() || text[p] == blank)
            return p;
    return -1;
}

// Set while a box entered by Tab, Enter or a shortcut has not yet taken a key:
// its first key goes to the first blank place wherever the box put the cursor.
constexpr char kEntered[] = "maskEntered";

class MaskTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::MouseButtonRelease)
            return false;
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box || box->inputMask().isEmpty() || box->isReadOnly())
            return false;
        const QList<int> places = typedPlaces(box->inputMask());
        if (places.isEmpty())
            return false;
        if (type == QEvent::FocusIn)
            entered(box, static_cast<QFocusEvent *>(event)->reason(), places);
        else if (type == QEvent::MouseButtonRelease)
            clicked(box, places);
        else
            typed(box, static_cast<QKeyEvent *>(event), places);
        return false;
    }

private:
    // The box moves its cursor after this filter has seen the focus: the
    // move to the first blank place waits for the event loop, or for the
    // first key when that comes sooner.
    static void entered(QLineEdit *box, Qt::FocusReason reason, const QList<int> &places)
    {
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return;
        box->setProperty(kEntered, true);
        QMetaObject::invokeMethod(
            box,
            [box, places] {
                if (box->property(kEntered).toBool() && !box->hasSelectedText())
                    moveToFirstBlank(box, places);
                box->setProperty(kEntered, false);
            },
            Qt::QueuedConnection);
    }

    // A click on a typed character (or just after it) stays there, to mend
    // it; a click anywhere else, on the blank part or on the fixed text,
    // stands at the first blank place.
    static void clicked(QLineEdit *box, const QList<int> &places)
    {
        box->setProperty(kEntered, false);
        const int blank = firstBlankPlace(box, places);
        if (blank < 0 || box->hasSelectedText())
            return;
        const int cursor = box->cursorPosition();
        for (int p : places)
            if (p < blank && (p == cursor || p + 1 == cursor))
                return;
        box->setCursorPosition(blank);
    }

    static void moveToFirstBlank(QLineEdit *box, const QList<int> &places)
    {
        const int blank = firstBlankPlace(box, places);
        if (blank >= 0)
            box->setCursorPosition(blank);
    }

    static void typed(QLineEdit *box, const QKeyEvent *key, const QList<int> &places)
    {
        const bool fresh = box->property(kEntered).toBool();
        box->setProperty(kEntered, false);
        if (key->text().size() != 1 || !key->text()[0].isLetterOrNumber()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return;
        if (box->hasSelectedText())
            box->del(); // typing over a selection first empties it
        else if (fresh)
            moveToFirstBlank(box, places);
        const QString text = box->displayText(); // with the blanks in their places
        const QChar blank = blankOf(box->inputMask());
        bool empty = true;
        for (int p : places)
            empty = empty && (p >= text.size() || text[p] == blank);
        int target = places.first(); // an empty mask is typed from its first place
        if (!empty) {
            target = -1;
            for (int p : places)
                if (p >= box->cursorPosition()) {
                    target = p;
                    break;
                }
            // past the last place of a box whose leading places hold preset
            // digits (an account's kind), typing fills its first blank place
            if (target < 0)
                target = firstBlankPlace(box, places);
        }
        if (target >= 0 && target != box->cursorPosition())
            box->setCursorPosition(target);
    }
};

} // namespace

void installMaskTyping(QApplication &app)
{
    app.installEventFilter(new MaskTyping(&app));
}
