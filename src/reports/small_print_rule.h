#pragma once
#include <QString>

// The small dot-matrix print of a report window ("&Print Kecil"): which
// small template a tax kind prints with, which assessment method its records
// are selected by, and the card columns a data-card statement selects for it
// (on the record table aliased "t" joined with wpr; every card adds its dates
// as the office writes them, cardDateColumns).
struct SmallPrintRule {
    QString templateName;
    QString cardColumns;
};

SmallPrintRule smallPrintRule(int ayt);

// The method the kind selects by, from what the operator typed: official
// ("O") for groundwater and advertising, none for entertainment, the typed
// letter for BPHTB and asset rental, self-assessed ("S") for the others.
// Computed for the print: the operator's box keeps what was typed.
QString smallPrintMethod(int ayt, const QString &typed);
