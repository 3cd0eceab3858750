#pragma once
#include "ui/criteria_fields.h"
#include "ui/report_job.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QLineEdit;
class QWidget;

// The criteria that the data-card and turnover print windows share, on the
// record table aliased "t" joined with wpr, and the header values they
// derive from a search.
namespace report_criteria {

inline const QString kNoKind = QStringLiteral("Jenis Pajak Harus di Tentukan   !!!");
inline const QString kNoTable = QStringLiteral("Data Tidak Ditemukan...!!!");
inline const QString kNothingFound = QStringLiteral("Hasil Pencarian Tidak Ditemukan");
inline const QString kDateHint = QStringLiteral("THN:99        BLN:12    TGL:30      ");

// The tax-kind heading `DBLookupComboBox1` of the kinds given; the records'
// account head must be the heading's.
CriteriaField taxHeading(const QList<QVariant> &kinds);
// The accounts of the chosen heading `DBLookupComboBox2`; `column` set: the
// record's JEN must be the chosen one's.
CriteriaField subAccount(const QString &column);
CriteriaField district(); // `DBLookupComboBox3`
CriteriaField street();   // `DBLookupComboBox4`
// The assessment method `Edit16`: the print decides which method applies
// (methodShown), so the box adds no condition of its own.
CriteriaField method();
CriteriaField kindLetter(); // `Edit17`, the advertising kind KDRE
// `ComboBox1`: "Mini" below 4 square metres, "Midi" from 4 to below 24,
// "Maxi" from 24.
CriteriaField sizeClass();
// A date typed as year, month and day boxes comparing the record's columns
// <TH..><BL..><HR..> + suffix: a month counts only with its year, a day only
// with its month.
QList<CriteriaField> typedDate(const char *year, const char *month, const char *day, const QString &caption,
                               const QString &suffix);

// The kind (AYT) the search chose; 0 without one.
int chosenKind(const Criteria &search);
// The table of the chosen kind, or nothing after `message`.
std::optional<QString> taxTable(const Criteria &search, QWidget *window, const QString &message = kNoTable);
// False, after a message naming the date, when the year, month and day typed
// in those boxes make no day of the calendar (31 April, 29 February 2015).
bool realDay(const Criteria &search, const char *year, const char *month, const char *day, const QString &caption,
             QWidget *window);

// Header values of a typed period: the year plus 2000; the month, with its
// year, as its long name, or as "0" and the month when it was typed as one
// character and no day was typed.
QString headerYear(const Criteria &search, const char *year);
QString headerMonth(const Criteria &search, const char *year, const char *month, const char *day);
// "INSIDENTAL" for "I", "TETAP" for any other letter, empty without one.
QString kindWords(const QString &letter);

// Shows in the method box the method a kind forces, read-only, or, without
// one, gives the box back to the operator with what they typed there.
void showMethod(QLineEdit *box, const std::optional<QString> &forced);

} // namespace report_criteria
