#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// SQLite keeps a trigram index of the register's names and addresses
// (wpr_teks, kept in step with wpr by triggers). A search for a text few
// taxpayers hold walked the grid's order across the whole register; the ids
// the index gives read those few at once (PagedSelect::idSets).
struct IndexedText {
    QString ids; // the statement giving the row ids, the query bound to its placeholder
    // A statement estimating how many rows hold the text from the index's
    // first few, and giving the table's rows beside it: where many do,
    // asking the index for all of them costs more than a page found along
    // the grid's order.
    QString estimate;
    // The index's query: each word of the text (of three letters or more;
    // else the whole text) found in the columns, all of them (the parts
    // joined by allOfParts). The rows hold the words at least, a few more
    // than hold the text (the search's own condition tells them apart),
    // found far sooner than the text as one phrase.
    QString query;
    QStringList parts;
    bool isEmpty() const { return ids.isEmpty(); }
};

// The ids of the rows whose columns ("wpr.PNAMA") hold the text, any of
// them; empty where a column is not indexed or the text is too short for
// trigrams.
IndexedText indexedText(const QStringList &columns, const QString &placeholder, const QString &text);
// The index's query for the rows that hold every part.
QString allOfParts(const QStringList &parts);
// The row id column of the table of such columns ("wpr.PNAMA": "wpr.id").
QString rowIdColumnOf(const QString &column);

// Runs load, which adds many rows to the register, with the register's
// indexes built once after it rather than kept up row by row (all of them
// but its key; on SQLite its trigram table by its insert trigger too).
// Inside the caller's transaction: a failed load leaves the indexes as they
// were. Throws DbError.
void loadWithIndexesAfter(const QSqlDatabase &db, const std::function<void()> &load);
