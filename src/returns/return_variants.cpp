/*
 * Describes four monthly return windows as settings and passes each description to the shared
 * ReturnEntryWindow, which holds the behaviour. A common helper fills in what the four have in
 * common, and each settings function then overrides what its tax does differently. The window
 * classes add nothing but the choice of settings, so a difference between taxes belongs in the
 * settings.
 */
#include "returns/return_variants.h"
#include "ui/office_texts.h"

namespace {

// What the four windows share: the strict placeholder test, asked before
// the removal, and the "  &Proses  >>" button of the later windows.
ReturnWindowSettings variant(const char *windowName, const char *caption, const char *table, int taxKind,
                             QStringList groups, const char *notThisTax)
{
    ReturnWindowSettings s;
    s.windowName = QString::fromLatin1(windowName);
    s.caption = QString::fromLatin1(caption);
    s.processCaption = QStringLiteral("  &Proses  >>");
    s.table = QString::fromLatin1(table);
    s.taxKind = taxKind;
    s.groups = std::move(groups);
    s.notThisTax = QString::fromLatin1(notThisTax);
    s.placeholder = PlaceholderRule::strict();
    return s;
}

} // namespace

const ReturnWindowSettings &restaurantReturnSettings()
{
    // Built once, on the first call; later calls return the same object, so the reference stays
    // valid while the program runs.
    static const ReturnWindowSettings settings = [] {
        ReturnWindowSettings s = variant("FormPendataanRumahmakan", "Pendataan Rumah Makan", "sptrm", 2,
                                         {QStringLiteral("3"), QStringLiteral("2")},
                                         "Bukan WP Pajak Rumah Makan/Warung...!!!");
        // Replaces the caption that variant() has just set.
        s.processCaption = QStringLiteral("  &Prosses  >>");
        s.reductionTyped = true;
        // After the operator agrees to change a locked record, the window shows it with its boxes
        // disabled instead of hiding the groups.
        s.lockedRecord = LockedRecord::ReadOnly;
        s.changeFocus = ChangeFocus::MonthlyTurnover;
        // With both switches off, saving leaves BSKP, THSKP, BLSKP and HRSKP unwritten.
        s.writesAssessmentDueDate = false;
        s.writesAssessmentDate = false;
        return s;
    }();
    return settings;
}

const ReturnWindowSettings &parkingReturnSettings()
{
    static const ReturnWindowSettings settings = [] {
        ReturnWindowSettings s = variant("FormPendataanparkir", "Pendataan Parkir", "sptpk", 7, {QStringLiteral("2")},
                                         "Bukan WP Parkir...!!!");
        // Only the THSKP, BLSKP and HRSKP group is switched off here; BSKP has its own switch.
        s.writesAssessmentDate = false;
        return s;
    }();
    return settings;
}

const ReturnWindowSettings &entertainmentReturnSettings()
{
    static const ReturnWindowSettings settings = [] {
        ReturnWindowSettings s = variant("FormPendataanhiburan", "Pendataan Hiburan", "spthi", 3, {QStringLiteral("4")},
                                         "Bukan WP Pajak Hiburan...!!!");
        // The day feeds both the proposed due date and the late months: a March return is due on
        // 15 April and one month late from the 16th.
        s.dueDay = 15;
        // Shown after the save that removed the placeholder, not when the removal is agreed to.
        s.placeholder.notice = office_texts::placeholderDeleted();
        s.writesAssessmentDate = false;
        // Applies while a monthly turnover is present; a daily return is recounted from its base
        // and its present tax.
        s.recountRewritesTax = true;
        s.kindLabel = QStringLiteral("Jenis Hiburan");
        s.kindItems = {QStringLiteral("I"), QStringLiteral("T")};
        return s;
    }();
    return settings;
}

const ReturnWindowSettings &swiftletNestReturnSettings()
{
    static const ReturnWindowSettings settings = [] {
        ReturnWindowSettings s = variant("FormPendataanBurungWalet", "Pendataan Burung Walet", "sptbr", 9,
                                         {QStringLiteral("1")}, "Bukan WP Pajak Burung Walet...!!!");
        s.businessTypes = {QStringLiteral("PBU"), QStringLiteral("BBU")};
        // Keeps the reduction box open whenever the entry boxes are enabled.
        s.reductionTyped = true;
        return s;
    }();
    return settings;
}

TFormPendataanRumahmakan::TFormPendataanRumahmakan(QWidget *parent)
    : ReturnEntryWindow(restaurantReturnSettings(), parent)
{
}

TFormPendataanparkir::TFormPendataanparkir(QWidget *parent)
    : ReturnEntryWindow(parkingReturnSettings(), parent)
{
}

TFormPendataanhiburan::TFormPendataanhiburan(QWidget *parent)
    : ReturnEntryWindow(entertainmentReturnSettings(), parent)
{
}

TFormPendataanBurungWalet::TFormPendataanBurungWalet(QWidget *parent)
    : ReturnEntryWindow(swiftletNestReturnSettings(), parent)
{
}
