#include "ui/date_box.h"

#include "common/date_triple.h"
#include "ui/field_caption.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/stored_figures.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

// Below every date a record can hold: the empty box.
const QDate kEmpty = firstStorableDate().addDays(-1);

// The eight digit places of "dd/MM/yyyy" and where each stands in the text.
constexpr int kSlots = 8;
constexpr QChar kBlank = u'_';

int textPos(int slot)
{
    return slot < 2 ? slot : slot < 4 ? slot + 1 : slot + 2;
}

int slotAt(int pos)
{
    return pos <= 2 ? pos : pos <= 5 ? pos - 1 : qMin(pos - 2, kSlots);
}

// The digits the text shows, a blank for a place not yet typed.
QString placesOf(const QString &text)
{
    QString places(kSlots, kBlank);
    for (int s = 0; s < kSlots; ++s) {
        const int p = textPos(s);
        if (p < text.size() && text[p].isDigit())
            places[s] = text[p];
    }
    return places;
}

QString textOf(const QString &places)
{
    return places.left(2) + u'/' + places.mid(2, 2) + u'/' + places.mid(4);
}

// The first place not yet typed; kSlots when every place holds a digit.
int firstBlank(const QString &places)
{
    const int blank = places.indexOf(kBlank);
    return blank < 0 ? kSlots : blank;
}

bool isSeparator(const QString &key)
{
    return key == QLatin1String("/") || key == QLatin1String("-") || key == QLatin1String(".")
           || key == QLatin1String(" ");
}

} // namespace

DateBox::DateBox(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setDateRange(kEmpty, lastStorableDate());
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    setDate(kEmpty);
    // the popup is the calendar's window; its hiding is the close-up
    calendarWidget()->window()->installEventFilter(this);
    lineEdit()->installEventFilter(this); // a click on the blank part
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
    const QString typed = lineEdit()->text();
    const bool refused = !refusal().isEmpty();
    if (!refused)
        atFocusIn_ = date();
    QDateEdit::focusInEvent(event);
    // back after a refusal: the typed text stays to be mended
    if (refused && lineEdit()->text() != typed)
        withoutChecks([&] { lineEdit()->setText(typed); });
}

// The message for what the box shows, or nothing when it reads as a date
// (or as no date at all).
QString DateBox::refusal() const
{
    const QString places = placesOf(lineEdit()->text());
    if (places.count(kBlank) == kSlots)
        return QString();
    const QString name = fieldCaption(this);
    if (places.contains(kBlank))
        return QStringLiteral("%1: tanggal belum lengkap, ketik tanggal sebagai hh/bb/tttt...!!!").arg(name);
    const QDate typed(places.mid(4).toInt(), places.mid(2, 2).toInt(), places.left(2).toInt());
    if (!typed.isValid())
        return QStringLiteral("%1: tanggal %2 tidak ada...!!!").arg(name, textOf(places));
    if (typed <= minimumDate() || typed > maximumDate())
        return dateOutsideStorableYears(name);
    return QString();
}

bool DateBox::acceptTyped()
{
    if (isReadOnly())
        return true;
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        ++refusalsShown_;
        messages::warning(refused, this);
        return false;
    }
    const QString places = placesOf(lineEdit()->text());
    const QDate typed = places.count(kBlank) == kSlots
                            ? kEmpty
                            : QDate(places.mid(4).toInt(), places.mid(2, 2).toInt(), places.left(2).toInt());
    if (typed != date())
        setDate(typed);
    else if (lineEdit()->text() != textFromDateTime(dateTime()))
        setDate(typed); // shows the date as the box writes it
    return true;
}

