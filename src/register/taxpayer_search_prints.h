#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class QWidget;

// The prints and hand-overs of the search result windows.

inline const QString kCentangUlang = QStringLiteral("Check ulangi mencentang sekali lagi !!!");
// The per-taxpayer yearly view that "Pilih Data" hands the number to.
inline const QString kYearlyView = QStringLiteral("FormPembukuanPajakV2");

// Prints the register rows of the ticked taxpayers (the card statement) with
// the template. With none ticked it shows the tick-again message and prints
// nothing. The report's header row is emptied: it would describe one
// taxpayer on every card. False when nothing was printed.
bool printTickedTaxpayers(const QList<qint64> &nopoks, const QString &templateName, QWidget *parent = nullptr);

// Prints the rows of the last search again, run afresh in the report query.
bool printSearchResult(const QString &templateName, QWidget *parent = nullptr);

// Hands the taxpayer number to the per-taxpayer yearly view
// FormPembukuanPajakV2: opens the view when it is not open, writes the number
// into its field `enomor` (nothing else runs there) and brings it to the
// front; the caller stays open behind it. While no such window is registered
// the status bar says so.
void handToYearlyView(const QVariant &nopok, QWidget *opener);
