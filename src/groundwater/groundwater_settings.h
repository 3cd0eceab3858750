#pragma once
#include "common/decimal.h"
#include "taxrecord/return_settings.h"

#include <QString>

#include <optional>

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

    // The tax is taken on the acquisition value typed in "NPA " (NPNA1)
    // instead of volume bands: no band rows are written and the record is
    // marked ENTRI_NPA, so it reopens here and is never split by bands.
    bool typedAcquisitionValue = false;
    std::optional<Decimal> newRecordWaterPrice; // HRGA preset on a new record

    // Reduces a record already entered: never creates one, finds it by the
    // day only when the day box is ticked, keeps the reduction history row
    // and counts no late interest. Opens on the server's own month.
    bool reducesRecords = false;
    // Enters reminder placeholders: a new record carries the placeholder
    // marks, nothing is computed and neither object nor band rows are saved.
    bool entersReminders = false;
    QString auditPrefix = QStringLiteral("Entri data Pendataan ");
};

// The groundwater entry by volume bands.
const GroundwaterWindowSettings &groundwaterEntrySettings();
// The entry by a typed acquisition value, "Pajak Air Tanah 2017".
const GroundwaterWindowSettings &groundwaterAcquisitionValueSettings();
// "Perhitungan Keringanan Pajak Air Tanah".
const GroundwaterWindowSettings &groundwaterReductionSettings();
// "Pendataan Teguran Air Tanah".
const GroundwaterWindowSettings &groundwaterReminderSettings();
