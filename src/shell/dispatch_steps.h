#pragma once
#include <QString>

class QWidget;
struct DispatchStep;

// Applies one setting of a dispatch row to the window. A control or query the
// window lacks is skipped with a warning in the log (the marker check of the
// test suite keeps every built window complete). A query's statement that the
// database refuses throws DbError.
void applyStep(QWidget *window, const DispatchStep &step);

// Why the window could not take the step, or an empty text when it can.
QString stepProblem(const QWidget *window, const DispatchStep &step);

// Sets the text of a label, line edit, drop-down or button (or of any control
// with a writable "text" property); false when the control takes no text.
bool setControlText(QWidget *control, const QString &text);
