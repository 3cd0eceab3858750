#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/date_box.h"

// Drives a window the way an operator does: finds a child by its object
// name, types, leaves a box, presses a button, chooses an item. The message
// boxes it raises are answered by ScriptedMessages (scripted_messages.h).
// A test fixture derives from it and calls drive() once its window is open.
class WindowDriver {
public:
    // Shows the window as the active one (focus changes need an active window).
    static void showActive(QWidget *window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // A child of any window, for tests that drive several at once.
    template <class T>
    static T *child(QWidget *window, const char *name)
    {
        T *c = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget *window, const char *button) { child<QAbstractButton>(window, button)->click(); }

    void drive(QWidget *window) { driven_ = window; }
    QWidget *driven() const { return driven_; }

    template <class T = QWidget>
    T *child(const char *name) const
    {
        if (!driven_) {
            ADD_FAILURE() << "no window to find " << name << " in";
            return nullptr;
        }
        return child<T>(driven_.data(), name);
    }

    // The text a label, box or button shows.
    QString text(const char *name) const
    {
        QWidget *w = child(name);
        return w ? w->property("text").toString() : QString();
    }

    // Keystrokes at the cursor, added to what the box holds.
    void type(const char *name, const QString &keys) { QTest::keyClicks(child<QLineEdit>(name), keys); }

    // Takes the focus, selects what the box holds and types over it.
    void typeOver(const char *name, const QString &keys)
    {
        auto *box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
    }

    // Types over a box and leaves it with Tab, as the operator does.
    void typeAndLeave(const char *name, const QString &keys)
    {
        typeOver(name, keys);
        QTest::keyClick(child<QLineEdit>(name), Qt::Key_Tab);
    }

    void press(const char *name) { child<QAbstractButton>(name)->click(); }

    // Names the taxpayer and the period in a tax-record entry window's search
    // panel and presses Processing; a day above 0 asks for that day's record.
    void processPeriod(const QString &nopok, const QDate &period, int day = 0)
    {
        auto *number = child<QLineEdit>("enopok");
        number->clear();
        QTest::keyClicks(number, nopok);
        child<QDateEdit>("datetahun")->setDate(period);
        child<QDateEdit>("datebulan")->setDate(period);
        child<QCheckBox>("cxhari")->setChecked(day > 0);
        if (day > 0)
            child<QDateEdit>("datehari")->setDate(QDate(period.year(), 1, day));
        press("cxButton1");
    }

    // Picks the drop-down item showing this text.
    void chooseText(const char *name, const QString &item)
    {
        auto *box = child<QComboBox>(name);
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << name << " has no " << item.toStdString();
        box->setCurrentIndex(index);
    }

    // Picks a day in the drop-down calendar of a date box.
    void pickDay(const char *name, const QDate &day)
    {
        QCalendarWidget *calendar = child<DateBox>(name)->calendarWidget();
        calendar->window()->show();
        emit calendar->clicked(day);
        QCoreApplication::processEvents();
    }

private:
    QPointer<QWidget> driven_;
};
