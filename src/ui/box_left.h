#pragma once

class QFocusEvent;

// The clerk left a box for another box of the window, so what depends on it
// is computed now: not a message box or another program taking the focus,
// nor a click on a push button, whose action takes what the box holds itself
// (the same whether it is pressed with the mouse, Space or its shortcut).
bool boxLeftForAnother(const QFocusEvent *event);
