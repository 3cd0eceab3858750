#pragma once
#include "ui/criteria_fields.h"
#include "ui/office_texts.h"
#include "ui/report_job.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

// The criteria the print windows of the books and of the collection share,
// on a per-kind record table aliased "t" joined with wpr, and the messages
// they refuse a search with.
namespace tax_criteria {

inline const QString kNoKind = office_texts::taxKindRequired();
inline const QString kNoTable = office_texts::dataNotFound();
inline const QString kNothingFound = office_texts::searchFoundNothing();
inline const QString kDateHint = QStringLiteral("THN:99        BLN:12    TGL:30      ");
inline const QString kKindHint = QStringLiteral("Tetap(T) / Insidentil(I)/B(berjalan)");

// The boxes of these criteria, by the names a search is read with.
inline constexpr char kHeadingBox[] = "DBLookupComboBox1";
inline constexpr char kSubAccountBox[] = "DBLookupComboBox2";
inline constexpr char kDistrictBox[] = "DBLookupComboBox3";
inline constexpr char kStreetBox[] = "DBLookupComboBox4";
inline constexpr char kMethodBox[] = "Edit16";
inline constexpr char kKindLetterBox[] = "Edit17";
inline constexpr char kSizeClassBox[] = "ComboBox1";
// The typed period and the typed entry date of the windows that have them.
inline constexpr char kPeriodYearBox[] = "Edit13";
inline constexpr char kPeriodMonthBox[] = "Edit14";
inline constexpr char kPeriodDayBox[] = "Edit15";
inline constexpr char kEntryYearBox[] = "thetahun";
inline constexpr char kEntryMonthBox[] = "bletahun";
inline constexpr char kEntryDayBox[] = "hretahun";

// The tax-kind heading `DBLookupComboBox1` of the kinds given (all when
// none); the records' account head must be the heading's.
CriteriaField taxHeading(const QList<QVariant> &kinds, const QString &alias = QStringLiteral("t"));
// The accounts of the chosen heading `DBLookupComboBox2`, those with JEN
// above `aboveJen` when given; `column` set: the record's JEN must be the
// chosen one's.
CriteriaField subAccount(const QString &column = {}, const QList<QVariant> &aboveJen = {});
CriteriaField district(); // `DBLookupComboBox3`
CriteriaField street();   // `DBLookupComboBox4`
// The assessment method `Edit16`; without a column the print decides which
// method applies and the box adds no condition of its own.
CriteriaField method(const QString &column = {});
CriteriaField kindLetter(const QString &hint = kKindHint); // `Edit17`, the advertising kind KDRE
// `ComboBox1`: "Mini" below 4 square metres, "Midi" from 4 to below 24,
// "Maxi" from 24.
CriteriaField sizeClass();
// A date typed as year, month and day boxes comparing the record's columns
// t.TH<suffix>, t.BL<suffix>, t.HR<suffix>: a month counts only with its
// year, a day only with its month.
QList<CriteriaField> typedDate(const char *year, const char *month, const char *day, const QString &caption,
                               const QString &suffix);

// The kind (AYT) the search chose; 0 without one.
int chosenKind(const Criteria &search);
// The table of the chosen kind, or nothing after `message`.
std::optional<QString> taxTable(const Criteria &search, QWidget *window, const QString &message = kNoTable);

// Header words of the boxes: "SELF ASSESMENT" for exactly "S", "OFFICIAL
// ASSESMENT" for any other method; "INSIDENTAL" for "I", "TETAP" for any
// other kind letter; both empty without one.
QString methodWords(const QString &method);
QString kindWords(const QString &letter);
// The header year of a typed two-digit year: the year plus 2000, empty without one.
QString headerYear(const QVariant &year2);

} // namespace tax_criteria
