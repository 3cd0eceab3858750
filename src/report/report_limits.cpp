/*
 * Reads the two report limits from the configuration file, replacing a default only where the
 * value found is usable.
 */
#include "report/report_limits.h"

#include "common/ini_file.h"

#include <limits>

namespace {

// A positive whole number, or 0 when the value is missing or not one.
qint64 positiveSetting(const QString &confIni, const char *key)
{
    if (confIni.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = QString::fromUtf8(ReadIni(confIni, "laporan", key)).trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

ReportOptions reportOptionsFromConfIni(const QString &confIni)
{
    ReportOptions options;
    const qint64 pages = positiveSetting(confIni, "maxhalaman");
    // A count beyond int keeps the default instead of being cut down by the cast.
    if (pages > 0 && pages <= std::numeric_limits<int>::max())
        options.maxPages = static_cast<int>(pages);
    const qint64 megabytes = positiveSetting(confIni, "maxmemorimb");
    // Checked before multiplying, so the product in bytes cannot overflow; 512 gives 536870912.
    if (megabytes > 0 && megabytes <= std::numeric_limits<qint64>::max() / (1024 * 1024))
        options.maxPageBytes = megabytes * 1024 * 1024;
    return options;
}
