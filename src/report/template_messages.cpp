/*
 * Builds the error texts for templates that cannot be read. The message of the XML reader is
 * looked up in a table and, when it is not there, replaced by a general text for the kind of error
 * with the reader's own words in quotes. A second function puts the template name and, if known,
 * the line in front of such a text.
 */
#include "report/template_messages.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// One row of the lookup table. The number of captures in the pattern has to agree with the %1 and
// %2 markers in the text, because they are filled in order.
struct Translation {
    const char *pattern; // Qt's text; (.*) parts are carried over as %1, %2
    const char *text;
};

// The texts of QXmlStreamReader that a damaged template can bring up.
const Translation kXmlTexts[] = {
    {"Opening and ending tag mismatch.", "tag pembuka dan penutup tidak cocok"},
    {"Premature end of document.", "dokumen berakhir sebelum waktunya"},
    {"Extra content at end of document.", "ada isi lebih setelah akhir dokumen"},
    {"Start tag expected.", "tag pembuka diharapkan"},
    {"Invalid entity value.", "nilai entitas tidak sah"},
    {"Invalid XML character.", "karakter XML tidak sah"},
    {"Invalid XML name.", "nama XML tidak sah"},
    {"Invalid XML version string.", "versi XML tidak sah"},
    {"Unsupported XML version.", "versi XML tidak didukung"},
    {"Invalid character reference.", "rujukan karakter tidak sah"},
    {"Invalid document.", "dokumen tidak sah"},
    {"Invalid attribute value.", "nilai atribut tidak sah"},
    {"Invalid processing instruction name.", "nama instruksi pemrosesan tidak sah"},
    {"XML declaration not at start of document.", "deklarasi XML tidak di awal dokumen"},
    {"Encountered incorrectly encoded content.", "isi dengan pengodean yang salah"},
    {"Sequence ']]>' not allowed in content.", "urutan ']]>' tidak boleh ada di isi"},
    {"Standalone accepts only yes or no.", "standalone hanya menerima yes atau no"},
    {"Unexpected '(.*)'\\.", "'%1' tidak diharapkan"},
    {"Expected (.*), but got '(.*)'\\.", "diharapkan %1, tetapi ditemukan '%2'"},
    {"Attribute '(.*)' redefined\\.", "atribut '%1' ditulis dua kali"},
    {"Entity '(.*)' not declared\\.", "entitas '%1' tidak dideklarasikan"},
    {"Reference to unparsed entity '(.*)'\\.", "rujukan ke entitas '%1' yang tidak diurai"},
    {"Reference to external entity '(.*)' in attribute value\\.", "rujukan ke entitas luar '%1' di nilai atribut"},
    {"Recursive entity detected\\.", "entitas rekursif"},
    {"Namespace prefix '(.*)' not declared", "awalan namespace '%1' tidak dideklarasikan"},
    {"Encoding (.*) is unsupported", "pengodean %1 tidak didukung"},
    {"Invalid XML encoding name\\.", "nama pengodean XML tidak sah"},
};

QString translate(const QString &english)
{
    // Rows are tried from top to bottom and the first match decides, so a wider pattern must stand
    // below a narrower one.
    for (const Translation &t : kXmlTexts) {
        const QString pattern = QString::fromLatin1(t.pattern);
        if (!pattern.contains(QLatin1Char('('))) {
            if (english == pattern)
                return QString::fromLatin1(t.text);
            continue;
        }
        // The anchors make the pattern cover the whole message, so a longer message that merely
        // contains it does not match.
        const QRegularExpression re(QLatin1Char('^') + pattern + QLatin1Char('$'));
        const QRegularExpressionMatch m = re.match(english);
        if (!m.hasMatch())
            continue;
        QString text = QString::fromLatin1(t.text);
        // Each call to arg fills the lowest marker left. "Expected >, but got 'x'." captures > and
        // x, which gives "diharapkan >, tetapi ditemukan 'x'".
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            text = text.arg(m.captured(i));
        return text;
    }
    // An empty result means the text is unknown and makes xmlErrorText fall back to the kind of
    // error.
    return {};
}

} // namespace

QString xmlErrorText(const QXmlStreamReader &reader)
{
    const QString known = translate(reader.errorString());
    if (!known.isEmpty())
        return known;
    QString kind;
    switch (reader.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        kind = QStringLiteral("dokumen berakhir sebelum waktunya");
        break;
    case QXmlStreamReader::UnexpectedElementError: kind = QStringLiteral("elemen tidak diharapkan"); break;
    case QXmlStreamReader::NotWellFormedError: kind = QStringLiteral("susunan XML tidak benar"); break;
    default: kind = QStringLiteral("XML tidak dapat dibaca"); break;
    }
    // Both values go into one arg call, so a percent sign in the reader's text is not taken for a
    // marker.
    return reader.errorString().isEmpty() ? kind : QStringLiteral("%1 (\"%2\")").arg(kind, reader.errorString());
}

QString templateMessage(const QString &templateName, qint64 line, const QString &text)
{
    // Lines count from 1, so zero or less stands for an error that belongs to no line.
    if (line > 0)
        return QStringLiteral("Template \"%1\" baris %2: %3").arg(templateName).arg(line).arg(text);
    return QStringLiteral("Template \"%1\": %2").arg(templateName, text);
}
