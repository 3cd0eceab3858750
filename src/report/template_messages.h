#pragma once
#include "common/file_error_text.h"

#include <QString>

class QXmlStreamReader;

// The texts the operator sees when a template cannot be read: Qt's own
// English error texts put into Indonesian.

// What the XML reader found wrong, in Indonesian. Unknown texts keep the
// kind of error in Indonesian and the reader's detail in quotes.
QString xmlErrorText(const QXmlStreamReader &reader);

// "Template "name" baris N: text"; without a line when it is 0.
QString templateMessage(const QString &templateName, qint64 line, const QString &text);
