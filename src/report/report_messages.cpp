/*
 * Passes report messages on as errors, whatever their text says.
 */
#include "report/report_messages.h"

#include "ui/messages.h"

void showReportMessage(const QString &text, QWidget *parent)
{
    messages::error(text, parent);
}
