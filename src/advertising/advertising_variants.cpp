/*
 * Defines the settings that turn the one advertising entry window into its seven variants. The
 * permanent windows start from the defaults of the settings type; the daily ones build on
 * dailySettings, with a further shared step for the incidental and the other advertising. Each
 * public function builds its settings on the first call and returns the same object afterwards,
 * because the windows keep a reference to it. The small window classes at the end only pass their
 * settings on.
 */
#include "advertising/advertising_variants.h"

const AdvertisingWindowSettings &permanentAdvertisingSettings()
{
    static const AdvertisingWindowSettings settings = [] {
        AdvertisingWindowSettings s;
        s.windowName = QStringLiteral("Formpendataanreklame");
        return s;
    }();
    return settings;
}

const AdvertisingWindowSettings &permanentAdvertising2016Settings()
{
    static const AdvertisingWindowSettings settings = [] {
        AdvertisingWindowSettings s;
        s.windowName = QStringLiteral("Formpendataanreklame2016");
        s.rateTable = RateTable::Rule2016;
        // This switch brings the drop-downs of the tariff and position kinds into use and makes
        // the save stamp the record "2016". The rate table is chosen by its own setting, so both
        // have to be set.
        s.rule2016 = true;
        return s;
    }();
    return settings;
}

namespace {

// What every daily advertising window shares.
AdvertisingWindowSettings dailySettings()
{
    // A fresh copy is returned on every call, so a variant can change its settings without
    // touching another one.
    AdvertisingWindowSettings s;
    s.daily = true;
    s.kindLetter = QStringLiteral("I");
    s.printsAfterLoad = false;
    return s;
}

AdvertisingWindowSettings incidentalSettings()
{
    AdvertisingWindowSettings s = dailySettings();
    s.caption = QStringLiteral("Form Pendataan Reklame Insidentil");
    s.objectTitle = QStringLiteral("Data SPT Reklame Insidental");
    s.processCaption = QStringLiteral("&Cari");
    s.rule = incidentalRule();
    // The preset unit condition is dropped in favour of an exclusion: the account list takes any
    // unit but M2/TH.
    s.accountUnit.clear();
    s.accountUnitNot = QStringLiteral("M2/TH");
    // These eight types are the ones otherSettings allows, so an account offered in one group of
    // windows is not offered in the other. A change here belongs in both lists.
    s.accountTypesNot = {83, 84, 85, 86, 87, 88, 89, 90};
    // The place drop-down then writes REFPANGGUNG_ID instead of the street column KDJLN.
    s.venues = true;
    s.everyRoadClass = true;
    s.showsHeight = false;
    s.acceptsInactive = true;
    s.checksViewAngle = false;
    s.permitTemplate = kIncidentalPermitTemplate;
    s.permitNamesHeight = true;
    return s;
}

AdvertisingWindowSettings otherSettings()
{
    AdvertisingWindowSettings s = dailySettings();
    s.caption = QStringLiteral("Form Pendataan Reklame Melekat/Selebaran/Berjalan/Udara/suaRa/Peragaan");
    s.objectTitle = QStringLiteral("Pendataan Reklame");
    s.processCaption = QStringLiteral("&Cari");
    // The empty letter is not used as a key, since the window takes the letter from its search
    // field.
    s.kindLetter.clear(); // typed in the search
    s.accountUnit.clear();
    s.accountTypesOnly = {83, 84, 85, 86, 87, 88, 89, 90};
    s.showsHeight = false;
    // With this set, a taxpayer whose STA is "N" passes the checks.
    s.acceptsInactive = true;
    s.checksViewAngle = false;
    s.otherKinds = true;
    s.permitTemplate = kIncidentalPermitTemplate;
    return s;
}

} // namespace

const AdvertisingWindowSettings &incidentalAdvertisingSettings()
{
    static const AdvertisingWindowSettings settings = [] {
        AdvertisingWindowSettings s = incidentalSettings();
        s.windowName = QStringLiteral("FormpendataanreklameInsidentil");
        return s;
    }();
    return settings;
}

