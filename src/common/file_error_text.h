#pragma once
#include <QFileDevice>
#include <QString>

// Why a file could not be opened, read or written, in Indonesian: Qt's own
// error texts are English and must not reach the clerk.

// Why a file could not be opened or read.
QString fileErrorText(QFileDevice::FileError error);

// Why a file could not be written: a missing folder and a folder or file
// this user may not write are told apart from the file's own error.
QString writeFailureText(const QString &path, QFileDevice::FileError error);
