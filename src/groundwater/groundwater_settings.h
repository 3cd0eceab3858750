#pragma once
#include "common/decimal.h"
#include "returns/return_settings.h"

#include <QString>

// What makes one groundwater window differ from another. The entry by volume
// bands is the first configuration; the windows by acquisition value, the
// reminder and the reduction are the same window with other settings.
struct GroundwaterWindowSettings {
    QString windowName; // "formperhitunganairtanah"
    QString caption;
    // The register checks of Processing: table sptibt, tax kind 8, taxpayer
    // group 1, the account of the taxpayer's business type PBU.
    ReturnWindowSettings taxpayerChecks;
    QString askRemovePlaceholder; // the question before a reminder placeholder goes
    int referencePeriod = 2013;   // the reference rows the computation reads
    int pricePeriod = 2013;
    Decimal newObjectPrice = Decimal(2000); // HRGA1 of a taxpayer's first object
};

// The groundwater entry by volume bands.
const GroundwaterWindowSettings &groundwaterEntrySettings();
