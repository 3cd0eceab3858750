/*
 * Gathers the rows of the menu groups into one table and answers searches on it. The table is put
 * together on the first call of dispatchTable and stays unchanged afterwards, so the row pointers
 * handed out by findDispatchRow remain valid. Both searches run from the start, which makes the
 * order of kDispatchGroups decide between rows that match equally.
 */
#include "shell/dispatch_table.h"

#include "shell/dispatch_rows.h"

#include <algorithm>

const std::vector<DispatchRow> &dispatchRows(DispatchGroup group)
{
    switch (group) {
    case DispatchGroup::ShellRegisterReturns: return dispatch_rows::shellRegisterReturnsRows();
    case DispatchGroup::AdminPendaftaran: return dispatch_rows::adminPendaftaranRows();
    case DispatchGroup::Penetapan: return dispatch_rows::penetapanRows();
    case DispatchGroup::Penyetoran: return dispatch_rows::penyetoranRows();
    case DispatchGroup::PembukuanPenagihan: return dispatch_rows::pembukuanPenagihanRows();
    }
    return dispatch_rows::shellRegisterReturnsRows();
}

const std::vector<DispatchRow> &dispatchTable()
{
    static const std::vector<DispatchRow> all = [] {
        std::vector<DispatchRow> rows;
        for (DispatchGroup group : kDispatchGroups) {
            const auto &ofGroup = dispatchRows(group);
            rows.insert(rows.end(), ofGroup.begin(), ofGroup.end());
        }
        return rows;
    }();
    return all;
}

const DispatchRow *findDispatchRow(const QString &entry)
{
    const auto &rows = dispatchTable();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const DispatchRow &row) { return entry == QLatin1String(row.entry); });
    return it == rows.end() ? nullptr : &*it;
}

QString menuHeadingOf(const QString &windowName)
{
    // A row of this window without an lblnamaform text does not end the search: if the first row
    // has none and the second sets one, the second's text is returned.
    for (const DispatchRow &row : dispatchTable()) {
        if (windowName != QLatin1String(row.window))
            continue;
        for (const DispatchStep &step : row.steps)
            if (step.kind == DispatchStep::Kind::Text && qstrcmp(step.target, "lblnamaform") == 0)
                return QString::fromUtf8(step.value);
    }
    return QString();
}
