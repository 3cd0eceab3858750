/*
 * Derives the settings of the four advertising reduction windows from those of the matching entry
 * windows and hands each to the shared reduction window. Every settings function copies the entry
 * settings, changes what a reduction does differently and keeps the result in a function-local
 * static. The window holds its settings by reference, so they have to outlive it, which the
 * statics do.
 */
#include "advertising/advertising_reduction_variants.h"

#include "advertising/advertising_variants.h"

namespace {

const QString kCaption = QStringLiteral("Form Pendataan Keringanan Reklame");

} // namespace

const AdvertisingReductionSettings &permanentReductionSettings()
{
    static const AdvertisingReductionSettings settings = [] {
        AdvertisingReductionSettings s;
        s.window = permanentAdvertisingSettings();
        s.window.windowName = QStringLiteral("Formpendataankeringananreklame");
        s.window.caption = kCaption;
        // Without the contract floor the reduction window also hides the row of the contract
        // value.
        s.window.rule.contractFloor = false;
        return s;
    }();
    return settings;
}

const AdvertisingReductionSettings &permanentReduction2016Settings()
{
    static const AdvertisingReductionSettings settings = [] {
        AdvertisingReductionSettings s;
        s.window = permanentAdvertising2016Settings();
        s.window.windowName = QStringLiteral("Formpendataankeringananreklame2016");
        s.window.caption = kCaption;
        // Only2016 also shuts out a key without a record, because an empty stamp is refused, so
        // this window never starts a new record.
        s.stamp = AdvertisingReductionSettings::Stamp::Only2016;
        return s;
    }();
    return settings;
}

const AdvertisingReductionSettings &incidentalReductionSettings()
{
    static const AdvertisingReductionSettings settings = [] {
        AdvertisingReductionSettings s;
        s.window = incidentalAdvertisingSettings();
        s.window.windowName = QStringLiteral("FormpendataankeringananreklameInsidentil");
        // With venues off, the place drop-down writes the street column KDJLN instead of
        // REFPANGGUNG_ID.
        s.window.venues = false;
        s.window.rule.contractFloor = false;
        s.stamp = AdvertisingReductionSettings::Stamp::Any;
        return s;
    }();
    return settings;
}

const AdvertisingReductionSettings &incidentalReduction2016Settings()
{
    static const AdvertisingReductionSettings settings = [] {
        AdvertisingReductionSettings s;
        s.window = incidentalAdvertising2016Settings();
        s.window.windowName = QStringLiteral("FormpendataankeringananreklameInsidentil2016");
        s.window.caption = QStringLiteral("Form Pendataan Keringanan Reklame Insidentil");
        s.stamp = AdvertisingReductionSettings::Stamp::Only2016;
        // The history is then never opened: its group stays hidden, the dates group stays visible
        // and the save gets a null history.
        s.keepsHistory = false;
        return s;
    }();
    return settings;
}

TFormpendataankeringananreklame::TFormpendataankeringananreklame(QWidget *parent)
    : AdvertisingReductionWindow(permanentReductionSettings(), parent)
{
}

TFormpendataankeringananreklame2016::TFormpendataankeringananreklame2016(QWidget *parent)
    : AdvertisingReductionWindow(permanentReduction2016Settings(), parent)
{
}

TFormpendataankeringananreklameInsidentil::TFormpendataankeringananreklameInsidentil(QWidget *parent)
    : AdvertisingReductionWindow(incidentalReductionSettings(), parent)
{
}

TFormpendataankeringananreklameInsidentil2016::TFormpendataankeringananreklameInsidentil2016(QWidget *parent)
    : AdvertisingReductionWindow(incidentalReduction2016Settings(), parent)
{
}
