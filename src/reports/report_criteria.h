#pragma once
#include "db/signatory.h"
#include "ui/report_job.h"
#include "ui/tax_criteria.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QLineEdit;
class QWidget;

// What the data-card and turnover print windows add to the shared tax
// criteria: the day check and the header values they derive from a search.
namespace report_criteria {

// False, after a message naming the date, when the year, month and day typed
// in those boxes make no day of the calendar (31 April, 29 February 2015).
bool realDay(const Criteria &search, const char *year, const char *month, const char *day, const QString &caption,
             QWidget *window);

// The header month of a typed period: with its year, the month's long name,
// or "0" and the month when it was typed as one character and no day was
// typed.
QString headerMonth(const Criteria &search, const char *year, const char *month, const char *day);

// The header of a print over a typed period (Edit13 to Edit15) and a typed
// entry date (thetahun to hretahun): the heading chosen, today, the entry
// date as typed, who signs, the period and the method and kind words.
QList<ReportJob::Field> typedPeriodHeader(const Criteria &search, const PrintSignatory &signs, const QString &method,
                                          const QString &kindWords);

// Shows in the method box the method a kind forces, read-only, or, without
// one, gives the box back to the operator with what they typed there.
void showMethod(QLineEdit *box, const std::optional<QString> &forced);

} // namespace report_criteria
