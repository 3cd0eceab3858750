#pragma once

class QApplication;

// A box that takes the keyboard focus is scrolled into view in every
// scrolling form around it: a refused box that takes the focus after its
// message shows where it is, below the fold too. A click needs no scrolling
// (the clicked box is in view). Installed once on the application; it covers
// every window, those made later included.
void installFocusInView(QApplication &app);
