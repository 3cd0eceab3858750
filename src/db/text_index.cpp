#include "db/text_index.h"

#include "db/db_error.h"
#include "db/dialect.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kIndexedTable = QStringLiteral("wpr");
const QString kIndex = QStringLiteral("wpr_teks");
const QStringList kIndexedColumns{QStringLiteral("PNAMA"), QStringLiteral("BNAMA"), QStringLiteral("PAL"),
                                  QStringLiteral("BAL")};
// a trigram index finds a text of three letters or more
constexpr int kShortestText = 3;
// the matches an estimate of their number is made from: each search asks
// for it before its first page, and for a rare text the index reads its
// lists as far as the last of them (a few hundred are counted exactly, and
// their order along the ids tells the rest well enough)
constexpr int kEstimatedFrom = 200;
// the memory the trigram table gathers its lists in before it writes them:
// a rebuild's holds the whole of them (a register of a million taxpayers
// needs some 200 MB of it), else SQLite's default
constexpr qint64 kRebuildMemory = qint64(256) << 20;
constexpr qint64 kUsualMemory = 1 << 20;

// A phrase is the text's trigrams one after the other: the text itself,
// letter case told apart; inside it only the quote has a meaning.
QString phrase(QString part)
{
    part.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + part + QLatin1Char('"');
}

// The trigrams of a word the index is asked for: its first and last three
// letters. Every trigram's list is read whole, so the word as a phrase of all
// of them read several times as much; the rows that hold both hold the word
// or a few more, which the search's own condition tells apart.
QString wordTrigrams(const QString &word)
{
    const bool halvesOfLetters = std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isSurrogate(); });
    if (word.size() <= kShortestText || halvesOfLetters) // a letter outside UTF-16's plane is two QChars
        return phrase(word);
    return phrase(word.left(kShortestText)) + QStringLiteral(" AND ") + phrase(word.right(kShortestText));
}

// The statements that build the trigram table again from the register. It
// is written as one piece: its lists kept in memory until every row is in,
// rather than written out a megabyte at a time and merged, so each trigram's
// list lies in one run of the file's pages, read ahead as a run from a cold
// file where lists spread over pieces were read a page at a time. The
// memory (about a quarter of the register's size) is given back when the
// rebuild ends, and later writes keep the table's usual megabyte.
QStringList indexRebuild()
{
    const QString setting = QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('hashsize', %2)");
    return {setting.arg(kIndex).arg(kRebuildMemory),
            QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(kIndex),
            setting.arg(kIndex).arg(kUsualMemory)};
}

} // namespace

IndexedText indexedText(const QStringList &columns, const QString &placeholder, const QString &text)
{
    if (text.size() < kShortestText)
        return {};
    QStringList names;
    for (const QString &column : columns) {
        const QString name = column.section(QLatin1Char('.'), 1);
        if (column.section(QLatin1Char('.'), 0, 0) != kIndexedTable || !kIndexedColumns.contains(name))
            return {};
        names << name;
    }
    const QString inColumns = QStringLiteral("{%1} : (%2)").arg(names.join(QLatin1Char(' ')));
    QStringList parts;
    static const QRegularExpression words(QStringLiteral("[^ ]+"));
    for (const QRegularExpressionMatch &word : words.globalMatch(text)) {
        if (word.capturedLength() >= kShortestText)
            parts << inColumns.arg(wordTrigrams(word.captured()));
        else if (word.capturedEnd() >= kShortestText) // a short number: with the letters before it ("No. 13": " 13")
            parts << inColumns.arg(phrase(text.mid(word.capturedEnd() - kShortestText, kShortestText)));
    }
    if (parts.isEmpty())
        parts << inColumns.arg(phrase(text));
    const QString ids = QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH :%2").arg(kIndex, placeholder);
    // the matches and the table's rows: where the first matches reach only
    // part of the way along the row ids, the rest hold as many again
    const QString estimate = QStringLiteral("SELECT CASE WHEN COUNT(*) < %1 THEN COUNT(*) ELSE COUNT(*) * "
                                            "(SELECT MAX(id) FROM %2) / MAX(rowid) END, (SELECT MAX(id) FROM %2) "
                                            "FROM (%3 ORDER BY rowid LIMIT %1)")
                                 .arg(kEstimatedFrom)
                                 .arg(kIndexedTable, ids);
    return {ids, estimate, allOfParts(parts), parts};
}

QString allOfParts(const QStringList &parts)
{
    return parts.join(QStringLiteral(" AND "));
}

QString rowIdColumnOf(const QString &column)
{
    return column.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".id");
}

void loadWithIndexesAfter(const QSqlDatabase &db, const std::function<void()> &load)
{
    // each index as its own statement makes it, so it comes back as it was
    QStringList drops, builds;
    QSqlQuery q(db);
    if (engineOf(db) == Engine::PostgreSQL) {
        // every index but those of a constraint (the key): the server builds
        // one from a single pass over the loaded rows far sooner than it
        // keeps it up row by row
        q = runSql(db,
                   QStringLiteral("SELECT c.relname, pg_get_indexdef(x.indexrelid) FROM pg_index x "
                                  "JOIN pg_class c ON c.oid = x.indexrelid WHERE x.indrelid = ?::regclass "
                                  "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid)"),
                   {kIndexedTable});
        while (q.next()) {
            drops << QStringLiteral("DROP INDEX %1").arg(q.value(0).toString());
            builds << q.value(1).toString();
        }
        // a trigram index is built far sooner with room to sort in
        if (!builds.isEmpty())
            runSql(db, QStringLiteral("SET LOCAL maintenance_work_mem = '256MB'"));
    } else {
        q = runSql(db,
                   QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? "
                                  "AND sql LIKE '%AFTER INSERT ON%' AND sql LIKE ?"),
                   {kIndexedTable, QStringLiteral("%INSERT INTO ") + kIndex + QStringLiteral(" %")});
        while (q.next()) {
            drops << QStringLiteral("DROP TRIGGER %1").arg(q.value(0).toString());
            builds << q.value(1).toString();
        }
        if (!builds.isEmpty()) // the rows added now, and those there before
            builds = indexRebuild() + builds;
        // SQLite builds an index from sorted rows many times faster than it
        // keeps it up row by row (its unique ones still refuse a duplicate,
        // and the load with it)
        q = runSql(db,
                   QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                  "AND sql IS NOT NULL"),
                   {kIndexedTable});
        while (q.next()) {
            drops << QStringLiteral("DROP INDEX %1").arg(q.value(0).toString());
            builds << q.value(1).toString();
        }
    }
    q.finish();
    for (const QString &drop : std::as_const(drops))
        runSql(db, drop);
    load();
    for (const QString &build : std::as_const(builds))
        runSql(db, build);
}
