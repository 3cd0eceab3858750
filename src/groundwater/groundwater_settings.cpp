#include "groundwater/groundwater_settings.h"

const GroundwaterWindowSettings &groundwaterEntrySettings()
{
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
