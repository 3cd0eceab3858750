/*
 * Turns a file error code into a short reason text; writeFailureText inspects the path on disk
 * first and uses the code only when the folder and permissions explain nothing.
 */
#include "common/file_error_text.h"

#include <QFileInfo>

QString fileErrorText(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::NoError: return {};
    case QFileDevice::OpenError: return QStringLiteral("berkas tidak ada atau tidak dapat dibuka");
    case QFileDevice::PermissionsError: return QStringLiteral("tidak ada izin membaca berkas");
    case QFileDevice::ReadError: return QStringLiteral("berkas tidak dapat dibaca");
    case QFileDevice::WriteError: return QStringLiteral("berkas tidak dapat ditulis");
    case QFileDevice::ResourceError: return QStringLiteral("sumber daya sistem tidak cukup (disk penuh?)");
    default: return QStringLiteral("kesalahan berkas");
    }
}

QString writeFailureText(const QString &path, QFileDevice::FileError error)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("folder tidak ada");
    if (!folder.isDir())
        return QStringLiteral("bukan folder");
    // An existing file must itself be writable, while a file still to be created needs a writable
    // folder.
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return QStringLiteral("tidak ada izin menulis");
    // fileErrorText words OpenError as a file that is absent or cannot be opened, which would
    // mislead when the file was to be created.
    return error == QFileDevice::OpenError ? QStringLiteral("berkas tidak dapat dibuat") : fileErrorText(error);
}
