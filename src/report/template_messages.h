#pragma once
#include <QFileDevice>
#include <QString>

class QXmlStreamReader;

// The texts the operator sees when a template cannot be read: Qt's own
// English error texts put into Indonesian.

// What the XML reader found wrong, in Indonesian. Unknown texts keep the
// kind of error in Indonesian and the reader's detail in quotes.
QString xmlErrorText(const QXmlStreamReader &reader);

// Why a file could not be opened or read.
QString fileErrorText(QFileDevice::FileError error);

// Why a file could not be written: a missing folder and a folder or file
// this user may not write are told apart from the file's own error.
QString writeFailureText(const QString &path, QFileDevice::FileError error);

// "Template "name" baris N: text"; without a line when it is 0.
QString templateMessage(const QString &templateName, qint64 line, const QString &text);
