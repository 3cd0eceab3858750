/*
 * Builds the strict placeholder rule and the hotel window's settings, each by starting from the
 * defaults in the struct and changing only what differs.
 */
#include "taxrecord/return_settings.h"

PlaceholderRule PlaceholderRule::strict()
{
    PlaceholderRule rule;
    rule.entryDays = {0};
    rule.emptyMarksAccepted = false;
    return rule;
}

const ReturnWindowSettings &hotelReturnSettings()
{
    // Built once, on the first call; callers share this one constant object.
    static const ReturnWindowSettings settings = [] {
        ReturnWindowSettings s;
        s.windowName = QStringLiteral("FormPendataanHotel");
        s.caption = QStringLiteral("Pendataan Hotel");
        s.processCaption = QStringLiteral("  &Prosses  >>");
        s.table = QStringLiteral("sptht");
        s.taxKind = 1;
        s.groups = {QStringLiteral("3")};
        s.notThisTax = QStringLiteral("Bukan WP Pajak Hotel...!!!");
        return s;
    }();
    return settings;
}
