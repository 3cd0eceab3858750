#pragma once
#include <QString>

#include <vector>

// What every menu entry that opens a working window does to that window, as
// data: one row per entry. The procedure that runs a row is in dispatch.h.

// One setting an entry applies to its window, in the order of its row.
struct DispatchStep {
    enum class Kind {
        Text,          // text of a named label, edit, drop-down or button
        Visible,       // a named control shown (on) or hidden
        Enabled,       // a named control enabled (on) or disabled
        WindowCaption, // the window's own caption
        Sql,           // a query of the window: closed, given the statement, opened
        NewCachedRow,  // a query of the window: a new row appended, cached updates on
        Focus,         // the focus put on a named control
        Status,        // a text in the message panel of the status bar
        CloseRecord,   // the shared record query ZQpendataan closed
        Special,       // a procedure that the window's subsystem registers
    };
    Kind kind;
    const char *target = ""; // the control, query or procedure
    const char *value = "";  // the text, caption or statement
    bool on = true;          // shown or enabled
    bool afterFront = false; // applied once the window has come to the front
};

struct DispatchRow {
    const char *entry;         // the menu entry's name
    const char *window;        // the window's name, compared exactly
    bool closesRecord = false; // ZQpendataan is closed before anything else
    bool closesOthers = true;  // every other working window is asked to close
    std::vector<DispatchStep> steps;
};

// The special procedures that rows name. The window's subsystem registers each
// one (dispatch::addSpecial) together with the window.
//
// Both registration layouts run on `fpendaftaran` after the heading, the
// groups, the focus and the status text are set: the vertical scroll position
// of `ScrollBox1` goes to 1; the group the layout shows (`cxGroupBox4`
// personal, `cxGroupBox6` business) moves to top 677 and `cxGroupBox5` to 10
// pixels below it; `ZQpendaftaran` drops a pending insert or edit, is opened
// when closed, goes to its last row and appends a row with `PKOTA` and
// `BKOTA` "KOTA PRANAVESTA"; the group drop-down `cxDBComboBox5` gets the
// items "1" (personal) or "2", "3" and "4" (business) and its first item is
// chosen. The personal layout also gives `ZQtabbdu` the business types of
// group 1; the business layout leaves that query as it is.
inline constexpr const char *kPendaftaranPribadi = "PendaftaranPribadi";
inline constexpr const char *kPendaftaranBadan = "PendaftaranBadan";

// The rows by the windows they open and the menus they stand in.
enum class DispatchGroup {
    ShellRegisterReturns, // windows of the shell, the register and the returns, in any menu
    AdminPendaftaran,     // other windows under "Admin" and "Pendaftaran dan Pendataan"
    Penetapan,            // other windows under "Penetapan"
    Penyetoran,           // other windows under "Penyetoran (BKP)" and "Setoran Pajak (BPD)"
    PembukuanPenagihan,   // other windows under "Pembukuan dan  Pelaporan" and "Penagihan"
};

inline constexpr DispatchGroup kDispatchGroups[] = {
    DispatchGroup::ShellRegisterReturns, DispatchGroup::AdminPendaftaran,   DispatchGroup::Penetapan,
    DispatchGroup::Penyetoran,           DispatchGroup::PembukuanPenagihan,
};

const std::vector<DispatchRow> &dispatchRows(DispatchGroup group);

// Every row of every group.
const std::vector<DispatchRow> &dispatchTable();

// The row of the named entry, or nullptr.
const DispatchRow *findDispatchRow(const QString &entry);

// The heading (lblnamaform) the main menu gives the window: that of its first
// entry that sets one; empty when none does.
QString menuHeadingOf(const QString &windowName);
