/*
 * Builds the fixed settings of the entertainment and parking reduction windows. A shared helper
 * fills what both need, and each accessor adds its own differences. The settings are built on the
 * first call and the same object is returned afterwards, so the references stay valid while the
 * program runs.
 */
#include "returns/keringanan_settings.h"
#include "ui/office_texts.h"

namespace {

ReductionWindowSettings reductionSettings(const char *windowName, const char *caption, const char *table, int taxKind,
                                          const char *group, const char *notThisTax)
{
    ReductionWindowSettings s;
    s.windowName = QString::fromLatin1(windowName);
    s.caption = QString::fromLatin1(caption);
    ReturnWindowSettings &t = s.taxpayer;
    // Window name and caption are stored twice, since the nested taxpayer settings carry their own
    // copy.
    t.windowName = s.windowName;
    t.caption = s.caption;
    t.processCaption = QStringLiteral("  &Proses  >>");
    t.table = QString::fromLatin1(table);
    t.taxKind = taxKind;
    t.groups = {QString::fromLatin1(group)};
    t.notThisTax = QString::fromLatin1(notThisTax);
    // reductions are due on the 15th, not the 10th
    t.dueDay = 15;
    return s;
}

} // namespace

const ReductionWindowSettings &entertainmentReductionSettings()
{
    static const ReductionWindowSettings settings = [] {
        ReductionWindowSettings s = reductionSettings("FormPendataankeringananhiburan", "Pendataan Keringanan Hiburan",
                                                      "spthi", 3, "4", "Bukan WP Pajak Hiburan...!!!");
        s.kindLabel = QStringLiteral("Jenis Hiburan");
        s.showsKind = true;
        s.keepsOnlyMonthlyTurnover = true;
        return s;
    }();
    return settings;
}

const ReductionWindowSettings &parkingReductionSettings()
{
    static const ReductionWindowSettings settings = [] {
        ReductionWindowSettings s = reductionSettings("FormPendataankeringananparkir", "Pendataan Keringanan Parkir",
                                                      "sptpk", 7, "2", "Bukan WP Pajak Parkir...!!!");
        // showsKind and keepsOnlyMonthlyTurnover stay false here, so after a lookup both turnover
        // boxes keep what the record gave them.
        s.kindLabel = QStringLiteral("Jenis Parkir");
        return s;
    }();
    return settings;
}
