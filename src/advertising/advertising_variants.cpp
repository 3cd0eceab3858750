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
        s.rule2016 = true;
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
