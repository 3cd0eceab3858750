#pragma once
#include <QDateEdit>

// A date box that may be empty, with a drop-down calendar, as the date boxes
// of the entry windows: it shows nothing until a date is set. `closedUp`
// tells that the operator closed the drop-down calendar (having picked a
// date or not) or finished typing another date.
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

signals:
    void closedUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QDate emptyPage_;
    QDate atFocusIn_;
};
