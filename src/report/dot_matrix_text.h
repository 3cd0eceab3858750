#pragma once
#include "report/report_document.h"

#include <QString>
#include <QStringList>

#include <set>

// What the dot-matrix text changed from the page, each template object
// named once for each kind of change, and no more entries than the
// layout's own log holds.
class DotMatrixLog {
public:
    enum class Change { Moved, Broken };

    DotMatrixLog(const ReportDocument &doc, QStringList *out)
        : doc_(doc)
        , out_(out)
    {
    }
    void note(const PageItem &item, Change change, int pageNo, int line, const QString &text);
    void add(const QString &entry);

private:
    const ReportDocument &doc_;
    QStringList *out_;
    std::set<qint64> seen_;
};

// One page of the report as dot-matrix text: its sheets, lines ended by
// CR LF, sheets after the first each begun by a form feed.
QString dotMatrixPage(const ReportPage &page, int pageNo, DotMatrixLog &log);
