#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class Dataset;
class QComboBox;

// The lists of the copy and reminder-letter window.

// What the list shows: every record of the month (copy), or the month's
// reminder placeholders (letters).
enum class SalinMode { Copy, Letters };

struct SalinFilter {
    QString table; // the tax table of the chosen kind
    QDate month;   // any day of the month listed
    // when given, the records entered on that day, whatever their period,
    // instead of the records of the month
    std::optional<QDate> entered;
    QList<qint64> nopoks;   // taxpayer numbers; empty: every taxpayer
    std::optional<int> kec; // business district
    // business sub-district: its district and its number within it
    std::optional<std::pair<int, int>> kel;
    QString kdbu; // business type; empty: every type
    // parts of the taxpayer's owner and business names (letter case aside,
    // "%" and "_" match themselves); empty: any name
    QString ownerName;
    QString businessName;
};

// Opens `list` on the rows of the filter, joined to the taxpayer register:
// the record's row id, key, entry date, amounts and payment with the
// taxpayer's BNAMA and PNAMA. In copy mode a groundwater list leaves out
// taxpayers with a flat assessment and inactive ones. The table must be a
// tax table; throws DbError otherwise and when the database fails.
void openSalinList(Dataset *list, SalinMode mode, const SalinFilter &filter);

// Takes the business type, district and sub-district chosen in the
// drop-downs filled by fillPlaceChoices into the filter.
void setPlaceFilter(SalinFilter &filter, const QComboBox *businessType, const QComboBox *district,
                    const QComboBox *subDistrict);
