#pragma once
#include <QString>

// A typed value or a path as a message quotes it: its first 80 characters,
// then "..." when it was longer, so that a pasted page or a runaway path
// does not bury the message.
QString quotedText(const QString &text);
