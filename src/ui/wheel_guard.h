#pragma once

class QApplication;

// The mouse wheel changes only the box that has the keyboard focus: over any
// other spin, date or drop-down box it scrolls the form, so a clerk scrolling
// a long window never changes a value by passing over it. Installed once on
// the application; it covers every window, those made later included.
void installWheelGuard(QApplication &app);
