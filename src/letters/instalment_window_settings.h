#pragma once
#include "letters/instalment_store.h"

#include <QString>
#include <QStringList>

// What makes one instalment decision window differ from the other: the
// second version adds the extra interest and the term interest; the first
// divides the assessment into equal terms for advertising tax.
struct InstalmentWindowSettings {
    QString windowName;
    QString caption;
    QStringList tables;          // the tax tables the menu may name in `namatabel`
    QString openingTable = {};   // the table marker when no menu entry names one
    QString openingHeading = {}; // and the heading then
    // "Tgl Batas SKPDKB", "&Hitung", "Bunga Tambahan", "Total Pokok Angsur",
    // "Tanpa Bunga", the interest column and its sum; the day tick too.
    bool withInterest = true;
    DecisionColumns columns = DecisionColumns::WithExtraInterest;
    QString decreeTemplate = QStringLiteral("angsuran new");
    QString agreementTemplate;
};

// "Entry Data Angsuran V2": hotel, restaurant, entertainment and parking tax.
const InstalmentWindowSettings &instalmentDecisionSettings();
// "Entry Data Angsuran": the first version, for advertising tax.
const InstalmentWindowSettings &firstInstalmentDecisionSettings();
