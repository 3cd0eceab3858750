#pragma once
// Building blocks of the dispatch table files; only they include this.
#include "shell/dispatch_table.h"

#include <utility>

namespace dispatch_rows {

using Kind = DispatchStep::Kind;

inline DispatchStep text(const char *control, const char *value)
{
    return {Kind::Text, control, value};
}
inline DispatchStep shown(const char *control)
{
    return {Kind::Visible, control, "", true};
}
inline DispatchStep hidden(const char *control)
{
    return {Kind::Visible, control, "", false};
}
inline DispatchStep enabled(const char *control)
{
    return {Kind::Enabled, control, "", true};
}
inline DispatchStep disabled(const char *control)
{
    return {Kind::Enabled, control, "", false};
}
inline DispatchStep caption(const char *windowCaption)
{
    return {Kind::WindowCaption, "", windowCaption};
}
inline DispatchStep sql(const char *query, const char *statement)
{
    return {Kind::Sql, query, statement};
}
inline DispatchStep newCachedRow(const char *query)
{
    return {Kind::NewCachedRow, query};
}
inline DispatchStep focus(const char *control)
{
    return {Kind::Focus, control};
}
inline DispatchStep status(const char *message)
{
    return {Kind::Status, "", message};
}
inline DispatchStep closeRecord()
{
    return {Kind::CloseRecord};
}
inline DispatchStep special(const char *procedure)
{
    return {Kind::Special, procedure};
}
inline DispatchStep afterFront(DispatchStep step)
{
    step.afterFront = true;
    return step;
}

// An entry that opens its window without further settings.
inline DispatchRow standard(const char *entry, const char *window)
{
    return {entry, window, false, true, {}};
}
inline DispatchRow row(const char *entry, const char *window, std::vector<DispatchStep> steps)
{
    return {entry, window, false, true, std::move(steps)};
}
// An entry of a tax-record entry window: the shared record query is closed first.
inline DispatchRow recordRow(const char *entry, const char *window, std::vector<DispatchStep> steps)
{
    return {entry, window, true, true, std::move(steps)};
}
// An entry that leaves the other windows open.
inline DispatchRow keepOthers(DispatchRow r)
{
    r.closesOthers = false;
    return r;
}

// Tax kinds offered by the report windows: advertising only, or every kind
// but advertising.
inline constexpr const char *kJenisReklame =
    R"(SELECT * FROM "tblrek" WHERE PJK = 1 AND PAD=1 and AYT=4 AND JEN = 0  order by PEND,PAD,PJK,AYT,JEN)";
inline constexpr const char *kJenisNonReklame =
    R"(SELECT * FROM "tblrek" WHERE PJK = 1 AND PAD=1 and AYT<>4 AND JEN = 0  order by PEND,PAD,PJK,AYT,JEN)";

// The tax kinds of the control book ("Daftar Buku Kendali SKPD", "Cetak Kartu
// Kendali").
inline constexpr const char *kJenisBukuKendali =
    R"(SELECT * FROM "tblrek" WHERE PJK = 1 AND PAD=1 AND JEN = 0 and  AYT NOT IN (3,23,10)  order by PEND,PAD,PJK,AYT,JEN)";

// The sub-kinds of the tax kind chosen in the window.
inline constexpr const char *kSubJenis =
    R"(SELECT * FROM "tblrek" WHERE PEND = :PEND AND PAD = :PAD AND PJK = :PJK AND AYT = :AYT )";
// Advertising sub-kinds above 61, each named by its kind, "|" and its name
// (the kinds have two digits or three, and all of them are kept).
inline constexpr const char *kSubJenisReklame =
    R"(SELECT JEN || '|' || NMREK as NMREK,"tblrek".* FROM "tblrek" WHERE PEND = :PEND AND PAD = :PAD AND PJK = :PJK AND AYT = :AYT and JEN >61)";

const std::vector<DispatchRow> &shellRegisterReturnsRows();
const std::vector<DispatchRow> &adminPendaftaranRows();
const std::vector<DispatchRow> &penetapanRows();
const std::vector<DispatchRow> &penyetoranRows();
const std::vector<DispatchRow> &pembukuanPenagihanRows();

} // namespace dispatch_rows
