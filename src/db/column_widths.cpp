/*
 * Works out how many characters a VARCHAR column takes by reading the text of the bundled
 * migrations, without asking the database. The first columnWidth call builds one table of widths,
 * and later calls look names up in it. requireFitsColumn compares a typed text with that width and
 * throws before its caller writes.
 */
#include "db/column_widths.h"

#include "db/db_error.h"
#include "db/db_error_texts.h"
#include "db/migrations.h"
#include "db/typed_text.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using Widths = QHash<QString, int>; // "table.column" in lower case

QString key(const QString &table, const QString &column)
{
    return (table + QLatin1Char('.') + column).toLower();
}

// A definition such as "kode VARCHAR(20)" stores 20 under the table's name and "kode". A column
// met again in a later migration takes the later width, since insert replaces the value.
void readColumns(Widths &widths, const QString &table, const QString &definitions)
{
    static const QRegularExpression column(QStringLiteral("(\\w+)\\s+VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto it = column.globalMatch(definitions); it.hasNext();) {
        const auto m = it.next();
        widths.insert(key(table, m.captured(1)), m.captured(2).toInt());
    }
}

// The lazy match of a CREATE TABLE ends at the first ")" followed by ";", so in "(a VARCHAR(40));"
// the bracket after 40 does not cut the list short.
Widths readSchema()
{
    // a table's columns come from its CREATE TABLE and any later ADD COLUMN
    static const QRegularExpression created(QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"
                                                           "\\s*\\((.*?)\\)\\s*;"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression added(QStringLiteral("ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+([^;]*);"),
                                          QRegularExpression::CaseInsensitiveOption);
    Widths widths;
    for (const Migration &migration : bundledMigrations()) {
        for (auto it = created.globalMatch(migration.sql); it.hasNext();) {
            const auto m = it.next();
            readColumns(widths, m.captured(1), m.captured(2));
        }
        for (auto it = added.globalMatch(migration.sql); it.hasNext();) {
            const auto m = it.next();
            readColumns(widths, m.captured(1), m.captured(2));
        }
    }
    return widths;
}

} // namespace

int columnWidth(const QString &table, const QString &column)
{
    static const Widths widths = readSchema();
    return widths.value(key(table, column), 0);
}

void requireFitsColumn(const QString &table, const QString &column, const QString &text, const QString &caption)
{
    // A width of 0 means unknown and refuses nothing; a text of exactly the width passes.
    const int width = columnWidth(table, column);
    // measured as it is bound, as the dataset layer does
    if (width > 0 && bindableValue(text).toString().size() > width)
        throw DbError(textTooLongMessage(caption, width));
}
