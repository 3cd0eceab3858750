#include "ui/date_box.h"
#include "ui/guarded.h"

#include <QCalendarWidget>
#include <QEvent>

namespace {

// Below every date a record can hold (years 2000 to 2099): the empty box.
const QDate kEmpty(1999, 12, 31);

} // namespace

DateBox::DateBox(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setDateRange(kEmpty, QDate(2099, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    setDate(kEmpty);
    // the popup is the calendar's window; its hiding is the close-up
    calendarWidget()->window()->installEventFilter(this);
    connect(this, &QDateEdit::editingFinished, this, guarded::slot(this, [this] {
                if (date() != atFocusIn_ && !calendarWidget()->window()->isVisible()) {
                    atFocusIn_ = date();
                    emit closedUp();
                }
            }));
}

bool DateBox::isEmpty() const
{
    return date() == kEmpty;
}

QDate DateBox::value() const
{
    return isEmpty() ? QDate() : date();
}

void DateBox::setValue(const QDate &d)
{
    setDate(d.isValid() ? d : kEmpty);
    atFocusIn_ = date();
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    atFocusIn_ = date();
    QDateEdit::focusInEvent(event);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget()->window()) {
        if (event->type() == QEvent::Show && isEmpty() && emptyPage_.isValid())
            calendarWidget()->setCurrentPage(emptyPage_.year(), emptyPage_.month());
        else if (event->type() == QEvent::Hide) {
            // after the popup has put back the old date when nothing was chosen
            QMetaObject::invokeMethod(
                this,
                [this] {
                    atFocusIn_ = date();
                    emit closedUp();
                },
                Qt::QueuedConnection);
        }
    }
    return QDateEdit::eventFilter(watched, event);
}
