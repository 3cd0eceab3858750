#pragma once
#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// The results of the assessment searches: a record t of a tax table joined
// to its taxpayer wpr, each column under the name its grid shows.
struct RecordColumn {
    const char *expr; // over t and wpr; nullptr: the entry date "Tgl_ENTRY"
    const char *name;
};

// The entry date's column: joined from THESPT, BLESPT and HRESPT after
// reading, as the grids show it ("dd/MM/20yy"; empty without a date).
inline constexpr RecordColumn kEntryDateColumn{nullptr, "Tgl_ENTRY"};

// SELECT t.id, the columns, the entry date's parts, then the extra
// expressions, FROM the table joined to the register; WHERE follows.
QString selectRecordColumns(const char *table, const QList<RecordColumn> &columns, const QStringList &extra = {});

QStringList recordColumnNames(const QList<RecordColumn> &columns);

// The current row of such a select, one value per column; `extraAt` gets
// the position of the first extra expression.
QVariantList readRecordColumns(const QList<RecordColumn> &columns, const QSqlQuery &q, int *extraAt = nullptr);

// The condition on the advertising kind KDRE chosen in a search, with its
// value: "I" takes every kind but "T". Throws DbError for a letter outside
// advertisingKinds().
std::pair<QString, QVariant> advertisingKindCondition(const QString &kind);

// A date typed in a search as the values of its stored triple (year less
// 2000, month, day); refused with DbError naming the field when it cannot be
// stored.
QVariantList searchedTriple(const QDate &date, const QString &caption);

// The conditions of a search, each with its bound values, joined by AND.
struct SearchConditions {
    QString sql; // " AND ..." for each condition
    QVariantList values;

    void add(const QString &condition, const QVariantList &bound);
    // The period year (four digits), its month when given and the
    // return-entry date when valid ("Tgl. Entry SPT").
    void period(int year, std::optional<int> month, const QDate &entryDate);
};
