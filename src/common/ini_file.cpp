/*
 * Reads and changes INI files as lists of raw byte lines. Each call loads the whole file through
 * readLines, then walks the lines while tracking which section it is in; sectionName and
 * keyMatches decide what a line is. WriteIni changes or inserts a single line and writes the whole
 * list back, so comments and unrelated keys keep their place.
 */
#include "common/ini_file.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Strips just spaces and tabs. QByteArray::trimmed() would also take other whitespace bytes, such
// as a vertical tab, off a value that must stay byte for byte.
QByteArray trimmedBlanks(const QByteArray &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

// The mark some editors write at the head of a text they save as UTF-8.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The file's lines, without the byte-order mark an editor may have put before
// the first (`marked` says whether it did).
QList<QByteArray> readLines(const QString &file, bool *ok, bool *marked = nullptr)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    *ok = true;
    QByteArray all = f.readAll();
    const bool mark = all.startsWith(kByteOrderMark);
    // A mark left in place would keep a header on the first line from being recognised. The
    // array's size counts its terminating NUL, hence 4 - 1 = 3 bytes removed.
    if (mark)
        all.remove(0, qsizetype(sizeof kByteOrderMark) - 1);
    if (marked)
        *marked = mark;
    // Text ending in a line break splits into one empty item too many: "a\nb\n" gives "a", "b" and
    // "". Unless it is dropped, every WriteIni would add a blank line at the end.
    QList<QByteArray> lines = all.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

// "[name]" gives name; anything else gives a null array.
QByteArray sectionName(const QByteArray &line)
{
    const QByteArray t = trimmedBlanks(line);
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return trimmedBlanks(t.mid(1, t.size() - 2));
    // Callers recognise an ordinary line by isNull(), so this must stay a null array and not
    // merely an empty one.
    return QByteArray();
}

bool keyMatches(const QByteArray &line, const QByteArray &key, QByteArray *value)
{
    // The first '=' ends the key, so a value may hold more of them: "a=b=c" is key "a" with value
    // "b=c".
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || trimmedBlanks(line.left(eq)).compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = trimmedBlanks(line.mid(eq + 1));
    return true;
}

} // namespace

QByteArray ReadIni(const QString &file, const QByteArray &section, const QByteArray &key, const QByteArray &def)
{
    bool ok = false;
    const QList<QByteArray> lines = readLines(file, &ok);
    bool inSection = false;
    for (const QByteArray &line : lines) {
        const QByteArray name = sectionName(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QByteArray value;
        // The first match decides, even when its value is empty: def is returned then and later
        // duplicates of the key are not looked at.
        if (inSection && keyMatches(line, key, &value))
            return value.isEmpty() ? def : value;
    }
    return def;
}

bool IniHasSection(const QString &file, const QByteArray &section)
{
    bool ok = false;
    for (const QByteArray &line : readLines(file, &ok)) {
        const QByteArray name = sectionName(line);
        if (!name.isNull() && name.compare(section, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool WriteIni(const QString &file, const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    // Refused before the file is touched. A key with '=' would be cut at that sign by keyMatches
    // and never found again.
    if (value.contains('\n') || value.contains('\r') || value.contains('\0') || value != trimmedBlanks(value)
        || key.contains('=') || key.contains('\n'))
        return false;

    bool existed = false, marked = false;
    QList<QByteArray> lines = readLines(file, &existed, &marked);
    if (!existed && QFile::exists(file))
        return false; // present but unreadable: do not overwrite it blindly

    const QByteArray newLine = key + '=' + value;
    // insertAt follows the last non-blank line of the section, so a new key lands before the blank
    // lines that part it from the next header. With "[s]", "a=1", "", "[t]" it goes from 1 to 2,
    // and the key is inserted right after "a=1".
    qsizetype sectionAt = -1, insertAt = -1;
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        const QByteArray name = sectionName(lines[i]);
        if (!name.isNull()) {
            if (sectionAt >= 0)
                break; // left our section without finding the key
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = insertAt = i + 1;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (keyMatches(lines[i], key, nullptr)) {
            lines[i] = newLine;
            written = true;
        } else if (!trimmedBlanks(lines[i]).isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!written) {
        if (sectionAt < 0) {
            if (!lines.isEmpty() && !trimmedBlanks(lines.last()).isEmpty())
                lines.append(QByteArray());
            lines.append('[' + section + ']');
            lines.append(newLine);
        } else {
            lines.insert(insertAt, newLine);
        }
    }

    // conf.ini holds connection secrets: owner only, also in the moment
    // between writing and renaming (the new file takes the old one's
    // permissions).
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (existed)
        QFile::setPermissions(file, ownerOnly);
    else if (!QFile(file).open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        return false;
    // QSaveFile collects the output in a temporary file and replaces the target on commit(), which
    // also reports earlier write errors. The old contents therefore survive a failed write.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (marked)
        out.write(kByteOrderMark);
    // readLines removed the line ends, so each line gets CRLF here, including those that ended in
    // a bare line feed.
    for (const QByteArray &l : lines)
        out.write(l + "\r\n");
    return out.commit();
}
