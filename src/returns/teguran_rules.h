#pragma once
#include "taxrecord/return_settings.h"

#include <QDate>
#include <QString>

#include <optional>

// The rules of the reminder placeholders, shared by the placeholder entry and
// the copy to a new period. A placeholder is a tax record made before the
// taxpayer has filed: HRSPT 1, RPOMZ 0, HRESPT 0 and BLESPT equal to BLP.

// The day of the month after the period on which a return of the table is
// due, as the return windows use it: the 15th for entertainment, the 10th
// for every other table.
int returnDueDay(const QString &table);

// The due date of a placeholder of the period month `month` of `year`: the
// due day of the table in the month after (January of the next year for a
// December period).
QDate placeholderDueDate(const QString &table, int year, int month);

// The placeholder entry's settings for one of its four tables ("sptht",
// "sptrm", "spthi", "sptpk"): tax kind, taxpayer groups, refusal and due day.
// None for any other text.
std::optional<ReturnWindowSettings> teguranSettings(const QString &table);