const AdvertisingWindowSettings &incidentalAdvertising2016Settings()
{
    static const AdvertisingWindowSettings settings = [] {
        AdvertisingWindowSettings s = incidentalSettings();
        s.windowName = QStringLiteral("FormpendataanreklameInsidentil2016");
        s.rateTable = RateTable::Rule2016;
        s.rule2016 = true;
        // Adds three types to the eight already excluded, so this window leaves out 83 to 93. The
        // older incidental window keeps its eight, because this is a copy.
        s.accountTypesNot << 91 << 92 << 93;
        // Choosing an account then also proposes the tariff and position kind that belong to its
        // type.
        s.kindsFollowAccount = true;
        s.showsHeight = true;
        return s;
    }();
    return settings;
}

const AdvertisingWindowSettings &otherAdvertisingSettings()
{
    static const AdvertisingWindowSettings settings = [] {
        AdvertisingWindowSettings s = otherSettings();
        s.windowName = QStringLiteral("FormpendataanreklameLainlain");
        return s;
    }();
    return settings;
}

const AdvertisingWindowSettings &otherAdvertising2016Settings()
{
    static const AdvertisingWindowSettings settings = [] {
        AdvertisingWindowSettings s = otherSettings();
        s.windowName = QStringLiteral("FormpendataanreklameLainlain2016");
        s.rateTable = RateTable::Rule2016;
        // Stamps the record "2016" without the rest of rule2016: there are no kind drop-downs, so
        // the price comes from the column TARIF of the newer rate table.
        s.stamps2016 = true;
        return s;
    }();
    return settings;
}

const AdvertisingWindowSettings &semiPermanentAdvertising2016Settings()
{
    static const AdvertisingWindowSettings settings = [] {
        AdvertisingWindowSettings s = dailySettings();
        s.windowName = QStringLiteral("Formpendataanreklamesemipermanen2016");
        s.caption = QStringLiteral("Form Pendataan Reklame Semi Permanen");
        s.rateTable = RateTable::Rule2016;
        s.rule2016 = true;
        // This rule replaces the default one in the scored computation.
        s.rule = semiPermanentRule();
        s.accountUnit.clear();
        s.accountTypesOnly = {94, 95, 96, 100, 101, 102, 106, 107, 108};
        // Makes the save mark the record with REKLAME_SEMIPERMANEN = 1.
        s.semiPermanent = true;
        return s;
    }();
    return settings;
}

TFormpendataanreklame::TFormpendataanreklame(QWidget *parent)
    : AdvertisingEntryWindow(permanentAdvertisingSettings(), parent)
{
}

TFormpendataanreklame2016::TFormpendataanreklame2016(QWidget *parent)
    : AdvertisingEntryWindow(permanentAdvertising2016Settings(), parent)
{
}

TFormpendataanreklameInsidentil::TFormpendataanreklameInsidentil(QWidget *parent)
    : AdvertisingEntryWindow(incidentalAdvertisingSettings(), parent)
{
}

TFormpendataanreklameInsidentil2016::TFormpendataanreklameInsidentil2016(QWidget *parent)
    : AdvertisingEntryWindow(incidentalAdvertising2016Settings(), parent)
{
}

TFormpendataanreklameLainlain::TFormpendataanreklameLainlain(QWidget *parent)
    : AdvertisingEntryWindow(otherAdvertisingSettings(), parent)
{
}

TFormpendataanreklameLainlain2016::TFormpendataanreklameLainlain2016(QWidget *parent)
    : AdvertisingEntryWindow(otherAdvertising2016Settings(), parent)
{
}

TFormpendataanreklamesemipermanen2016::TFormpendataanreklamesemipermanen2016(QWidget *parent)
    : AdvertisingEntryWindow(semiPermanentAdvertising2016Settings(), parent)
{
}
