/*
 * Tests conf.ini before a connection is tried and turns its timeout value into seconds.
 * confIniProblem goes from the file itself to its section and then to the value, and returns the
 * message of the first test that fails. Both functions share timeoutSeconds, so a value reported
 * as a problem is also one that connectTimeoutOf replaces by the default.
 */
#include "db/conf_ini_check.h"

#include "common/file_error_text.h"
#include "common/ini_file.h"
#include "db/connection.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kLongestTimeout = 3600;

// The timeout as written, or 0 when it is not a whole number of seconds in range.
int timeoutSeconds(const QByteArray &value)
{
    bool ok = false;
    const int seconds = value.trimmed().toInt(&ok);
    // "3600" gives 3600, while "0", "3601" and "abc" all give 0.
    return ok && seconds >= 1 && seconds <= kLongestTimeout ? seconds : 0;
}

} // namespace

QString confIniProblem(const QString &confIni)
{
    if (!QFileInfo::exists(confIni))
        return QString();
    QFile file(confIni);
    // Opened only to learn whether it can be read; ReadIni gets the path, not this handle.
    if (QFileInfo(confIni).isDir() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Pengaturan tidak dapat dibaca: %1\nRincian: %2")
            .arg(confIni, QFileInfo(confIni).isDir() ? QStringLiteral("bukan file") : fileErrorText(file.error()));
    if (!IniHasSection(confIni, "koneksi"))
        return QStringLiteral("Pengaturan koneksi tidak ada: %1 tidak memuat bagian [koneksi]. "
                              "Isi pengaturan lewat Menu Aplikasi -> Pengaturan.")
            .arg(confIni);
    const QByteArray timeout = ReadIni(confIni, "koneksi", "timeout");
    if (!timeout.isEmpty() && timeoutSeconds(timeout) == 0)
        return QStringLiteral("Nilai timeout di %1 tidak sah: %2. Isi jumlah detik, 1 sampai %3.")
            .arg(confIni, QString::fromUtf8(timeout))
            .arg(kLongestTimeout);
    return QString();
}

int connectTimeoutOf(const QString &confIni)
{
    const int seconds = timeoutSeconds(ReadIni(confIni, "koneksi", "timeout"));
    return seconds > 0 ? seconds : ConnectionSettings::kDefaultConnectTimeout;
}
