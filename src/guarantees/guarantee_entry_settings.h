#pragma once
#include <QString>

// What makes one guarantee entry window differ from the other. The
// permanent window prices the removal by the chosen kind of removal work and
// may cut the power; the incidental window prices it by the account kind.
struct GuaranteeEntrySettings {
    QString windowName;
    QString caption;
    // The removal is priced by the kind of removal work (refjabongreklame)
    // and the power cut-off is offered; otherwise the incidental price by JEN.
    bool byRemovalWork = true;
    // The record is always addressed by its day; the permanent window does
    // so only while its month picker is shown (the semi-permanent entry).
    bool alwaysByDay = false;
    // A recorded guarantee may be removed while the counter has not taken it.
    bool offersRemoval = true;
    // The guarantee date is the record's period date, not the day of the save.
    bool datedByPeriod = false;
    QString groupTitle;      // the input group's heading
    QString computationLine; // the line above the computation
    const char *computeName = "cxButton3";
    QString receiptTemplate;
};

// "Entry Jabong Tetap" and "Entry Jabong Semi Permanen".
const GuaranteeEntrySettings &permanentGuaranteeSettings();
// "Entry Jabong Insidentil".
const GuaranteeEntrySettings &incidentalGuaranteeSettings();
