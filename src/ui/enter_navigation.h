#pragma once
#include <QObject>

#include <functional>

class QWidget;

// Enter moves the focus to the next field and Shift+Enter to the previous
// one, as in every entry window of the office, past check boxes too. Buttons
// and multi-line text keep their own Enter.
class EnterNavigation : public QObject {
    Q_OBJECT
public:
    // Installs itself on every child editor of the window (now and later).
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterNavigation(QWidget *window);
    QWidget *window_;
};

// Enter in `box` (or in a field inside it) runs `action`, guarded, instead of
// moving on: the search of a key box, say. The window's navigation leaves
// such a box alone, whichever of the two was installed first.
void runOnEnter(QWidget *box, std::function<void()> action);
