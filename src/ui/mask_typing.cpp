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

class MaskTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box || box->inputMask().isEmpty() || box->isReadOnly())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text().size() != 1 || !key->text()[0].isLetterOrNumber()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (box->hasSelectedText())
            box->del(); // typing over a selection first empties it
        const QList<int> places = typedPlaces(box->inputMask());
        if (places.isEmpty())
            return false;
        const QString text = box->displayText(); // with the blanks in their places
        const QChar blank = blankOf(box->inputMask());
        bool empty = true;
        for (int p : places)
            empty = empty && (p >= text.size() || text[p] == blank);
        int target = places.first();
        if (!empty) {
            const int cursor = box->cursorPosition();
            target = -1;
            for (int p : places)
                if (p >= cursor) {
                    target = p;
                    break;
                }
            // past the last place of a box whose leading places hold preset
            // digits (an account's kind), typing fills its first blank place
            for (int p : places)
                if (target < 0 && p < text.size() && text[p] == blank)
                    target = p;
        }
        if (target >= 0 && target != box->cursorPosition())
            box->setCursorPosition(target);
        return false; // the box takes the key at its own place now
    }
};

} // namespace

void installMaskTyping(QApplication &app)
{
    app.installEventFilter(new MaskTyping(&app));
}
