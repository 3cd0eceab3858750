#pragma once
#include <QByteArray>
#include <QString>

// INI file access that keeps values byte for byte (the scrambled connection
// values of conf.ini are not text). Sections and keys match without regard to
// letter case, as on the office's Windows machines. A UTF-8 byte-order mark
// an editor put at the head of the file is passed over, and kept when the
// file is written. The file is opened and released on every call.

// The value of key in section, or def when the file, section or key is
// missing or the value is empty.
QByteArray ReadIni(const QString &file, const QByteArray &section, const QByteArray &key,
                   const QByteArray &def = QByteArray());

// True when the file has the section (even without keys).
bool IniHasSection(const QString &file, const QByteArray &section);

// Writes the value, creating the file, section and key as needed. Returns
// false when the file cannot be written, or when the value could not be read
// back as written (a line break, a NUL byte, or blanks at either end). A file
// it creates is readable by its owner only from the start (it holds the
// connection secrets), and an existing one is made so.
bool WriteIni(const QString &file, const QByteArray &section, const QByteArray &key, const QByteArray &value);
