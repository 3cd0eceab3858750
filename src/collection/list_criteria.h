#pragma once
#include "ui/criteria_fields.h"
#include "ui/office_texts.h"
#include "ui/report_job.h"

#include <QDate>
#include <QList>
#include <QString>

// The criteria and messages the collection's print windows share.
namespace list_criteria {

inline const QString kNoTaxKind = office_texts::taxKindRequired();
inline const QString kNoTable = office_texts::dataNotFound();
inline const QString kNothingFound = office_texts::searchFoundNothing();
inline const QString kPeriodHint = QStringLiteral("THN:99        BLN:12    TGL:30      ");

// The tax-kind heading `DBLookupComboBox1` of the kinds given (all when
// none); `alias` set: the records' account head must be the heading's.
CriteriaField taxHeading(const QList<QVariant> &kinds, const QString &alias);
// The accounts of the chosen heading `DBLookupComboBox2`.
CriteriaField subAccount(const QString &column = {}, const QList<QVariant> &aboveJen = {});
CriteriaField district();                      // `DBLookupComboBox3`
CriteriaField street();                        // `DBLookupComboBox4`
CriteriaField method();                        // `Edit16`
CriteriaField kindLetter(const QString &hint); // `Edit17`
CriteriaField sizeClass();                     // `ComboBox1`
// A date typed as year, month and day boxes: a month counts only with its
// year, a day only with its month.
QList<CriteriaField> typedDate(const char *year, const char *month, const char *day, const QString &caption,
                               const QString &columnPrefix, const QString &columnSuffix);

// The table of the chosen heading, or nothing after "Data Tidak Ditemukan...!!!".
std::optional<QString> taxTableOf(const Criteria &search, QWidget *window);

// The long name of the month, Indonesian.
QString monthName(const QVariant &month);

} // namespace list_criteria
