#pragma once
#include "advertising/advertising_calc.h"
#include "advertising/advertising_prints.h"
#include "advertising/advertising_reference.h"

#include <QList>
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
    // Rows saved here are stamped TAHUN_PERDA "2016" without the kinds.
    bool stamps2016 = false;
    // The unit of the accounts the account picker offers.
    QString accountUnit = QStringLiteral("M2/TH");
    // KDRE of a new record.
    QString kindLetter = QStringLiteral("T");
    AdvertisingRule rule = permanentRule();

    // ---- daily records: incidental, semi-permanent and other advertising
    QString processCaption = QStringLiteral("  &Proses  >>");
    QString objectTitle = QStringLiteral("Data SPT Reklame Tetap");
    // The month and day pickers are part of the key (BLP, HRP) and the days
    // of display JUHR are counted from the display dates.
    bool daily = false;
    // Further conditions of the account list: a unit the accounts must not
    // have, and the account types JEN allowed (empty: any) or excluded.
    QString accountUnitNot;
    QList<int> accountTypesOnly;
    QList<int> accountTypesNot;
    // Incidental: the venue list (refpanggung) takes the place of the street
    // list, and every road class is offered.
    bool venues = false;
    bool everyRoadClass = false;
    // The height field NAIK is shown and saved.
    bool showsHeight = true;
    // A taxpayer marked inactive may still be entered.
    bool acceptsInactive = false;
    // A locked record's view-angle score is checked against the reference.
    bool checksViewAngle = true;
    // A chosen account proposes the 2016 tariff and position kinds.
    bool kindsFollowAccount = false;
    // The prints follow a load as well as a save (else only a save).
    bool printsAfterLoad = true;
    QString permitTemplate = kPermitTemplate;
    // The permit header names the height class (ketinggian).
    bool permitNamesHeight = false;
    // Rows saved here are marked semi-permanent (REKLAME_SEMIPERMANEN 1).
    bool semiPermanent = false;
    // Other advertising: no scores; the kind letter is typed beside the key,
    // the strategic value and display period follow the account type, the
    // save neither asks nor writes an audit row.
    bool otherKinds = false;
};

// Permanent advertising under the older rule (tblrnd); also the social window.
const AdvertisingWindowSettings &permanentAdvertisingSettings();
// Permanent advertising under the 2016 rule (tblrnd_baru, tariff kinds).
const AdvertisingWindowSettings &permanentAdvertising2016Settings();
// Incidental advertising (daily rows at a venue), older rule; also social.
const AdvertisingWindowSettings &incidentalAdvertisingSettings();
// Incidental advertising under the 2016 rule.
const AdvertisingWindowSettings &incidentalAdvertising2016Settings();
// Other advertising (vehicles, leaflets, air, sound ...), older rule.
const AdvertisingWindowSettings &otherAdvertisingSettings();
// Other advertising priced by the 2016 rate table, stamped "2016".
const AdvertisingWindowSettings &otherAdvertising2016Settings();
// Semi-permanent advertising under the 2016 rule.
const AdvertisingWindowSettings &semiPermanentAdvertising2016Settings();
