#pragma once
#include "advertising/advertising_calc.h"
#include "advertising/advertising_reference.h"

#include <QString>

// What makes one advertising entry window differ from another. Permanent
// advertising under the older rule is the first configuration; the 2016
// permanent window is the same window with the 2016 rate table and kinds.
struct AdvertisingWindowSettings {
    QString windowName; // "Formpendataanreklame"
    QString caption = QStringLiteral("Form Pendataan Reklame");
    RateTable rateTable = RateTable::Older;
    // Rows saved here are stamped TAHUN_PERDA "2016", and the tariff kind and
    // position kind are chosen beside the advertising kind.
    bool rule2016 = false;
    // The unit of the accounts the account picker offers.
    QString accountUnit = QStringLiteral("M2/TH");
    // KDRE of a new record.
    QString kindLetter = QStringLiteral("T");
    AdvertisingRule rule = permanentRule();
};

// Permanent advertising under the older rule (tblrnd); also the social window.
const AdvertisingWindowSettings &permanentAdvertisingSettings();
// Permanent advertising under the 2016 rule (tblrnd_baru, tariff kinds).
const AdvertisingWindowSettings &permanentAdvertising2016Settings();
