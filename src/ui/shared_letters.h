#pragma once

class QApplication;

// Alt and a letter that several shown, enabled buttons of one window
// underline presses the first of them in the window's Tab order, as the
// office's program always did, rather than only moving the focus among them.
// Installed once on the application, it covers every window.
void installSharedLetters(QApplication &app);
