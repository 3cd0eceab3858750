#pragma once
#include <functional>

class QWidget;

// Runs `setDefaults` guarded when `window` is shown for the first time: the
// lists and dates a window reads from the database when it opens rather than
// when it is built. A show by the window system (after a minimise) does not
// count.
void onFirstShow(QWidget *window, std::function<void()> setDefaults);
