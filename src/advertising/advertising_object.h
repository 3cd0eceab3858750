#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the advertising windows derive from the object and its account type
// besides the tax: the summary text ISIRE, the sides of the view angle, the
// days of display, the presets that follow the account type JEN and the
// dates proposed for a new record.

// Sides of a view-angle score (IDX): 10 or 2 one side, 20 or 3 two, 30 three,
// 40 four; any other score none (0).
int sidesOfViewScore(const Decimal &viewScore);
// "Satu sisi" ... "Empat sisi", or empty: the sides text of the permits.
QString sidesText(const Decimal &viewScore);

// ISIRE of a scored object: "JML " count " BH, " length "M X " width
// "M , SDP :" sides " ", the numbers as the fields show them and the sides as
// a digit (empty for an unknown score).
QString objectSummary(const QString &units, const QString &length, const QString &width, const Decimal &viewScore);
// ISIRE of other advertising, which has no view angle: "JML " count " BH, "
// length "M X " width "M ".
QString plainObjectSummary(const QString &units, const QString &length, const QString &width);

// JUHR: the days from the first to the last day of display, both counted.
// None when a date is missing or the last comes before the first.
std::optional<int> displayDays(const QDate &first, const QDate &last);

// The deadline of a new advertising return: day 10 of the month after the
// period month (January of the next year for December).
QDate advertisingDeadline(int year, int month);

// The 2016 tariff kind (REFJENISREKLAMETARIF_ID) and position kind
// (REFJENISPOSISI_ID) an incidental account type proposes; absent ones leave
// the record's value as it is.
struct KindPresets2016 {
    std::optional<int> tariffKind;
    std::optional<int> positionKind;
};
KindPresets2016 kindPresets2016(int jen);

// The account types of other advertising (JEN 83 to 90).
struct OtherAdvertisingType {
    int jen = 0;
    Decimal strategicValue; // the fixed NITI
    int periodDivisor = 1;  // D: the days are divided by it
    QString kindLetter;     // KDRE the account sets; empty: the typed letter stays
    bool wholeYear = false; // displayed the whole period year, else the period month
};
// None for an account type outside 83 to 90.
std::optional<OtherAdvertisingType> otherAdvertisingType(int jen);
// The kind letters of other advertising: those the kind field offers and
// "A", which selects the accounts of JEN 90.
const QStringList &otherAdvertisingKindLetters();
// The account type a kind letter selects (M 84, B 85, U 86, A 90); none for
// the letters whose account list is not narrowed.
std::optional<int> accountTypeOfKindLetter(const QString &letter);

// The display period an account type proposes for the period month `period`:
// the whole year for JEN 85, else that month.
struct DisplayPeriod {
    QDate first;
    QDate last;
};
DisplayPeriod proposedDisplayPeriod(int jen, const QDate &period);
