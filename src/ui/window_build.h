#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QIcon;
class QLayout;
class QWidget;

// Small builders shared by the entry windows of the returns, so each window's
// build file only says which controls it has and where.

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// An up-down date picker that shows one part of a date.
QDateEdit *periodPicker(const char *name, const QString &format);
// A drop-down of mark letters with an empty first item (nothing chosen).
QComboBox *marks(const char *name, const QStringList &items);
// The ellipsis of a text box with a button.
QIcon ellipsisIcon();
// The program's own icon, which every window carries.
QIcon programIcon();
QGroupBox *group(const char *name, const QString &title, QLayout *layout);
// Widgets side by side, left-aligned.
QHBoxLayout *line(const QList<QWidget *> &parts);
