/*
 * Builds the print button of a book, whose callback passes the caller's header function on to
 * printBookToGrid.
 */
#include "reports/book_print_action.h"

#include "reports/book_print.h"

ListAction bookPrintAction(const char *button, const QString &templateName, const QString &emptyMessage,
                           BookHeaderFor header)
{
    return {.button = button,
            .caption = QStringLiteral("&Cetak"),
            .output = ReportJob::Output::PrintGrid,
            .rows = ListAction::Rows::All,
            .templateName = templateName,
            .emptyMessage = emptyMessage,
            .print = [header](const ReportJob &job, const Criteria &search, QWidget *window) {
                // Capturing by reference is enough, because printBookToGrid calls the header
                // before it returns.
                return printBookToGrid(
                    job, [&] { return header(job, search); }, window);
            }};
}
