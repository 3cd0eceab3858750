#pragma once
#include "shell/dispatch_table.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class Tformutama;

// The one procedure by which a menu entry opens its working window, driven by
// the entry's row of the dispatch table:
//  1. rows that say so close the shared record query ZQpendataan;
//  2. every other window is asked to close (CloseOtherForms), except for the
//     rows that leave them open;
//  3. the open window of that name is reused, or a new one is made by the
//     window factory and shown;
//  4. the row's settings are applied in order;
//  5. the window comes to the front, shown again if it was hidden;
//  6. the row's settings that follow the front step are applied.
// Settings a row does not name keep what the window last had. Which entries
// an operator may choose is the rights' business (the menu disables the
// others); the procedure checks nothing about the operator.

// Makes the main window's entries open their windows through here, and
// registers the shell's own working window.
void installDispatch(Tformutama &main);

namespace dispatch {

// Runs the procedure for the named entry. False, with nothing done, when the
// entry has no row or its window is neither open nor registered yet.
bool openEntry(const QString &entryName);

// Runs the procedure for one row (openEntry looks the row up).
bool run(const DispatchRow &row);

// A procedure that a special step names, run on the window. Adding an empty
// function takes the procedure away again.
using SpecialProcedure = std::function<void(QWidget *window)>;
void addSpecial(const QString &name, SpecialProcedure procedure);
bool hasSpecial(const QString &name);

// What a freshly built window of that name lacks of the controls, queries and
// procedures that its rows name, one line each ("FormX (entry): no control
// lblnamaform"); empty when it has them all.
QStringList missingMarkers(const QString &windowName);
// The same for every registered window that a row opens.
QStringList missingMarkersOfRegisteredWindows();

} // namespace dispatch
