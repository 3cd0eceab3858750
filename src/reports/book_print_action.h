#pragma once
#include "ui/list_print_settings.h"

#include <functional>

// The header of a book printed from a print window of the list skeleton,
// made from the job (its bound values) and the criteria; it may read the
// database.
using BookHeaderFor = std::function<QList<ReportJob::Field>(const ReportJob &job, const Criteria &search)>;

// The "&Cetak" of such a book: every row the criteria select goes to the
// preview grid with `templateName`, the header read in the same read
// transaction as the rows; the window closes after it. Without rows
// `emptyMessage` is shown and the window stays; with an empty message the
// grid opens empty.
ListAction bookPrintAction(const char *button, const QString &templateName, const QString &emptyMessage,
                           BookHeaderFor header);
