#pragma once
#include <QString>

class QWidget;

// Makes a search window of the assessment subsystem: named, freed when
// closed, captioned, floating above the main window, which waits while the
// search is open; Enter moves between its fields.
void makeFloatingSearch(QWidget *window, const char *name, const QString &caption);
