#pragma once
#include <QString>

class QWidget;

// What the window calls a box: the label of its form row, else a label whose
// buddy it is, else its accessible name, else its object name. Messages
// about a box name it so.
QString fieldCaption(const QWidget *box);
