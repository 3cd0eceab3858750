#pragma once
#include "report/report_engine.h"

#include <QString>

// The page and memory limits of every report, from the section [laporan] of
// conf.ini: `maxhalaman` (pages, default 20000) and `maxmemorimb` (megabytes
// the report takes, its template included, default 512). A missing file or key, or a value that is
// not a positive whole number, gives the default.
ReportOptions reportOptionsFromConfIni(const QString &confIni);
