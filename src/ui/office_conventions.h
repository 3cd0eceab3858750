#pragma once

class QApplication;

// What every window of the program shares without asking for it: the office
// locale, the program's icon, Indonesian button texts in every dialog, the
// mouse wheel that changes only the focused box, masks typed from the left,
// a focused box scrolled into view and buttons that first take what was
// typed. Set once, before any window is made.
void useOfficeConventions(QApplication &app);
