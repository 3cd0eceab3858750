/*
 * Picks the installed family that stands for a template's font name and remembers the answer for
 * the rest of the process. printedFamily guards the cache and calls resolved on a miss, so the
 * warning about a missing face comes with that first lookup and not with each text printed.
 */
#include "report/report_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>

namespace {
Q_LOGGING_CATEGORY(fontLog, "belunor.report", QtWarningMsg)

// Faces with the widths of the ones the office's templates name; the
// project installs them (scripts/packages.sh).
struct SameWidths {
    const char *named;
    const char *face;
};
constexpr SameWidths kSameWidths[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

QString resolved(const QString &family)
{
    if (QFontDatabase::hasFamily(family))
        return family;
    for (const SameWidths &s : kSameWidths) {
        if (family.compare(QLatin1String(s.named), Qt::CaseInsensitive) == 0) {
            const QString face = QString::fromLatin1(s.face);
            if (QFontDatabase::hasFamily(face))
                return face;
            // The table names each family once, so no later row can match; a missing counterpart
            // goes on to the warning.
            break;
        }
    }
    qCWarning(fontLog).noquote() << QStringLiteral(
                                        "Huruf \"%1\" dari template tidak terpasang, begitu pula huruf selebar "
                                        "itu; teks dicetak dengan huruf pengganti sistem dan lebarnya bisa berbeda")
                                        .arg(family);
    return family;
}
} // namespace

QString printedFamily(const QString &family)
{
    // Looked up once a name: a report asks for a few names many times.
    static QMutex mutex;
    // Entries are not dropped, so a face installed while the program runs is not noticed for a
    // name already looked up.
    static QHash<QString, QString> known;
    // Held during the lookup too, so two threads asking for the same new name cannot both resolve
    // and log it.
    const QMutexLocker lock(&mutex);
    auto it = known.constFind(family);
    if (it == known.cend())
        it = known.insert(family, resolved(family));
    return *it;
}
