#pragma once

class QApplication;

// What every window of the program shares without asking for it: the office
// locale and the mouse wheel that changes only the focused box. Set once,
// before any window is made.
void useOfficeConventions(QApplication &app);