bool DateBox::acceptTypedIn(const QWidget *area)
{
    if (!area)
        return true;
    for (DateBox *box : area->findChildren<DateBox *>()) {
        if (!box->isVisible() || !box->isEnabled())
            continue;
        if (!box->acceptTyped()) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool DateBox::acceptDate()
{
    if (acceptTyped() && !isEmpty())
        return true;
    if (refusal().isEmpty())
        messages::warning(dateMissing(fieldCaption(this)), this);
    setFocus(Qt::OtherFocusReason);
    return false;
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Tab leaves the box at once, not part by part; a bad date keeps it here
    if (!acceptTyped())
        return true;
    return QWidget::focusNextPrevChild(next);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    const bool left = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
                      && reason != Qt::MenuBarFocusReason;
    if (refusal().isEmpty()) {
        if (left)
            acceptTyped();
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The spin box would put the last date back: the typed text stays, and
    // when the operator went elsewhere the box says why and takes the focus back.
    QWidget::focusOutEvent(event);
    withoutChecks([&] { lineEdit()->event(event); }); // the cursor stops blinking
    if (!left)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, shown = refusalsShown_] {
            if (!isVisible() || !isEnabled() || refusal().isEmpty() || refusalsShown_ != shown)
                return;
            const QString refused = refusal();
            setFocus(Qt::OtherFocusReason);
            messages::warning(refused, this);
        },
        Qt::QueuedConnection);
}

// The spin box's checks would turn a half-typed text into a date of their
// own or put the last date back: what the operator typed goes past them.
void DateBox::withoutChecks(const std::function<void()> &change)
{
    QLineEdit *edit = lineEdit();
    const QSignalBlocker quiet(edit);
    const QPointer<const QValidator> check = edit->validator();
    edit->setValidator(nullptr);
    change();
    edit->setValidator(check);
}

void DateBox::showTyped(const QString &places, int slot)
{
    withoutChecks([&] {
        lineEdit()->setText(textOf(places));
        lineEdit()->setCursorPosition(textPos(qBound(0, slot, kSlots)));
    });
}

bool DateBox::typeKey(const QKeyEvent *event)
{
    QLineEdit *edit = lineEdit();
    if (event->matches(QKeySequence::SelectAll)) {
        edit->selectAll();
        return true;
    }
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    QString places = placesOf(edit->text());
    int slot = slotAt(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
    const int selectedEnd = edit->hasSelectedText() ? slotAt(edit->selectionEnd()) : slot;
    // typing over a selection first takes out what it covers
    const auto takeSelection = [&] {
        for (int s = slot; s < selectedEnd; ++s)
            places[s] = kBlank;
    };
    const QString key = event->text();
    if (key.size() == 1 && key[0].isDigit()) {
        takeSelection();
        // however the box was entered, a digit never lands past the first
        // place not yet typed
        slot = qMin(slot, firstBlank(places));
        if (slot >= kSlots)
            return true;
        places[slot] = key[0];
        showTyped(places, slot + 1);
        return true;
    }
    if (isSeparator(key)) {
        // a one-digit day or month is complete: "1/2/2026" is 01/02/2026
        if ((slot == 1 || slot == 3) && places[slot] == kBlank && places[slot - 1] != kBlank) {
            places[slot] = places[slot - 1];
            places[slot - 1] = u'0';
            ++slot;
        } else if (slot == 1 || slot == 3) {
            ++slot;
        }
        showTyped(places, slot);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (edit->hasSelectedText())
            takeSelection();
        else if (slot > 0)
            places[--slot] = kBlank;
        showTyped(places, slot);
        return true;
    case Qt::Key_Delete:
        if (edit->hasSelectedText())
            takeSelection();
        else if (slot < kSlots)
            places[slot] = kBlank;
        showTyped(places, slot);
        return true;
    case Qt::Key_Left: showTyped(places, slot - 1); return true;
    case Qt::Key_Right: showTyped(places, selectedEnd + (edit->hasSelectedText() ? 0 : 1)); return true;
    case Qt::Key_Home: showTyped(places, 0); return true;
    case Qt::Key_End: showTyped(places, kSlots); return true;
    default: break;
    }
    // other letters and signs are no part of a date
    return !key.isEmpty() && key[0].isPrint();
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly() || !typeKey(event)) {
        // Up and Down step from the typed date, never from a half-typed one
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            if (!refusal().isEmpty())
                return;
            acceptTyped();
        }
        QDateEdit::keyPressEvent(event);
    }
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !isReadOnly()
        && !lineEdit()->hasSelectedText()) {
        // a click on the blank part stands at the first place not yet typed;
        // a click on a typed digit stays there, to mend it
        const QString places = placesOf(lineEdit()->text());
        const int blank = firstBlank(places);
        if (blank < kSlots && slotAt(lineEdit()->cursorPosition()) > blank)
            lineEdit()->setCursorPosition(textPos(blank));
    }
    if (watched == calendarWidget()->window()) {
        if (event->type() == QEvent::Show && isEmpty()) {
            // an empty box opens on the day the window names, else on today,
            // marked as the day chosen: never the empty box's 31 December 1999
            // (the box stays empty until a day is picked)
            const QDate page = emptyPage_.isValid() ? emptyPage_ : QDate::currentDate();
            const QSignalBlocker quiet(calendarWidget());
            calendarWidget()->setSelectedDate(page);
            calendarWidget()->setCurrentPage(page.year(), page.month());
        } else if (event->type() == QEvent::Hide) {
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
