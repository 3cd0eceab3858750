#pragma once
#include <QString>

// Reads one line from standard input; on a terminal the prompt is shown and
// the typed text is not echoed.
QString readPasswordFromConsole(const QString &prompt);
