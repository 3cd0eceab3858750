#pragma once
#include <QString>

class QWidget;

// The one place where the report engine and its windows show a message box,
// so the way messages are shown can change in one spot. It goes through the
// program's message service, which tests answer.
void showReportMessage(const QString &text, QWidget *parent = nullptr);
