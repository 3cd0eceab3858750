#pragma once
#include <QDateEdit>

#include <functional>

// A date box that may be empty, with a drop-down calendar, as the date boxes
// of the entry windows: it shows nothing until a date is set. `closedUp`
// tells that the operator closed the drop-down calendar (having picked a
// date or not) or finished typing another date.
//
// A date is typed as a clerk types it: digits only, the separators skipped
// (1412 2026 as well as 14/12/2026), each digit written over the next place
// of "__/__/____". Tab leaves the box at once. Leaving it with a partial or
// impossible date is refused with a message naming the box; the focus and
// the typed text stay. Deleting every digit empties the box.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    bool isEmpty() const;
    // The date shown; invalid when the box is empty.
    QDate value() const;
    // Shows the date; an invalid date empties the box.
    void setValue(const QDate &date);
    void setEmpty() { setValue(QDate()); }
    // The month the drop-down opens on while the box is empty.
    void setEmptyPage(const QDate &date) { emptyPage_ = date; }

    // Takes what was typed as the box's date. False, after a message, when
    // it is a partial or impossible date.
    bool acceptTyped();
    // Every shown, editable date box under `area` takes what was typed; false
    // at the first refused, which takes the focus. For the buttons that read
    // the boxes: a click leaves a half-typed date unread.
    static bool acceptTypedIn(const QWidget *area);
    // As acceptTyped, and an empty box is refused too: for a date a save
    // cannot do without. The refused box takes the focus.
    bool acceptDate();

signals:
    void closedUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool typeKey(const QKeyEvent *event);
    void withoutChecks(const std::function<void()> &change);
    void showTyped(const QString &places, int slot);
    QString refusal() const;

    QDate emptyPage_;
    int refusalsShown_ = 0; // a refusal already shown cancels the one waiting
    QDate atFocusIn_;
};
