#pragma once
#include "ui/list_print_settings.h"

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

// The bank's daily receipts report (FormcetakrealisasiBPD): the ledger rows
// the bank's tellers booked on one day, each payment once (the tax row of a
// payment with tax, the interest and penalty rows of one without, the asset
// rental rows), for all tellers or, while the teller field is shown, for one.

// The rows of that day, of one teller when `teller` is set: those whose
// bank stamp KET begins with that teller's exact stamp ("BPDB", two blanks,
// the name, two blanks). Every ledger column, then PEND_1 .. JEN_1, RPSET_1
// (0 on the rows of payments without tax) and NMREK, in account order.
ListQuery bankReceiptRows(const QDate &day, const std::optional<QString> &teller);

// The header: namaoperator (the teller, empty for all), tglset ("05 Maret
// 2025") and bulan (the month's name).
QList<ReportJob::Field> bankReceiptsHeader(const QDate &day, const QString &teller);

ListPrintSettings bankReceiptsSettings();
// The window with the teller field's label named, so the menu shows and
// hides both.
QWidget *makeBankReceiptsWindow();
