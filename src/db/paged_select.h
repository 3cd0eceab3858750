#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A statement that a grid reads one page at a time. Each page starts after
// the order keys of the row before it ("keyset paging"), so the database
// seeks in an index that matches the order instead of sorting the whole
// result or stepping over skipped rows. The keys are ascending, never NULL
// (wrap a nullable column in COALESCE, as the index does) and together unique
// (the last one is the row id).
struct PagedSelect {
    QString columns; // the select list
    QString from;    // tables and joins
    QString where;   // conditions with named placeholders; may be empty
    QStringList keys;
    // The conditions hold one no index serves (a text anywhere in a column):
    // the rows that match lie scattered along the order, and a page reads far
    // along it for a few of them. After the first page PostgreSQL reads the
    // rest through one cursor, a page at a time (PostgresCursor).
    bool scattered = false;
    // For a text held by few rows: the ids an index gives for it (SQLite's
    // trigram index, text_index.h), each read as "<idColumn> IN (<ids>)". The
    // dataset counts each set's ids, and the rows they give, up to a limit and
    // reads through the first that stays under it, its ids asked once and
    // written into the page statements; the conditions above still hold.
    struct IdSet {
        QString idColumn;
        QString ids;
        // a statement estimating the rows that hold the text, and giving its
        // table's rows, asked first: where they are many the ids are not
        // asked for (may be empty)
        QString estimate = {};
        // the index's query is bound to this placeholder of ids and estimate,
        // and is all of these parts (each word of the text): a word most rows
        // hold is left out where asking for it costs more than it leaves out
        QString queryPlaceholder = {};
        QStringList queryParts = {};
    };
    QList<IdSet> idSets = {};
    // The conditions the count reads by, where they differ from the pages'
    // (a set of ids the pages test along the order and the count seeks).
    QString countedWhere = {};
    // The scattered conditions test a joined table while the order is the
    // first table's own (a record's dates): the matches lie spread along the
    // order as the server's statistics expect, never together far along it,
    // so the first page runs as the server plans it, without asking first
    // how it finds it.
    bool spreadAlongOrder = false;
    // Each row joins a row of another table that rows far apart along the
    // order share (a record's taxpayer, whose records lie a month apart):
    // each page looks it up again for every row it reads, where one pass
    // over the rest looks each up once. On PostgreSQL a grid scrolled past
    // its first steps reads the rest through one cursor, as a scattered
    // search does after its first page, where the server reads that rest
    // along the order rather than sorting it first.
    bool joinsEachRowAnew = false;

    bool isEmpty() const { return columns.isEmpty(); }
    // The whole result in order (prints, reports, benchmarks).
    QString sql() const;
    // The number of rows: a plain count, without order or column list.
    QString countSql() const;
    // Up to limit rows in order, each followed by its keys as columns
    // pagekey0.. . With equalKeys >= 0 the rows follow a row whose keys are
    // bound to :pagekey0..: their first equalKeys keys equal that row's and
    // the next one is greater. With -1: the first rows.
    QString pageSql(int equalKeys, int limit) const;
    // Up to limit rows in order after a row whose keys are bound to
    // :pagekey0.., in one statement: a row-value comparison of all the keys.
    // PostgreSQL seeks with it in the index and streams the page in order;
    // SQLite does not use it for a seek and keeps the forms above.
    // A negative limit: every row after it.
    QString pageSqlAfterRow(int limit) const;
};

// The placeholder (without colon) and column name of a page's n-th key.
QString pageKeyName(int n);
