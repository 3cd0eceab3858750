/*
 * Builds four fixed window configurations, each once and on first use. The entry's settings are
 * the base; the other three start from a copy made by entryVariant() and change only the fields in
 * which they differ. Whatever a variant leaves alone, such as the table and the tax kind of the
 * checks, follows the base, so a change there reaches all four.
 */
#include "groundwater/groundwater_settings.h"

const GroundwaterWindowSettings &groundwaterEntrySettings()
{
    // The lambda runs on the first call only and the static keeps its result, so the returned
    // reference stays valid for later callers.
    static const GroundwaterWindowSettings settings = [] {
        GroundwaterWindowSettings s;
        s.windowName = QStringLiteral("formperhitunganairtanah");
        s.caption = QStringLiteral("Perhitungan Pajak");
        ReturnWindowSettings &checks = s.taxpayerChecks;
        checks.windowName = s.windowName;
        checks.processCaption = QStringLiteral("  &Proses  >>");
        checks.table = QStringLiteral("sptibt");
        checks.taxKind = 8;
        checks.groups = {QStringLiteral("1")};
        checks.businessTypes = {QStringLiteral("PBU")};
        checks.notThisTax = QStringLiteral("Bukan WP Pajak Air Tanah...!!!");
        s.askRemovePlaceholder = QStringLiteral("APAKAH DATA SPTPD TEGURAN AKAN DIHAPUS?");
        return s;
    }();
    return settings;
}

namespace {

// The entry's settings under another window name.
GroundwaterWindowSettings entryVariant(const char *windowName)
{
    GroundwaterWindowSettings s = groundwaterEntrySettings();
    s.windowName = QString::fromLatin1(windowName);
    // The name is held twice, in the settings and in their checks; changing only one would leave
    // the checks under the entry's name.
    s.taxpayerChecks.windowName = s.windowName;
    return s;
}

} // namespace

const GroundwaterWindowSettings &groundwaterAcquisitionValueSettings()
{
    static const GroundwaterWindowSettings settings = [] {
        GroundwaterWindowSettings s = entryVariant("formperhitunganairtanah2017");
        // Only the price period moves to 2017; the reference period keeps its default of 2013.
        s.pricePeriod = 2017;
        s.typedAcquisitionValue = true;
        s.newRecordWaterPrice = Decimal(600);
        return s;
    }();
    return settings;
}

const GroundwaterWindowSettings &groundwaterReductionSettings()
{
    static const GroundwaterWindowSettings settings = [] {
        GroundwaterWindowSettings s = entryVariant("formperhitunganairtanahKeringanan");
        s.caption = QStringLiteral("Perhitungan Keringanan Pajak Air Tanah");
        s.reducesRecords = true;
        s.auditPrefix = QStringLiteral("Entri data Keringanan Pendataan ");
        return s;
    }();
    return settings;
}

const GroundwaterWindowSettings &groundwaterReminderSettings()
{
    static const GroundwaterWindowSettings settings = [] {
        GroundwaterWindowSettings s = entryVariant("formpendataanteguranairtanah");
        s.caption = QStringLiteral("Pendataan Teguran Air Tanah");
        s.entersReminders = true;
        s.auditPrefix = QStringLiteral("Entri Teguran SPTPD data Pendataan ");
        return s;
    }();
    return settings;
}
